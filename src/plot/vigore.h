#pragma once
// The speed in force along the route: the line's limit, lowered by the slowdowns.
#include <vector>

#include "model/cella.h"

namespace scenario::strumenti {

// Per cell, in km/h: the line limit, lowered between the start cell of a slowdown and
// its end cell (both included) to the slowdown's speed.
std::vector<int> velocita_in_vigore(const std::vector<Cella>& celle);

}  // namespace scenario::strumenti
