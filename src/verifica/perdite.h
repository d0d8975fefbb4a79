#pragma once
// The records the compile read but whose marks its tables do not hold: each on its own
// line, naming what took its place or why its own values dropped it.
#include <vector>

#include "verifica/record.h"

namespace scenario::verifica {

// `l` holds the records when `e` names losses: their columns and positions are shown.
void perdite(const IngressoVerifica& in, const EsitoCompilazione& e, const Lettura& l,
             std::vector<Segnalazione>& out);

}  // namespace scenario::verifica
