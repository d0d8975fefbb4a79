#include "model/profilo_operazioni.h"

#include <string>

#include "model/guasto.h"

namespace scenario {

namespace {

// The two coordinates of the table, read and written as plain arrays: an empty element
// counts as 0 and an integer one as its value, which is what numeri() holds.
struct Piano {
    double* x;
    double* y;
    TagProfilo* tx;
    TagProfilo* ty;
    int32_t ultimo;  // L, or -1 when the table is unsized

    explicit Piano(Profilo& p)
        : x(p.numeri(0).data()),
          y(p.numeri(1).data()),
          tx(p.tag(0).data()),
          ty(p.tag(1).data()),
          ultimo(p.dimensionato() ? p.ultimo_punto() : -1) {}

    // Point k needs the two points before it and a place in the table: a curve that runs
    // past L is refused before anything of point k is written.
    void esigi_punto(int32_t k) const {
        if (k < 2 || k > ultimo)
            throw GuastoLettura("punto " + std::to_string(k) + " fuori dal profilo");
    }

    void scrivi(int32_t k, double a, double b) {
        x[k] = a;
        y[k] = b;
        tx[k] = TagProfilo::doppio;
        ty[k] = TagProfilo::doppio;
    }

    // Straight point: repeats the previous step.
    void dritto(int32_t k) {
        esigi_punto(k);
        const double x1 = x[k - 1], y1 = y[k - 1];
        const double u = x1 - x[k - 2];
        const double w = y1 - y[k - 2];
        scrivi(k, x1 + u, y1 + w);
    }

    // Curved point: the previous step turned by c, not scaled back to unit length.
    void curvo(int32_t k, double c) {
        esigi_punto(k);
        const double x1 = x[k - 1], y1 = y[k - 1];
        const double u = x1 - x[k - 2];
        const double w = y1 - y[k - 2];
        const double a = w * c + u;
        const double b = w - u * c;
        scrivi(k, x1 + a, y1 + b);
    }
};

const ValoreProfilo zero{TagProfilo::intero, 0, 0.0};
const ValoreProfilo uno{TagProfilo::intero, 1, 0.0};

}  // namespace

void profilo_avvia(Profilo& p) {
    if (!p.dimensionato() || p.ultimo_punto() < 1)
        throw GuastoLettura("profilo senza i punti 0 e 1");
    p.imposta(0, 0, zero);
    p.imposta(0, 1, zero);
    p.imposta(1, 0, zero);
    p.imposta(1, 1, uno);
}

bool profilo_estendi(Profilo& p, int32_t& k, int32_t inizio, int32_t lunghezza, double c) {
    Piano piano(p);
    while (k <= inizio) {
        piano.dritto(k);
        if (++k > limite_cursore_profilo) return false;
    }
    // The end may lie beyond the 32-bit range; it is compared exactly.
    const int64_t fine = int64_t{inizio} + lunghezza;
    while (k <= fine) {
        piano.curvo(k, c);
        if (++k > limite_cursore_profilo) return false;
    }
    return true;
}

void profilo_completa(Profilo& p, int32_t& k) {
    Piano piano(p);
    // An unsized table has L = -1: nothing to complete.
    const int32_t ultimo = piano.ultimo - 2;
    while (k <= ultimo) {
        piano.dritto(k);
        ++k;
    }
}

}  // namespace scenario
