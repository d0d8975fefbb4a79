#include "model/profilo_operazioni.h"

#include <string>

#include "model/guasto.h"

namespace scenario {

namespace {

// Numeric value of an element; an empty element counts as 0.
double valore(const ValoreProfilo& v) {
    switch (v.tag) {
        case TagProfilo::intero: return v.intero;
        case TagProfilo::doppio: return v.doppio;
        case TagProfilo::vuoto: break;
    }
    return 0.0;
}

ValoreProfilo doppio(double x) { return {TagProfilo::doppio, 0, x}; }
ValoreProfilo intero(int16_t x) { return {TagProfilo::intero, x, 0.0}; }

// Point k needs the two points before it and a place in the table: a curve that runs
// past L is refused before anything of point k is written.
void esigi_punto(const Profilo& p, int32_t k) {
    if (!p.dimensionato() || k < 2 || k > p.ultimo_punto())
        throw GuastoLettura("punto " + std::to_string(k) + " fuori dal profilo");
}

// Straight point: repeats the previous step.
void punto_dritto(Profilo& p, int32_t k) {
    esigi_punto(p, k);
    const double x1 = valore(p.at(k - 1, 0)), y1 = valore(p.at(k - 1, 1));
    const double u = x1 - valore(p.at(k - 2, 0));
    const double w = y1 - valore(p.at(k - 2, 1));
    p.at(k, 0) = doppio(x1 + u);
    p.at(k, 1) = doppio(y1 + w);
}

// Curved point: the previous step turned by c, not scaled back to unit length.
void punto_curvo(Profilo& p, int32_t k, double c) {
    esigi_punto(p, k);
    const double x1 = valore(p.at(k - 1, 0)), y1 = valore(p.at(k - 1, 1));
    const double u = x1 - valore(p.at(k - 2, 0));
    const double w = y1 - valore(p.at(k - 2, 1));
    const double a = w * c + u;
    const double b = w - u * c;
    p.at(k, 0) = doppio(x1 + a);
    p.at(k, 1) = doppio(y1 + b);
}

}  // namespace

void profilo_avvia(Profilo& p) {
    if (!p.dimensionato() || p.ultimo_punto() < 1) throw GuastoLettura("profilo senza i punti 0 e 1");
    p.at(0, 0) = intero(0);
    p.at(0, 1) = intero(0);
    p.at(1, 0) = intero(0);
    p.at(1, 1) = intero(1);
}

bool profilo_estendi(Profilo& p, int32_t& k, int32_t inizio, int32_t lunghezza, double c) {
    while (k <= inizio) {
        punto_dritto(p, k);
        if (++k > limite_cursore_profilo) return false;
    }
    // The end may lie beyond the 32-bit range; it is compared exactly.
    const int64_t fine = int64_t{inizio} + lunghezza;
    while (k <= fine) {
        punto_curvo(p, k, c);
        if (++k > limite_cursore_profilo) return false;
    }
    return true;
}

void profilo_completa(Profilo& p, int32_t& k) {
    // An unsized table has L = -1: nothing to complete.
    const int32_t ultimo = p.ultimo_punto() - 2;
    while (k <= ultimo) {
        punto_dritto(p, k);
        ++k;
    }
}

}  // namespace scenario
