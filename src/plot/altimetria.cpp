#include "plot/altimetria.h"

#include <cstddef>

#include "output/tratti.h"

namespace scenario::strumenti {

std::vector<Quota> quote(const std::vector<Cella>& celle, int32_t fino_a_metri) {
    std::vector<Quota> out{{0, 0.0}};
    // Whole per mille summed exactly; one division per point keeps the heights free of drift.
    int64_t somma = 0;
    for (std::size_t c = 1;
         c < celle.size() && int64_t{50} * static_cast<int64_t>(c) <= fino_a_metri; ++c) {
        somma += per_mille(celle[c].pendenza);
        out.push_back({static_cast<int32_t>(50 * c), static_cast<double>(somma) / 20.0});
    }
    return out;
}

}  // namespace scenario::strumenti
