/*
 * Walks the cells once, carrying the slowdown's speed from its start cell to its end cell.
 */
#include "plot/vigore.h"

#include <algorithm>

#include "model/codifica_cella.h"

namespace scenario::strumenti {

std::vector<int> velocita_in_vigore(const std::vector<Cella>& celle) {
    std::vector<int> v(celle.size());
    int rallentamento = -1;
    for (size_t i = 0; i < celle.size(); ++i) {
        const Cella& c = celle[i];
        if (c.tipo == tipo_inizio_rallentamento) rallentamento = c.par1;
        v[i] = km_h(c.vel_limite);
        if (rallentamento >= 0) v[i] = std::min(v[i], rallentamento);
        // Cleared only after the minimum is taken, so the end cell itself is still lowered.
        if (c.tipo == tipo_fine_rallentamento) rallentamento = -1;
    }
    return v;
}

}  // namespace scenario::strumenti
