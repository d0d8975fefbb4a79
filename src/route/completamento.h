#pragma once
#include "model/stato.h"

namespace scenario {

// The signal-code completion pass over percorso: code points around slowdowns.
// Records 11, 12 or 13 and goes on.
void completa_codici(Stato& s);

}  // namespace scenario
