/*
 * Compares the cells, the entry tables and the profiles of two scenarios, and returns for each a
 * Nodo object holding only the differences, so an object without fields means that none was found.
 * Changed values are shown as a "prima" and "dopo" pair built by cambio, and a cell or point that
 * one side lacks is shown as "assente". The three comparisons share no state and can be called in
 * any order.
 */
#include "dump/confronto.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <string_view>

#include "dump/campi_cella.h"
#include "dump/parti.h"
#include "output/piano.h"
#include "output/tratti.h"
#include "platform/cp1252.h"

namespace scenario::strumenti {
namespace {

// A cell as the dump shows it, with the stretch attributes that the runs show elsewhere.
Nodo cella_completa(const Cella& c, int32_t i) {
    // No entry table is passed, so a station or sign cell shows only its entry number; changed
    // names are reported by confronta_voci.
    Nodo o = descrivi_cella(c, i, nullptr);
    Nodo d = Nodo::oggetto();
    // The position is dropped because confronta_celle writes it once for both sides.
    for (const auto& campo : o.campi)
        if (campo.chiave != "cella" && campo.chiave != "metri") d.con(campo.chiave, campo.valore);
    // Two cells that differ only in a stretch attribute would look identical in the diff without
    // these fields.
    d.con("montagna", c.montagna)
        .con("km_h", km_h(c.vel_limite))
        .con("per_mille", per_mille(c.pendenza));
    return d.con("aderenza", c.aderenza);
}

Nodo cambio(Nodo prima, Nodo dopo) {
    return Nodo::oggetto().con("prima", std::move(prima)).con("dopo", std::move(dopo));
}

Nodo punto(const Profilo& p, int32_t m) {
    // This test must come before at(), since the caller also asks for points past the end of the
    // shorter profile.
    if (m > p.ultimo_punto() || !p.dimensionato()) return Nodo::stringa("assente");
    return Nodo::oggetto()
        .con("x", valore_profilo(p.at(m, 0)))
        .con("y", valore_profilo(p.at(m, 1)));
}

// Two profile elements with the same bytes: a signed zero or another NaN is a
// difference, though == calls them equal (or not).
bool stessi_byte(const ValoreProfilo& a, const ValoreProfilo& b) {
    // The tags are compared first because they decide which member holds the value; for tags other
    // than intero and doppio, the tag alone decides.
    if (a.tag != b.tag) return false;
    switch (a.tag) {
        case TagProfilo::intero:
            return a.intero == b.intero;
        case TagProfilo::doppio:
            // 0.0 and -0.0 differ here in the sign bit, and a NaN equals another one with the same
            // bits.
            return std::bit_cast<uint64_t>(a.doppio) == std::bit_cast<uint64_t>(b.doppio);
        default:
            return true;
    }
}

// Bytes that Windows-1252 leaves without a character.
bool senza_carattere(unsigned char c) {
    return c == 0x81 || c == 0x8D || c == 0x8F || c == 0x90 || c == 0x9D;
}

// A text as the diff shows it: decoded, unless a byte of it has no character (which
// decoding would show as U+FFFD, alike for every such byte): then its bytes as they
// are, those without a character (and the backslash) escaped as \xNN.
Nodo testo_confrontato(std::string_view cp1252) {
    // Texts whose bytes all have a character are simply decoded, and a backslash in them stays as
    // it is.
    if (std::none_of(cp1252.begin(), cp1252.end(),
                     [](char c) { return senza_carattere(static_cast<unsigned char>(c)); }))
        return Nodo::stringa(da_cp1252(cp1252));
    static constexpr char esadecimali[] = "0123456789abcdef";
    std::string t;
    for (const char ch : cp1252) {
        const auto c = static_cast<unsigned char>(ch);
        // Once escapes are in use, a real backslash (0x5C) becomes \x5c, so that it cannot be
        // taken for the start of one. Byte 0x81 becomes \x81, its high half giving the 8 and its
        // low half the 1.
        if (senza_carattere(c) || c == '\\') {
            t += "\\x";
            t += esadecimali[c >> 4];
            t += esadecimali[c & 0xF];
        } else {
            // Decoding one byte at a time is possible because Windows-1252 uses a single byte for
            // each character.
            t += da_cp1252(std::string_view(&ch, 1));
        }
    }
    return Nodo::stringa(t);
}

}  // namespace

Nodo confronta_celle(const std::vector<Cella>& prima, const std::vector<Cella>& dopo) {
    Nodo o = Nodo::oggetto();
    // Element 0 is not counted as a cell, so a vector of 2001 elements is reported as 2000.
    if (prima.size() != dopo.size())
        o.con("numero_celle", cambio(Nodo::numero(static_cast<int64_t>(prima.size()) - 1),
                                     Nodo::numero(static_cast<int64_t>(dopo.size()) - 1)));
    Nodo celle = Nodo::elenco();
    const Cella vuota{};
    for (size_t i = 0; i < std::max(prima.size(), dopo.size()); ++i) {
        // The empty cell only gives the references something to bind to past the end of the
        // shorter vector.
        const Cella& a = i < prima.size() ? prima[i] : vuota;
        const Cella& b = i < dopo.size() ? dopo[i] : vuota;
        const auto n = static_cast<int32_t>(i);
        // The size tests matter as much as the equality: an extra cell that happens to be empty
        // equals `vuota`, yet must still be listed as "assente" on the other side.
        if (a == b && i < prima.size() && i < dopo.size()) continue;
        Nodo c = Nodo::oggetto().con("cella", n).con("metri", int64_t{50} * (n - 1));
        c.con("prima", i < prima.size() ? cella_completa(a, n) : Nodo::stringa("assente"));
        c.con("dopo", i < dopo.size() ? cella_completa(b, n) : Nodo::stringa("assente"));
        celle.aggiungi(std::move(c));
    }
    if (!celle.lista.empty()) o.con("celle_cambiate", std::move(celle));
    return o;
}

Nodo confronta_voci(const Voci& prima, const Voci& dopo) {
    Nodo o = Nodo::oggetto();
    Nodo voci = Nodo::elenco();
    for (int i = 0; i < numero_voci; ++i) {
        const Voce &va = prima[static_cast<size_t>(i)], &vb = dopo[static_cast<size_t>(i)];
        const auto a = campi_di_voce(va), b = campi_di_voce(vb);
        Nodo v = Nodo::oggetto().con("voce", i);
        // Fields are paired by position, so campi_di_voce must give the same fields in the same
        // order for both entries.
        for (size_t k = 0; k < a.size(); ++k) {
            // The text by its bytes: two that decode alike may still differ.
            if (a[k].chiave == "nome") {
                if (va.nome != vb.nome)
                    v.con("nome", cambio(testo_confrontato(va.nome), testo_confrontato(vb.nome)));
                continue;
            }
            if (a[k].valore.intero != b[k].valore.intero || a[k].valore.testo != b[k].valore.testo)
                v.con(a[k].chiave, cambio(a[k].valore, b[k].valore));
        }
        // "voce" is always the first field, so an entry without changes has exactly one field and
        // is left out.
        if (v.campi.size() > 1) voci.aggiungi(std::move(v));
    }
    if (!voci.lista.empty()) o.con("voci_cambiate", std::move(voci));
    return o;
}

Nodo confronta_profili(const Profilo& prima, const Profilo& dopo) {
    Nodo o = Nodo::oggetto();
    // A profile without dimensions counts as ending at -1, so that it has no point at all; when
    // both are so, the loop below does not run and the result is empty.
    const int32_t La = prima.dimensionato() ? prima.ultimo_punto() : -1;
    const int32_t Lb = dopo.dimensionato() ? dopo.ultimo_punto() : -1;
    if (La != Lb) o.con("L", cambio(Nodo::numero(La), Nodo::numero(Lb)));
    for (int32_t m = 0; m <= std::max(La, Lb); ++m) {
        // The range tests come first and keep at() within both profiles. With La = 100 and Lb =
        // 120 and equal points up to 100, the first difference is point 101, "assente" before.
        const bool uguale = m <= La && m <= Lb && stessi_byte(prima.at(m, 0), dopo.at(m, 0)) &&
                            stessi_byte(prima.at(m, 1), dopo.at(m, 1));
        if (uguale) continue;
        o.con("primo_punto_diverso", Nodo::oggetto()
                                         .con("metri", m)
                                         .con("prima", punto(prima, m))
                                         .con("dopo", punto(dopo, m)));
        break;
    }
    // Equal profiles stop here, before any Piano is built.
    if (o.campi.empty()) return o;
    const Piano a(prima), b(dopo);
    double massima = 0;
    int32_t dove = 0;
    // Only the metres that both plans cover are compared, and the dereferences rely on al_metro
    // giving a point for each of them.
    for (int32_t m = 0; m <= std::min(a.ultimo_metro(), b.ultimo_metro()); ++m) {
        const Punto p = *a.al_metro(m), q = *b.al_metro(m);
        const double d = std::hypot(p.x - q.x, p.y - q.y);
        // The strict test keeps the first metre where the largest distance occurs; if no distance
        // exceeds 0, the result is 0 at metre 0. A NaN distance never passes it.
        if (d > massima) {
            massima = d;
            dove = m;
        }
    }
    o.con("distanza_massima",
          Nodo::oggetto().con("metri_tra_i_piani", Nodo::decimale(massima)).con("al_metro", dove));
    return o;
}

}  // namespace scenario::strumenti
