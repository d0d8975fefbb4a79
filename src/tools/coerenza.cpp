/*
 * Checks whether the entry table, the profile and the track cells describe the same route.
 * disaccordi compares their lengths in pairs, then asks celle_orfane for cells that point at
 * entries the table does not hold, and returns one sentence for each disagreement. An empty list
 * means that none of these comparisons failed.
 */
#include "tools/coerenza.h"

#include <cmath>

#include "tools/regioni_voci.h"

namespace scenario::strumenti {
namespace {

constexpr int64_t margine = 7000;  // the track and the profile reach 7000 m past the route

std::string n(int64_t x) { return std::to_string(x); }

// The first cell whose entry the table does not hold, and how many such cells there are.
struct Orfane {
    int64_t prima = -1;
    int64_t quante = 0;
    const char* cosa = "";
};

// Only the first hit sets the index and the wording; the count goes on over both kinds of cell.
void conta(Orfane& o, size_t i, const char* cosa) {
    if (o.quante++ == 0) {
        o.prima = static_cast<int64_t>(i);
        o.cosa = cosa;
    }
}

Orfane celle_orfane(const std::vector<Cella>& celle, const Voci& voci) {
    Orfane o;
    for (size_t i = 0; i < celle.size(); ++i) {
        // In both tests the range check on par1 comes before voce_vuota, because par1 is the index
        // into voci.
        const Cella& c = celle[i];
        // Sign texts and stations live in entries 1 to 80; a sign's text may be empty.
        if (c.tipo == tipo_cartello && (c.par1 < 1 || c.par1 > primo_cartello))
            conta(o, i, "a sign cell names entry ");
        else if (c.tipo == tipo_fine_stazione &&
                 (c.par1 < 1 || c.par1 > primo_cartello || voce_vuota(voci[static_cast<size_t>(c.par1)])))
            conta(o, i, "an end-of-station cell names station entry ");
    }
    return o;
}

}  // namespace

// Gives the index of the last cell, not the number of cells: 12345 m gives 19345 / 50 = 386.9, so
// cells 0 to 387. In the default rounding mode ties go to even: 7025 / 50 = 140.5 gives 140.
int64_t numero_celle_per(int64_t lunghezza_percorso) {
    return static_cast<int64_t>(std::nearbyint(static_cast<double>(lunghezza_percorso + margine) / 50.0));
}

std::vector<std::string> disaccordi(const FileDelloScenario& f, int32_t L_profilo, const std::vector<Cella>& celle,
                                    const Voci& voci) {
    std::vector<std::string> out;
    const int64_t lunghezza = voci[voce_treno_percorso].fine_zona;
    const int64_t attese = numero_celle_per(lunghezza);
    // Cells count from 0, so this is the last index, and -1 for an empty list.
    const int64_t numero_celle = static_cast<int64_t>(celle.size()) - 1;
    const std::string da_voci = "the entry table's route length (entry 84) is " + n(lunghezza) + " m, ";
    if (numero_celle != attese)
        out.push_back(f.percorso + " and " + f.voci + " do not belong together: " + da_voci + "which needs cells 0 to " +
                      n(attese) + ", but the track-cell file holds cells 0 to " + n(numero_celle));
    if (L_profilo != lunghezza + margine)
        out.push_back(f.profilo + " and " + f.voci + " do not belong together: " + da_voci +
                      "which needs profile points 0 to " + n(lunghezza + margine) + ", but the profile holds " +
                      (L_profilo < 0 ? std::string("no points (it is empty)") : "points 0 to " + n(L_profilo)));
    // Leaves the entry table out, which helps to tell which file is the odd one. margine comes off
    // here because numero_celle_per adds it back.
    if (L_profilo >= 0 && numero_celle != numero_celle_per(L_profilo - margine))
        out.push_back(f.profilo + " and " + f.percorso + " do not belong together: profile points 0 to " +
                      n(L_profilo) + " need cells 0 to " + n(numero_celle_per(L_profilo - margine)) +
                      ", but the track-cell file holds cells 0 to " + n(numero_celle));
    const Orfane o = celle_orfane(celle, voci);
    if (o.quante > 0)
        out.push_back(f.percorso + " and " + f.voci + " do not belong together: " + o.cosa +
                      n(celle[static_cast<size_t>(o.prima)].par1) + " at cell " + n(o.prima) +
                      ", which the entry table does not hold (" + n(o.quante) + " such cell" +
                      (o.quante > 1 ? "s" : "") + ")");
    return out;
}

}  // namespace scenario::strumenti
