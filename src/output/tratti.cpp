#include "output/tratti.h"

#include <cstddef>

namespace scenario {

std::vector<Tratto> tratti(const std::vector<Cella>& celle, CampoTratto campo) {
    std::vector<Tratto> out;
    for (std::size_t i = 0; i < celle.size(); ++i) {
        const uint8_t v = celle[i].*campo;
        const auto n = static_cast<int32_t>(i);
        if (!out.empty() && out.back().valore == v) {
            out.back().a = n;
        } else {
            out.push_back({n, n, v});
        }
    }
    return out;
}

}  // namespace scenario
