#pragma once
#include <string>

#include "app/compila.h"

namespace scenario {

// The status line printed at the end of every run:
// "[file:line: ]codice_errore C posizione_errore P: <cause>".
std::string riga_stato(const Rapporto& r);

}  // namespace scenario
