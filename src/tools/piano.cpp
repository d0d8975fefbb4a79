/*
 * Reads coordinates 0 and 1 of a profile as plan points: the constructor finds the unbroken run of
 * drawable metres from 0, and lookups and sampling stay inside it.
 */
#include "tools/piano.h"

#include <algorithm>

namespace scenario::strumenti {
namespace {

std::optional<double> numero(const ValoreProfilo& v) {
    if (v.tag == TagProfilo::intero) return v.intero;
    if (v.tag == TagProfilo::doppio) return v.doppio;
    return std::nullopt;
}

std::optional<Punto> punto(const Profilo& p, int32_t m) {
    const auto x = numero(p.at(m, 0)), y = numero(p.at(m, 1));
    if (!x || !y) return std::nullopt;
    return Punto{*x, *y};
}

}  // namespace

Piano::Piano(const Profilo& p) : p_(p) {
    // An unsized profile leaves ultimo_ at -1, so al_metro and campiona both come back empty.
    if (!p.dimensionato()) return;
    while (ultimo_ < p.ultimo_punto() && punto(p, ultimo_ + 1)) ++ultimo_;
}

std::optional<Punto> Piano::al_metro(int32_t m) const {
    if (ultimo_ < 0) return std::nullopt;
    return punto(p_, std::clamp(m, 0, ultimo_));
}

std::vector<PuntoPiano> Piano::campiona(int32_t passo) const {
    std::vector<PuntoPiano> out;
    for (int32_t m = 0; m <= ultimo_; m += passo) out.push_back({m, *punto(p_, m)});
    // With ultimo_ 25 and passo 10 the loop gives 0, 10 and 20, and this adds 25.
    if (ultimo_ >= 0 && out.back().metri != ultimo_) out.push_back({ultimo_, *punto(p_, ultimo_)});
    return out;
}

}  // namespace scenario::strumenti
