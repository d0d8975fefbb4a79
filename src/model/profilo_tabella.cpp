#include "model/profilo.h"

namespace scenario {

void Profilo::dimensiona(int32_t L) {
    for (auto& c : coord_) {
        c.clear();
        if (L >= 0) c.assign(static_cast<size_t>(L) + 1, ValoreProfilo{});
    }
}

}  // namespace scenario
