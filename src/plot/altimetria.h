#pragma once
// The height profile along the route, summed from the gradients of the track cells.
#include <cstdint>
#include <vector>

#include "model/cella.h"

namespace scenario::strumenti {

struct Quota {
    int32_t metri;
    double metri_quota;  // height above the start of the line
};

// Cell c stands for the stretch from 50 (c - 1) to 50 c m and climbs its gradient in
// per mille over those 50 m: the height at metre 50 c is the sum of (pendenza - 100)
// x 0.05 m over the cells 1 to c. Points at metres 0, 50, ... up to `fino_a_metri`
// (or the end of the cells).
std::vector<Quota> quote(const std::vector<Cella>& celle, int32_t fino_a_metri);

}  // namespace scenario::strumenti
