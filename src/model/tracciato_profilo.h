#pragma once
// The plan of the line as the reader draws it: the runs of straight and turned points in
// the order they were drawn, from which every element of the table is computed again when
// it is needed. The 20 MB table of the longest line is then never held: the file is
// encoded straight from the runs, and a run touches no fresh memory for it (on a virtual
// machine each fresh megabyte costs about a millisecond of faults).
#include <cstddef>
#include <cstdint>
#include <vector>

#include "model/profilo.h"

namespace scenario {

class TracciatoProfilo {
public:
    // Points 0..L, every element empty, no run drawn. L < 0 leaves the plan unsized.
    void dimensiona(int32_t L);
    bool dimensionato() const { return ultimo_ >= 0; }
    // L, the last point index; only meaningful when sized.
    int32_t ultimo_punto() const { return ultimo_; }

    // Points 0 and 1 become (0, 0) and (0, 1), as 16-bit integers; before any run.
    void avvia();
    bool avviato() const { return avviato_; }

    // Points from the next one up to `fino_a` (inclusive), each repeating the step before
    // it (dritto) or that step turned by `svolta` per metre. The caller keeps 2 <= the next
    // point <= fino_a <= L.
    void aggiungi_dritto(int32_t fino_a) { tratti_.push_back({fino_a, false, 0.0}); }
    void aggiungi_curvo(int32_t fino_a, double svolta) {
        tratti_.push_back({fino_a, true, svolta});
    }
    // The last point drawn, 1 when none is.
    int32_t ultimo_calcolato() const { return tratti_.empty() ? 1 : tratti_.back().fino_a; }

    // The table these runs make, element for element what drawing the points one by one
    // into it makes. Holds the whole table: for tests, tools and checks.
    Profilo tabella() const;
    // Element (m, j); it computes the points up to m again, so it is for tests, not loops.
    ValoreProfilo at(int32_t m, int j) const;
    std::vector<ValoreProfilo> coordinata(int j) const;

    struct Tratto {
        int32_t fino_a;
        bool curvo;
        double svolta;
    };
    const std::vector<Tratto>& tratti() const { return tratti_; }

private:
    int32_t ultimo_ = -1;
    bool avviato_ = false;
    std::vector<Tratto> tratti_;
};

// The points drawn, 2 to ultimo_calcolato(), computed in order in blocks, both
// coordinates at once (each needs the other's last step).
class GeneratoreProfilo {
public:
    explicit GeneratoreProfilo(const TracciatoProfilo& t);
    // The next points, at most n, into x[0..] and y[0..]; how many, 0 after the last.
    size_t prossimi(double* x, double* y, size_t n);
    // Points from here to the last drawn.
    size_t rimasti() const {
        return tratto_ < tratti_->size() ? static_cast<size_t>(tratti_->back().fino_a - k_ + 1) : 0;
    }

    // The next n points of two generators, a into xa and ya, b into xb and yb; each must
    // have n points left. The same points as prossimi computes, the two recurrences side
    // by side so that the processor overlaps them.
    static void a_coppie(GeneratoreProfilo& a, GeneratoreProfilo& b, size_t n, double* xa,
                         double* ya, double* xb, double* yb);

private:
    const std::vector<TracciatoProfilo::Tratto>* tratti_;
    size_t tratto_ = 0;
    int32_t k_ = 2;                                     // the next point
    double x0_ = 0.0, y0_ = 0.0, x1_ = 0.0, y1_ = 0.0;  // points k-2 and k-1
};

}  // namespace scenario
