#pragma once
// The scenario plot: one self-contained SVG of the plan of the line and of the charts
// along the route, drawn from the three binary files.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/cella.h"
#include "model/profilo.h"
#include "model/voce.h"
#include "output/piano.h"

namespace scenario::strumenti {

// The stretch to draw, in route metres; by default the whole route.
struct TrattoDaDisegnare {
    std::optional<int32_t> da, a;
    double larghezza = 1400;  // of the whole picture, px
};

std::string disegna_grafico(const Piano& piano, const std::vector<Cella>& celle, const Voci& voci,
                            const TrattoDaDisegnare& tratto = {});
inline std::string disegna_grafico(const Profilo& profilo, const std::vector<Cella>& celle,
                                   const Voci& voci, const TrattoDaDisegnare& tratto = {}) {
    return disegna_grafico(Piano(profilo), celle, voci, tratto);
}

}  // namespace scenario::strumenti
