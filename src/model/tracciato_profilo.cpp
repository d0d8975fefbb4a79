/*
 * Rebuilds the points of a plan from its list of straight and turned runs, each point following
 * from the two before it. A plan is sized, then started, then given its runs; sizing it again
 * clears the start and the runs. A generator walks the runs once and keeps its place and the last
 * two points between calls, so blocks of any size give the same values. The full table and single
 * elements both come from running a generator from point 2.
 */
#include "model/tracciato_profilo.h"

#include <algorithm>
#include <array>
#include <stdexcept>

namespace scenario {

namespace {

// Points k-2 and k-1 of a recurrence.
struct DuePunti {
    double x0, y0, x1, y1;
};

// The same operations, in the same order, as drawing each point into the table: the
// step from point k-2 to k-1 is (u, w); a straight point adds it again, a turned point
// adds it turned by c (not scaled back to unit length).
template <bool curvo>
void passo(DuePunti& s, double c, double& x, double& y) {
    // The step is taken again from the stored points, not carried over, because the rounding of
    // each sum is part of the result. It has to be read before x0 and y0 move on.
    const double u = s.x1 - s.x0;
    const double w = s.y1 - s.y0;
    s.x0 = s.x1;
    s.y0 = s.y1;
    if constexpr (curvo) {
        // From (0, 0) and (0, 1) with c = 0.001, the step (0, 1) becomes (0.001, 1) and the new
        // point is (0.001, 2); a straight point would be (0, 2).
        const double a = w * c + u;
        const double b = w - u * c;
        s.x1 = s.x1 + a;
        s.y1 = s.y1 + b;
    } else {
        s.x1 = s.x1 + u;
        s.y1 = s.y1 + w;
    }
    x = s.x1;
    y = s.y1;
}

// `quanti` points of one run into px and py.
template <bool curvo>
void corri(size_t quanti, DuePunti& s, double c, double* px, double* py) {
    for (size_t i = 0; i < quanti; ++i) passo<curvo>(s, c, px[i], py[i]);
}

// `quanti` points of two runs side by side.
template <bool curvo_a, bool curvo_b>
void corri_a_coppie(size_t quanti, DuePunti& a, double ca, double* xa, double* ya, DuePunti& b,
                    double cb, double* xb, double* yb) {
    for (size_t i = 0; i < quanti; ++i) {
        passo<curvo_a>(a, ca, xa[i], ya[i]);
        passo<curvo_b>(b, cb, xb[i], yb[i]);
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
    // Point 1 has to exist, so L is at least 1, and a start after the first run would change the
    // points that run stands for.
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
    // Stops when the table is full or the runs end. With L = 20000 and the last run ending at
    // 19998, points 19999 and 20000 keep their empty elements.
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
        // The block holds points k to k + n - 1: point 4097 is in the last slot of the first
        // block, 4098 in the first slot of the second. The test against the last drawn point is
        // what makes the loop end.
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

// An unstarted plan begins with two equal points, so its step is zero and a straight run stays at
// (0, 0).
GeneratoreProfilo::GeneratoreProfilo(const TracciatoProfilo& t)
    : tratti_(&t.tratti()), y1_(t.avviato() ? 1.0 : 0.0) {}

size_t GeneratoreProfilo::prossimi(double* x, double* y, size_t n) {
    size_t fatti = 0;
    DuePunti s{x0_, y0_, x1_, y1_};
    while (fatti < n && tratto_ < tratti_->size()) {
        const TracciatoProfilo::Tratto& t = (*tratti_)[tratto_];
        // Both ends count: next point 2 and fino_a 5000 leave 4999 points. Runs have to end at or
        // after the next point, since a negative difference would become a huge size_t.
        const size_t resto = static_cast<size_t>(t.fino_a - k_ + 1);
        const size_t quanti = std::min(resto, n - fatti);
        if (t.curvo)
            corri<true>(quanti, s, t.svolta, x + fatti, y + fatti);
        else
            corri<false>(quanti, s, 0.0, x + fatti, y + fatti);
        fatti += quanti;
        k_ += static_cast<int32_t>(quanti);
        // A block that fills up inside a run leaves tratto_ on it, and the next call goes on from
        // k_.
        if (quanti == resto) ++tratto_;
    }
    x0_ = s.x0, y0_ = s.y0, x1_ = s.x1, y1_ = s.y1;
    return fatti;
}

void GeneratoreProfilo::a_coppie(GeneratoreProfilo& a, GeneratoreProfilo& b, size_t n, double* xa,
                                 double* ya, double* xb, double* yb) {
    // The loop below indexes the runs without checking for their end, and relies on this test.
    if (a.rimasti() < n || b.rimasti() < n) throw std::logic_error("profilo: coppia senza punti");
    DuePunti sa{a.x0_, a.y0_, a.x1_, a.y1_}, sb{b.x0_, b.y0_, b.x1_, b.y1_};
    for (size_t fatti = 0; fatti < n;) {
        const TracciatoProfilo::Tratto& ta = (*a.tratti_)[a.tratto_];
        const TracciatoProfilo::Tratto& tb = (*b.tratti_)[b.tratto_];
        // Neither run may end inside a stretch, so that one choice of kinds holds for all of it.
        // For n = 3000 with 4999 points left in a's run and 999 in b's, the first stretch is 999
        // points and the next at most 2001.
        const size_t quanti = std::min({n - fatti, static_cast<size_t>(ta.fino_a - a.k_ + 1),
                                        static_cast<size_t>(tb.fino_a - b.k_ + 1)});
        const double ca = ta.svolta, cb = tb.svolta;
        double *pxa = xa + fatti, *pya = ya + fatti, *pxb = xb + fatti, *pyb = yb + fatti;
        if (ta.curvo && tb.curvo)
            corri_a_coppie<true, true>(quanti, sa, ca, pxa, pya, sb, cb, pxb, pyb);
        else if (ta.curvo)
            corri_a_coppie<true, false>(quanti, sa, ca, pxa, pya, sb, cb, pxb, pyb);
        else if (tb.curvo)
            corri_a_coppie<false, true>(quanti, sa, ca, pxa, pya, sb, cb, pxb, pyb);
        else
            corri_a_coppie<false, false>(quanti, sa, ca, pxa, pya, sb, cb, pxb, pyb);
        fatti += quanti;
        // The generators must be two separate objects, or k_ would advance twice here. tratto_ may
        // pass the last run only when the n points are complete.
        for (GeneratoreProfilo* g : {&a, &b}) {
            g->k_ += static_cast<int32_t>(quanti);
            if (g->k_ > (*g->tratti_)[g->tratto_].fino_a) ++g->tratto_;
        }
    }
    a.x0_ = sa.x0, a.y0_ = sa.y0, a.x1_ = sa.x1, a.y1_ = sa.y1;
    b.x0_ = sb.x0, b.y0_ = sb.y0, b.x1_ = sb.x1, b.y1_ = sb.y1;
}

}  // namespace scenario
