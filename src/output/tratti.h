#pragma once
// The stretch attributes of the track cells as runs of equal values.
#include <cstdint>
#include <vector>

#include "model/cella.h"
#include "model/codifica_cella.h"

namespace scenario {

struct Tratto {
    int32_t da;  // first cell
    int32_t a;   // last cell, inclusive
    uint8_t valore;
};

using CampoTratto = uint8_t Cella::*;

// Maximal runs of equal `campo` over all the cells, in order; they cover the array.
std::vector<Tratto> tratti(const std::vector<Cella>& celle, CampoTratto campo);

}  // namespace scenario
