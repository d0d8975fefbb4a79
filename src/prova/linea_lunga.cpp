/*
 * Builds the text of a synthetic line and of the train that runs on it, each element placed by a
 * fixed step, so the same length gives the same rows. One length goes to two builders, which share
 * the constants below but no state, and each list of rows is then joined into text. Signals are
 * left out around the stations.
 */
#include "prova/linea_lunga.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/testo.h"
#include "prova/descrizioni_di_prova.h"

namespace scenario::prova {

namespace {

constexpr int32_t passo_curve = 250;
constexpr int32_t lunghezza_curva = 100;
// The profile cursor may not pass the end of the line inside a curve: the last one ends
// well before it.
constexpr int32_t margine_ultima_curva = 1000;
constexpr int32_t margine_ripetizione = 2000;
constexpr int32_t passo_pendenze = 500;
constexpr int32_t passo_segnali = 1200;
constexpr int32_t passo_stazioni = 20000;
constexpr int32_t prima_stazione = 5000;
constexpr int32_t lunghezza_stazione = 400;
// A signal this close to a station would fall on its end-of-station cell or its zone.
constexpr int32_t distanza_segnale_stazione = 600;
constexpr int32_t passo_velocita = 5000;
constexpr int32_t passo_aderenze = 10000;

std::vector<std::string> righe_linea(int32_t lunghezza) {
    const int32_t fine_ultima_curva = lunghezza - margine_ultima_curva;
    std::vector<std::string> r{
        "[generale]",
        "lunghezza percorso,    " + n(lunghezza),
        "progressiva chilometrica uno,    0,    " + n(lunghezza) + ",    1",
        "progressiva chilometrica due,    0,    0,    0",
        "progressiva chilometrica tre,    0,    0,    0",
        "sfondo uno,    0",
        "sfondo due,    0",
        "sfondo tre,    1",
        "ripetizione segnali 9 codici,    " + n(margine_ripetizione) + ",    " +
            n(lunghezza - margine_ripetizione),
        "[curve]",
    };
    bool destra = true;
    // The end of the curve is tested, not its start: at 1000000 m the last one starts at 998700
    // and ends at 998800, as the next would end at 999050, past the limit of 999000.
    for (int32_t p = 200; p + lunghezza_curva < fine_ultima_curva; p += passo_curve) {
        r.push_back(std::string(destra ? "curvad5," : "curvas5,") + n(p) + ",  " +
                    n(lunghezza_curva));
        destra = !destra;
    }
    r.push_back("[pendenze]");
    // The values climb from -10 to 10 over 21 steps and start again: 10 at 10000 m, -10 at 10500
    // m.
    for (int32_t p = 0, i = 0; p < lunghezza; p += passo_pendenze, ++i)
        r.push_back("pendenza,  " + n(p) + ",   " + n(i % 21 - 10));
    r.push_back("[fine]");
    r.push_back(fine_del_file);
    return r;
}

bool vicino_a_stazione(int32_t p) {
    if (p < prima_stazione - distanza_segnale_stazione) return false;
    // The remainder is negative just before the first station, hence the absolute value below.
    // Before a later one it nears the step instead, which the second test catches: at 24600 m it
    // is 19600, and 20000 - 19600 = 400 is under 600.
    const int32_t dalla_stazione = (p - prima_stazione) % passo_stazioni;
    return std::abs(dalla_stazione) < distanza_segnale_stazione ||
           passo_stazioni - dalla_stazione < distanza_segnale_stazione;
}

std::vector<std::string> righe_treno(int32_t lunghezza) {
    const int32_t fine_ultima_curva = lunghezza - margine_ultima_curva;
    std::vector<std::string> r{
        "[generale]",
        "numero vetture,    15",
        "percentuale massa frenata,    80",
        "sabbia,    150",
        "orologio,    15              59            30 ",
        "[aderenze]",
    };
    for (int32_t p = 0, i = 0; p < lunghezza; p += passo_aderenze, ++i)
        r.push_back("aderenza,   " + n(p) + ",    " + n(i % 2 == 0 ? 100 : 90));
    r.push_back("[vel_limite]");
    for (int32_t p = 0, i = 0; p < lunghezza; p += passo_velocita, ++i)
        r.push_back("velocita,   " + n(p) + ",    " + n(60 + 30 * (i % 4)));
    r.push_back("[stazioni]");
    for (int32_t p = prima_stazione, k = 1; p < lunghezza; p += passo_stazioni, ++k)
        r.push_back("stazione,   " + n(p) + ", 12,  " + n(lunghezza_stazione) +
                    ",  0, 0, 0,  1,1,0,  4,1,1,    0,   0, 0, 0, STAZIONE " + n(k));
    r.push_back("[segnali]");
    // The index counts the skipped places too, so the two alternating numbers follow the position:
    // 4200 and 6600 m both get 2 and 4, since 5400 m, 400 m past a station, is left out.
    for (int32_t p = 600, i = 0; p < fine_ultima_curva; p += passo_segnali, ++i) {
        if (vicino_a_stazione(p)) continue;
        r.push_back("segnale,    " + n(p) + ",   " + n(1 + i % 2) + ", " + n(3 + i % 2) +
                    ", 0,  0, 0,    0,  0,0,0, 0");
    }
    r.push_back("[fine]");
    r.push_back(fine_del_file);
    return r;
}

}  // namespace

DescrizioniLunghe genera_linea_lunga(int32_t lunghezza) {
    return {testo_da_righe(righe_linea(lunghezza)), testo_da_righe(righe_treno(lunghezza))};
}

}  // namespace scenario::prova
