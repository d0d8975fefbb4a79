#include "model/tracciato_profilo.h"

#include <algorithm>
#include <array>
#include <stdexcept>

namespace scenario {

namespace {

// `quanti` points of one run into px and py, from points k-2 and k-1 (x0, y0) and
// (x1, y1), which move on with them.
template <bool curvo>
void corri(double c, size_t quanti, double* px, double* py, double& x0, double& y0, double& x1,
           double& y1) {
    for (size_t i = 0; i < quanti; ++i) {
        const double u = x1 - x0;
        const double w = y1 - y0;
        x0 = x1;
        y0 = y1;
        if constexpr (curvo) {
            const double a = w * c + u;
            const double b = w - u * c;
            x1 = x1 + a;
            y1 = y1 + b;
        } else {
            x1 = x1 + u;
            y1 = y1 + w;
        }
        px[i] = x1;
        py[i] = y1;
    }
}

// Point 1 of coordinate j once the plan is started: (0, 1).
int16_t intero_di_partenza(int32_t m, int j) {
    return static_cast<int16_t>(m == 1 && j == 1 ? 1 : 0);
}

}  // namespace

void TracciatoProfilo::dimensiona(int32_t L) {
    ultimo_ = L < 0 ? -1 : L;
    avviato_ = false;
    tratti_.clear();
}

void TracciatoProfilo::avvia() {
    if (ultimo_ < 1 || !tratti_.empty())
        throw std::logic_error("profilo: avvio senza i punti 0 e 1 o dopo altri punti");
    avviato_ = true;
}

Profilo TracciatoProfilo::tabella() const {
    Profilo p;
    p.dimensiona(ultimo_);
    if (!dimensionato()) return p;
    if (avviato_)
        for (int32_t m : {0, 1})
            for (int j : {0, 1})
                p.imposta(m, j, {TagProfilo::intero, intero_di_partenza(m, j), 0.0});
    if (!avviato_ && tratti_.empty()) return p;
    GeneratoreProfilo g(*this);
    double* x = p.numeri(0).data();
    double* y = p.numeri(1).data();
    TagProfilo* tx = p.tag(0).data();
    TagProfilo* ty = p.tag(1).data();
    const size_t punti = p.numeri(0).size();
    for (size_t m = 2, n; m < punti && (n = g.prossimi(x + m, y + m, punti - m)) > 0; m += n) {
        std::fill_n(tx + m, n, TagProfilo::doppio);
        std::fill_n(ty + m, n, TagProfilo::doppio);
    }
    return p;
}

ValoreProfilo TracciatoProfilo::at(int32_t m, int j) const {
    if (m <= 1)
        return avviato_ ? ValoreProfilo{TagProfilo::intero, intero_di_partenza(m, j), 0.0}
                        : ValoreProfilo{};
    if (m > ultimo_calcolato()) return {};
    GeneratoreProfilo g(*this);
    std::array<double, 4096> x{}, y{};
    for (int32_t k = 2;;) {
        const size_t n = g.prossimi(x.data(), y.data(), x.size());
        if (m < k + static_cast<int32_t>(n)) {
            const size_t i = static_cast<size_t>(m - k);
            return {TagProfilo::doppio, 0, j == 0 ? x[i] : y[i]};
        }
        k += static_cast<int32_t>(n);
    }
}

std::vector<ValoreProfilo> TracciatoProfilo::coordinata(int j) const {
    return tabella().coordinata(j);
}

GeneratoreProfilo::GeneratoreProfilo(const TracciatoProfilo& t)
    : tratti_(t.tratti()), y1_(t.avviato() ? 1.0 : 0.0) {}

// The same operations, in the same order, as drawing each point into the table: the
// step from point k-2 to k-1 is (u, w); a straight point adds it again, a turned point
// adds it turned by c (not scaled back to unit length).
size_t GeneratoreProfilo::prossimi(double* x, double* y, size_t n) {
    size_t fatti = 0;
    double x0 = x0_, y0 = y0_, x1 = x1_, y1 = y1_;
    while (fatti < n && tratto_ < tratti_.size()) {
        const TracciatoProfilo::Tratto& t = tratti_[tratto_];
        const size_t resto = static_cast<size_t>(t.fino_a - k_ + 1);
        const size_t quanti = std::min(resto, n - fatti);
        if (t.curvo)
            corri<true>(t.svolta, quanti, x + fatti, y + fatti, x0, y0, x1, y1);
        else
            corri<false>(0.0, quanti, x + fatti, y + fatti, x0, y0, x1, y1);
        fatti += quanti;
        k_ += static_cast<int32_t>(quanti);
        if (quanti == resto) ++tratto_;
    }
    x0_ = x0, y0_ = y0, x1_ = x1, y1_ = y1;
    return fatti;
}

}  // namespace scenario
