#include "model/progressive.h"

#include <array>
#include <cstdint>
#include <limits>

#include "model/guasto.h"

namespace scenario {

namespace {

// One segment: first value, second value, third value (1 asks for the adjustment).
struct Segmento {
    int32_t primo = 0;
    int32_t secondo = 0;
    int32_t terzo = 0;
};

using Ordine = std::array<Segmento, 3>;  // entries 81, 82, 83

Segmento leggi(const Voce& v) { return {v.inizio_zona, v.fine_zona, v.progressiva}; }

void scrivi(Voce& v, const Segmento& g) {
    v.inizio_zona = g.primo;
    v.fine_zona = g.secondo;
    v.progressiva = g.terzo;
}

// A value that does not fit its 32-bit field is a failure of the reader, not a wrap.
int32_t in_32_bit(int64_t x) {
    if (x < std::numeric_limits<int32_t>::min() || x > std::numeric_limits<int32_t>::max())
        throw GuastoLettura("progressiva fuori dai 32 bit");
    return static_cast<int32_t>(x);
}

// By decreasing first value; the one greatest must be unique, ties among the others
// are settled in a fixed way.
Ordine per_primo_valore(const Segmento& t, const Segmento& d, const Segmento& u) {
    if (t.primo > d.primo && t.primo > u.primo) return d.primo > u.primo ? Ordine{t, d, u} : Ordine{t, u, d};
    if (d.primo > t.primo && d.primo > u.primo) return t.primo > u.primo ? Ordine{d, t, u} : Ordine{d, u, t};
    if (u.primo > t.primo && u.primo > d.primo) return t.primo > d.primo ? Ordine{u, t, d} : Ordine{u, d, t};
    return Ordine{};
}

// First values summing to 0: the first positive second value, from U down, decides.
Ordine per_secondo_valore(const Segmento& t, const Segmento& d, const Segmento& u) {
    if (u.secondo > 0) return {u, d, t};
    if (d.secondo > 0) return {d, t, u};
    if (t.secondo > 0) return {t, d, u};
    return Ordine{};
}

}  // namespace

void progressive_ordina(Voci& voci) {
    const Segmento t = leggi(voci[voce_progressiva_tre]);
    const Segmento d = leggi(voci[voce_progressiva_due]);
    const Segmento u = leggi(voci[voce_progressiva_uno]);

    const int32_t somma = in_32_bit(int64_t{t.primo} + d.primo + u.primo);
    const Ordine o = somma != 0 ? per_primo_valore(t, d, u) : per_secondo_valore(t, d, u);
    scrivi(voci[voce_progressiva_tre], o[0]);
    scrivi(voci[voce_progressiva_due], o[1]);
    scrivi(voci[voce_progressiva_uno], o[2]);

    // Adjusted after the move, entry by entry: one that fails leaves the move and the
    // entries adjusted before it in place.
    for (int v : {voce_progressiva_tre, voce_progressiva_due, voce_progressiva_uno}) {
        Voce& e = voci[static_cast<size_t>(v)];
        if (e.progressiva == 1) e.fine_zona = in_32_bit(int64_t{e.fine_zona} + 100);
    }
}

}  // namespace scenario
