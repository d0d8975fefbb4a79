/*
 * Cross-checks the decoded parts of one scenario and returns Italian messages, one for each check
 * that fails. The route length in the entry table predicts the last cell and the last profile
 * point; the profile and the cells are also compared directly, so a mismatch between them shows
 * even without the table. Last, the cells are scanned for entry numbers that the table cannot
 * satisfy. A check runs only when both of its parts are present.
 */
#include "output/coerenza.h"

#include <cmath>

#include "output/regioni_voci.h"

namespace scenario {
namespace {

constexpr int64_t margine = 7000;  // the track and the profile reach 7000 m past the route

std::string n(int64_t x) {
    return std::to_string(x);
}

// The first cell whose entry the table does not hold, and how many such cells there are.
struct Orfane {
    int64_t prima = -1;
    int64_t quante = 0;
    const char* cosa = "";
};

// Only the first call stores the cell and its wording; later calls, of either kind, just raise the
// count, so the message quotes one cell and the total.
void conta(Orfane& o, size_t i, const char* cosa) {
    if (o.quante++ == 0) {
        o.prima = static_cast<int64_t>(i);
        o.cosa = cosa;
    }
}

Orfane celle_orfane(const std::vector<Cella>& celle, const Voci& voci) {
    Orfane o;
    for (size_t i = 0; i < celle.size(); ++i) {
        // The order of the || tests matters: par1 is checked against its range before it indexes
        // voci.
        const Cella& c = celle[i];
        // Sign texts and stations live in entries 1 to 80; a sign's text may be empty.
        if (c.tipo == tipo_cartello && (c.par1 < 1 || c.par1 > primo_cartello))
            conta(o, i, "una cella di cartello indica la voce ");
        else if (c.tipo == tipo_fine_stazione && (c.par1 < 1 || c.par1 > primo_cartello ||
                                                  voce_vuota(voci[static_cast<size_t>(c.par1)])))
            conta(o, i, "una cella di fine stazione indica la voce di stazione ");
    }
    return o;
}

}  // namespace

// The margin is added before dividing into 50 m cells: 10000 m gives 17000 / 50 = 340, and 10025 m
// gives 340.5, which the default rounding mode takes to the even 340.
int64_t numero_celle_per(int64_t lunghezza_percorso) {
    return static_cast<int64_t>(
        std::nearbyint(static_cast<double>(lunghezza_percorso + margine) / 50.0));
}

std::vector<std::string> disaccordi(const FileDelloScenario& f, int32_t L_profilo,
                                    const std::vector<Cella>& celle, const Voci& voci) {
    return disaccordi(f, PartiDelloScenario{L_profilo, &celle, &voci});
}

std::vector<std::string> disaccordi(const FileDelloScenario& f, const PartiDelloScenario& parti) {
    std::vector<std::string> out;
    const bool profilo = parti.L_profilo.has_value();
    const int32_t L_profilo = parti.L_profilo.value_or(-1);
    // Index of the last cell: 341 cells give 340, an empty vector -1. The 0 for an absent vector
    // is never compared, since each use also tests parti.celle.
    const int64_t numero_celle =
        parti.celle ? static_cast<int64_t>(parti.celle->size()) - 1 : int64_t{0};
    if (parti.voci) {
        const Voci& voci = *parti.voci;
        const int64_t lunghezza = voci[voce_treno_percorso].fine_zona;
        const int64_t attese = numero_celle_per(lunghezza);
        const std::string da_voci =
            "la lunghezza del percorso nella tabella delle voci (voce 84) e' di " + n(lunghezza) +
            " m, ";
        if (parti.celle && numero_celle != attese)
            out.push_back(f.percorso + " e " + f.voci + " non sono dello stesso scenario: " +
                          da_voci + "che vuole le celle da 0 a " + n(attese) +
                          ", ma il file delle celle ha le celle da 0 a " + n(numero_celle));
        if (profilo && L_profilo != lunghezza + margine)
            out.push_back(f.profilo + " e " + f.voci + " non sono dello stesso scenario: " +
                          da_voci + "che vuole i punti del profilo da 0 a " +
                          n(lunghezza + margine) + ", ma il profilo " +
                          (L_profilo < 0 ? std::string("non ha alcun punto (e' vuoto)")
                                         : "ha i punti da 0 a " + n(L_profilo)));
    }
    // The route length is worked back from the profile as L minus the margin; an unsized profile
    // has none to give, so this pair is skipped.
    if (profilo && parti.celle && L_profilo >= 0 &&
        numero_celle != numero_celle_per(L_profilo - margine))
        out.push_back(f.profilo + " e " + f.percorso +
                      " non sono dello stesso scenario: i punti del profilo da 0 a " +
                      n(L_profilo) + " vogliono le celle da 0 a " +
                      n(numero_celle_per(L_profilo - margine)) +
                      ", ma il file delle celle ha le celle da 0 a " + n(numero_celle));
    if (parti.celle && parti.voci) {
        const auto& celle = *parti.celle;
        const Orfane o = celle_orfane(celle, *parti.voci);
        // prima is -1 until a cell is counted, so it may index celle only inside this test.
        if (o.quante > 0)
            out.push_back(f.percorso + " e " + f.voci + " non sono dello stesso scenario: " +
                          o.cosa + n(celle[static_cast<size_t>(o.prima)].par1) + " alla cella " +
                          n(o.prima) + ", che la tabella delle voci non ha (" + n(o.quante) +
                          (o.quante > 1 ? " celle cosi')" : " cella cosi')"));
    }
    return out;
}

}  // namespace scenario
