#include "model/profilo_operazioni.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "model/guasto.h"

namespace scenario {

namespace {

enum class Esito { avanti, oltre_il_limite };

// Point k needs the two points before it and a place in the table: a curve that runs
// past L is refused before anything of point k is drawn.
void esigi_punto(const TracciatoProfilo& p, int64_t k) {
    if (k < 2 || k > p.ultimo_punto())
        throw GuastoLettura("punto " + std::to_string(k) + " fuori dal profilo");
}

// The points of `while (k <= fine) { point k; if (++k > limite) stop; }` drawn as one run,
// with the checks each point makes in that loop: the first point is always drawn (when it
// fits), the stop comes after the point at max(k, limite), and the point after L throws.
Esito corsa(TracciatoProfilo& p, int32_t& k, int64_t fine, bool curvo, double c, int64_t limite) {
    if (k > fine) return Esito::avanti;
    esigi_punto(p, k);
    // The runs follow each other: the cursor is always the point after the last one.
    if (k != p.ultimo_calcolato() + 1) throw std::logic_error("profilo: cursore fuori sequenza");
    const int64_t L = p.ultimo_punto();
    const int64_t arresto = std::max<int64_t>(k, limite);
    const int64_t ultimo = std::min({fine, L, arresto});
    if (curvo)
        p.aggiungi_curvo(static_cast<int32_t>(ultimo), c);
    else
        p.aggiungi_dritto(static_cast<int32_t>(ultimo));
    k = static_cast<int32_t>(ultimo + 1);
    if (ultimo == arresto) return Esito::oltre_il_limite;
    if (ultimo < fine) esigi_punto(p, k);  // ultimo == L: the next point has no place
    return Esito::avanti;
}

}  // namespace

void profilo_avvia(TracciatoProfilo& p) {
    if (!p.dimensionato() || p.ultimo_punto() < 1)
        throw GuastoLettura("profilo senza i punti 0 e 1");
    p.avvia();
}

bool profilo_estendi(TracciatoProfilo& p, int32_t& k, int32_t inizio, int32_t lunghezza, double c) {
    if (corsa(p, k, inizio, false, 0.0, limite_cursore_profilo) == Esito::oltre_il_limite)
        return false;
    // The end may lie beyond the 32-bit range; it is compared exactly.
    const int64_t fine = int64_t{inizio} + lunghezza;
    return corsa(p, k, fine, true, c, limite_cursore_profilo) == Esito::avanti;
}

void profilo_completa(TracciatoProfilo& p, int32_t& k) {
    // An unsized plan has L = -1: nothing to complete. The tail has no stop.
    corsa(p, k, int64_t{p.ultimo_punto()} - 2, false, 0.0, INT64_MAX);
}

}  // namespace scenario
