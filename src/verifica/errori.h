#pragma once
// The errors: every record that sets a status of the compile or stops its run. The
// compile reports only its last status; the checker compiles again without each record
// it has found at fault, until the compile ends clean, so an error that a first one
// hides, and the record an inherited status came from, are found too.
#include <vector>

#include "verifica/record.h"

namespace scenario::verifica {

void errori(const IngressoVerifica& in, const Lettura& l, std::vector<Segnalazione>& out);

}  // namespace scenario::verifica
