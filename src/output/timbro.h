#pragma once
// The stamp: reserved values 610 and 5121 and the two scenario codes.
#include <cstdint>
#include <string>

#include "model/stato.h"

namespace scenario {

inline constexpr const char* testo_riempimento = "abcdefghijklmnopqrstuvwxyz";

// Plain and position-weighted sums over the first 25 bytes of the code text
// (train name + line name, lower-cased, + padding).
int32_t codice_gara_og(const Voci& voci);
int32_t codice_gara_st(const Voci& voci);

// A reserved place the stamp found taken, with the number the error box shows.
enum class PostoOccupato : int32_t {
    nessuno = 0,
    valore_riservato = 1250,  // entry 86's marker or cell 1's par1
    codice_scenario = 1251,   // entry 86's time or cell 1's par2
};
std::string numero_errore(PostoOccupato posto);

// Checks the reserved places and stores the four values; stops at the first place found
// taken and returns it, the values stored before it staying in place.
PostoOccupato timbra(Stato& s);

}  // namespace scenario
