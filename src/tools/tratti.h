#pragma once
// The stretch attributes of the track cells as runs of equal values.
#include <cstdint>
#include <vector>

#include "model/cella.h"

namespace scenario::strumenti {

struct Tratto {
    int32_t da;  // first cell
    int32_t a;   // last cell, inclusive
    uint8_t valore;
};

using CampoTratto = uint8_t Cella::*;

// Maximal runs of equal `campo` over all the cells, in order; they cover the array.
std::vector<Tratto> tratti(const std::vector<Cella>& celle, CampoTratto campo);

// Stored values as the readers meant them.
inline int32_t km_h(uint8_t vel_limite) { return vel_limite * 5; }
inline int32_t per_mille(uint8_t pendenza) { return pendenza - 100; }

}  // namespace scenario::strumenti
