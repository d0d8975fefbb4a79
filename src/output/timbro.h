#pragma once
// The stamp: reserved values 610 and 5121 and the two scenario codes.
#include <cstdint>
#include <string>

#include "model/stato.h"
#include "platform/interfaccia.h"

namespace scenario {

inline constexpr const char* testo_riempimento = "abcdefghijklmnopqrstuvwxyz";

// Plain and position-weighted sums over the first 25 bytes of the code text
// (train name + line name, lower-cased, + padding). Both leave the code text in riga.
int32_t codice_gara_og(Stato& s);
int32_t codice_gara_st(Stato& s);

// Checks the reserved places (errore 1250 / 1251) and stores the four values.
void timbra(Stato& s, Interfaccia& ui);

}  // namespace scenario
