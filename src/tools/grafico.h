#pragma once
// The scenario plot: one self-contained SVG of the plan of the line and of the charts
// along the route, drawn from the three binary files.
#include <string>
#include <vector>

#include "model/cella.h"
#include "model/profilo.h"
#include "model/voce.h"

namespace scenario::strumenti {

std::string disegna_grafico(const Profilo& profilo, const std::vector<Cella>& celle,
                            const Voci& voci);

}  // namespace scenario::strumenti
