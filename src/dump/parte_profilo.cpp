/*
 * Describes a profile in the document: how many elements carry each tag, then both columns sampled
 * every 1000 points.
 */
#include "dump/parti.h"

namespace scenario::strumenti {

Nodo valore_profilo(const ValoreProfilo& v) {
    switch (v.tag) {
        case TagProfilo::intero:
            return Nodo::numero(v.intero);
        case TagProfilo::doppio:
            return Nodo::decimale(v.doppio);
        default:
            return Nodo::nullo();
    }
}

void parte_profilo(const Profilo& p, Nodo& doc) {
    int64_t vuoti = 0, interi = 0, doppi = 0;
    // The tags in place: a copy of the elements would double the memory of a large profile.
    for (int j = 0; j < 2 && p.dimensionato(); ++j)
        for (const TagProfilo t : p.tag(j)) {
            if (t == TagProfilo::intero)
                ++interi;
            else if (t == TagProfilo::doppio)
                ++doppi;
            else
                ++vuoti;
        }
    // With -1 for a profile without dimensions the sampling loop doesn't run, and "punti" stays an
    // empty list beside zero counts.
    const int32_t L = p.dimensionato() ? p.ultimo_punto() : -1;
    doc.con("L", L);
    doc.con("elementi", vuoti + interi + doppi);
    doc.con("vuoti", vuoti).con("interi", interi).con("doppi", doppi);
    Nodo punti = Nodo::elenco();
    // L = 2500 gives rows at 0, 1000 and 2000; the last point shows up only when L is a multiple
    // of 1000.
    for (int32_t m = 0; m <= L; m += 1000)
        punti.aggiungi(Nodo::oggetto()
                           .con("metri", m)
                           .con("x", valore_profilo(p.at(m, 0)))
                           .con("y", valore_profilo(p.at(m, 1))));
    doc.con("punti", std::move(punti));
}

}  // namespace scenario::strumenti
