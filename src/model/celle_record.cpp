/*
 * Turns positions in metres into cell numbers, for slowdowns, mountain stretches, code points and
 * stations. celle_del_record picks the formula by the record's kind and collects the resulting
 * cells. Divisions are done in double and rounded by arrotonda, which throws when the result
 * leaves 32 bits.
 */
#include "model/celle_record.h"

#include "model/arrotonda.h"
#include "model/codifica_cella.h"
#include "model/guasto.h"

namespace scenario {

CelleRallentamento celle_rallentamento(int32_t x, int32_t l) {
    CelleRallentamento c;
    // The comparison is strict: x = 1500 has no warning cell. For x = 1550, avviso is 350 / 50 + 1
    // = 8, preavviso 7 and inizio 32.
    c.con_avviso = x > soglia_avviso_rallentamento;
    if (c.con_avviso) {
        c.avviso = arrotonda((x - double{anticipo_avviso_rallentamento}) / 50 + 1);
        c.preavviso = arrotonda((x - double{anticipo_avviso_rallentamento}) / 50);
    }
    c.inizio = arrotonda(x / 50.0 + 1);
    // The cast must come before the sum, since x + l could overflow in int32_t.
    c.fine = arrotonda((static_cast<double>(x) + l) / 50 + 1);
    return c;
}

CelleMontagna celle_montagna(int32_t inizio, int32_t fine) {
    return {arrotonda(inizio / 50.0), arrotonda(fine / 50.0 - 1)};
}

int32_t cella_abbattimento(int32_t p) {
    return arrotonda(p / 50.0);
}

bool ha_cella_fine_stazione(int32_t fine_zona) {
    // 100 gives exactly 1 and has no end cell; 150 gives 2 and has one.
    return fine_zona / 50.0 - 1 > 1;
}

int32_t cella_fine_stazione(int32_t fine_zona) {
    return arrotonda(fine_zona / 50.0 - 1);
}

ZonaStazione zona_stazione(int32_t progressiva, int32_t tipo, int32_t lunghezza, int32_t dato_c) {
    // Widened so that the sums below are exact and in_32 can detect a bound outside 32 bits.
    const int64_t p = progressiva;
    auto in_32 = [](int64_t v) {
        if (v < INT32_MIN || v > INT32_MAX) throw GuastoLettura("valore fuori dai 32 bit");
        return static_cast<int32_t>(v);
    };
    switch (tipo) {
        case 5:
        case 6:
            return {in_32(p - lunghezza), in_32(p + 150)};
        case 7:
        case 8:
            return {in_32(p - lunghezza), in_32(p + lunghezza)};
        default:
            // For p = 1000 and length 300 the zone is 850 to 1150, or to 1200 when dato_c is not
            // 0.
            return {arrotonda(p - lunghezza / 2.0), dato_c != 0
                                                        ? arrotonda(p + lunghezza / 2.0 + 50)
                                                        : arrotonda(p + lunghezza / 2.0)};
    }
}

std::vector<int32_t> celle_del_record(Genere g, const std::vector<int32_t>& valori) {
    auto v = [&valori](size_t i) { return i < valori.size() ? valori[i] : 0; };
    const int32_t x = v(0);
    switch (g) {
        case Genere::segnale:
        case Genere::indicatori:
        case Genere::cartello:
            return {cella_di(x)};
        case Genere::abbattimento:
            return {cella_abbattimento(x)};
        case Genere::rallentamento: {
            const CelleRallentamento c = celle_rallentamento(x, v(2));
            std::vector<int32_t> celle{c.inizio, c.fine};
            if (c.con_avviso) celle.push_back(c.avviso);
            if (c.con_avviso && v(4) != 0)
                for (int32_t i = 0; i < celle_preavviso; ++i) celle.push_back(c.preavviso - i);
            return celle;
        }
        case Genere::stazione: {
            const int32_t tipo = v(1);
            // Returns before the zone is computed, so a bound outside 32 bits cannot fail for
            // these types.
            if (tipo >= primo_tipo_senza_fine) return {};
            const ZonaStazione z = zona_stazione(x, tipo, v(2), v(5));
            if (!ha_cella_fine_stazione(z.fine)) return {};
            return {cella_fine_stazione(z.fine)};
        }
        default:
            return {};
    }
}

}  // namespace scenario
