#pragma once
#include "model/voce.h"

namespace scenario {

// Orders the three kilometre-progressive segments of entries 81..83 by decreasing
// first value and adds 100 to the second value of each segment whose third is 1.
void progressive_ordina(Voci& voci);

}  // namespace scenario
