/*
 * Builds the train and service description of the built-in scenario as a list of text lines, from
 * constant tables of adhesion, speed limits, stations and signals. Each record type has a
 * formatter that joins its fields mostly with colonna, which puts a comma before a right-aligned
 * number, so the widths in the formatters fix the layout. The sections are written in one set
 * order, and those without records still get their heading. Nothing is kept between calls.
 */
#include "sources/descrizioni.h"

#include <cstdint>

#include "platform/testo.h"
#include "sources/formato.h"

namespace scenario {
namespace {

// From `posizione` on, the adhesion in percent or the speed limit in km/h.
struct Tratto {
    int32_t posizione;
    int32_t valore;
};

// One station in the order of the run; its time is ore:minuti:secondi (0:0:0 for a
// station without one).
struct Stazione {
    // Rows are filled by position: sixteen numbers, then the name, so a number left out or added
    // shifts the ones after it.
    int32_t progressiva, tipo, lunghezza;
    int32_t dato_a, dato_b, dato_c, dato_d, dato_e, dato_f, dato_g, dato_h, dato_i, dato_l;
    int32_t ore, minuti, secondi;
    const char* nome;
    int colonna_minuti = 2;  // the first station's minutes stand unpadded in the built-in text
};

// A signal; the aspects on the right (dx, d1, d2, d3) are unused on this line.
struct Segnale {
    // Declared before the dx group although written after it, `tempo` lets a row stop there and
    // leave the four defaults alone.
    int32_t posizione, sx, s1, s2, s3, rapp, tempo;
    int32_t dx = 0, d1 = 0, d2 = 0, d3 = 0;
};

// Blanks alone separate the three numbers of "orologio"; the closing blank belongs to
// the line.
constexpr const char* generale[] = {
    "[generale]",
    "numero vetture,    15",
    "percentuale massa frenata,    80",
    "sabbia,    150",
    "orologio,    15              59            30 ",
};

// A value holds until the next record, so the 90 set at 19000 ends with the 100 at 25800. The
// first record is at 0, which leaves no stretch without a value.
constexpr Tratto aderenze[] = {
    {0, 100}, {19000, 90}, {25800, 100}, {31000, 90}, {33800, 80},
    {35400, 90}, {36700, 100}, {41200, 80}, {41600, 100},
};

constexpr Tratto velocita[] = {
    {0, 30}, {2000, 75}, {5200, 50}, {8150, 75}, {19300, 50}, {45000, 60}, {47900, 30},
};

constexpr Stazione stazioni[] = {
    {250, 23, 500, 0, 0, 1, 0, 0, 0, 5, 1, 1, 1, 16, 0, 0, "RACCORDO ACCIAIERIA", 1},
    {1650, 12, 300, 0, 0, 0, 1, 1, 0, 4, 1, 1, 90, 16, 7, 0, "BORGO MORLACENA"},
    {6400, 12, 400, 1, 0, 0, 4, 1, 0, 2, 1, 1, 90, 16, 17, 0, "RONCEGNO - BAGNI DI MARTER"},
    {15200, 22, 400, 0, 0, 0, 0, 0, 0, 4, 1, 1, 0, 0, 0, 0, "LEVICO TERME"},
    {17950, 12, 300, 1, 0, 0, 4, 1, 0, 2, 1, 1, 60, 16, 35, 0, "CALDONAZZO"},
    {20500, 23, 200, 0, 0, 0, 0, 0, 0, 4, 1, 1, 0, 0, 0, 0, "CALCERANICA AL LAGO"},
    {26500, 27, 200, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "S. CRISTOFORO"},
    {28800, 12, 400, 0, 0, 0, 1, 1, 0, 4, 1, 1, 0, 0, 0, 0, "PERGINE MORLACENA"},
    {31700, 27, 200, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "RONCOGNO"},
    {37200, 27, 200, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "POVO - MESIANO"},
    {40700, 11, 400, 1, 0, 1, 4, 1, 0, 2, 1, 1, 90, 17, 21, 0, "VILLAZZANO"},
    {47550, 4, 700, 1, 1, 1, 3, 1, 0, 2, 1, 1, 255, 0, 0, 0, "LURNIO"},
    {48800, 3, 600, 1, 0, 1, 1, 1, 0, 2, 1, 1, 0, 17, 39, 0, "LURNIO SCALO"},
};

constexpr Segnale segnali[] = {
    {1100, 2, 3, 0, 0, 0, 0}, {3500, 1, 4, 0, 0, 0, 0}, {4700, 2, 3, 4, 0, 0, 0},
    {5800, 2, 2, 3, 0, 0, 0}, {7900, 1, 4, 0, 0, 0, 0}, {9100, 2, 4, 0, 0, 0, 0},
    {10300, 1, 4, 0, 0, 0, 0}, {11500, 2, 4, 0, 0, 0, 0}, {13400, 1, 4, 1, 0, 0, 0},
    {14600, 2, 4, 1, 0, 0, 0}, {16400, 2, 3, 4, 0, 0, 0}, {17300, 2, 2, 3, 0, 0, 0},
    {19450, 2, 4, 0, 0, 0, 0}, {21800, 1, 4, 0, 0, 0, 0}, {23000, 2, 4, 0, 0, 0, 0},
    {24200, 1, 4, 0, 0, 0, 0}, {25200, 2, 4, 0, 0, 0, 0}, {26200, 1, 3, 0, 0, 0, 0},
    {27200, 2, 3, 1, 0, 0, 255}, {28200, 2, 4, 1, 0, 0, 255}, {30200, 1, 4, 0, 0, 0, 0},
    {31400, 2, 4, 0, 0, 0, 0}, {32600, 1, 4, 0, 0, 0, 0}, {33800, 2, 4, 0, 0, 0, 0},
    {35000, 1, 4, 0, 0, 0, 0}, {36000, 2, 4, 0, 0, 0, 0}, {37000, 1, 4, 0, 0, 0, 0},
    {38150, 2, 4, 0, 0, 0, 0}, {39150, 1, 3, 4, 0, 0, 0}, {40150, 2, 2, 3, 0, 0, 0},
    {42100, 1, 4, 0, 0, 0, 0}, {43300, 2, 4, 0, 0, 0, 0}, {44500, 1, 4, 0, 0, 0, 0},
    {45700, 2, 3, 4, 0, 0, 0}, {46900, 2, 2, 3, 1, 0, 0},
};

// A value after its comma, right-aligned in its column.
std::string colonna(int32_t v, int larghezza) { return std::string(1, ',').append(allinea(v, larghezza)); }

// {19000, 90} with the key aderenza gives "aderenza,   19000,    90". Both sections that use this
// layout differ only in the key.
std::string riga_tratto(const char* chiave, const Tratto& t) {
    return chiave + colonna(t.posizione, 8) + colonna(t.valore, 6);
}

// Widths are minimums, so a larger number pushes the rest of its line to the right instead of
// being cut. The time and name of the second station come out as ",  16, 7, 0, BORGO MORLACENA";
// for the first, with a minutes width of 1, they are ",  16,0, 0, RACCORDO ACCIAIERIA".
std::string riga_stazione(const Stazione& s) {
    return "stazione" + colonna(s.progressiva, 8) + colonna(s.tipo, 3) + colonna(s.lunghezza, 5) +
           colonna(s.dato_a, 3) + colonna(s.dato_b, 2) + colonna(s.dato_c, 2) + colonna(s.dato_d, 3) +
           colonna(s.dato_e, 1) + colonna(s.dato_f, 1) + colonna(s.dato_g, 3) + colonna(s.dato_h, 1) +
           colonna(s.dato_i, 1) + colonna(s.dato_l, 5) + colonna(s.ore, 4) +
           colonna(s.minuti, s.colonna_minuti) + colonna(s.secondi, 2) + ", " + s.nome;
}

// The field order here is that of the line, not of the struct: `tempo` comes last, after one blank
// whatever its length, so the signal at 27200 ends in ",0,0, 255" and the one at 1100 in ",0,0,
// 0".
std::string riga_segnale(const Segnale& s) {
    return "segnale" + colonna(s.posizione, 8) + colonna(s.sx, 4) + colonna(s.s1, 2) + colonna(s.s2, 2) +
           colonna(s.s3, 3) + colonna(s.rapp, 2) + colonna(s.dx, 5) + colonna(s.d1, 3) + colonna(s.d2, 1) +
           colonna(s.d3, 1) + "," + dopo_spazi(s.tempo, 1);
}

}  // namespace

std::vector<std::string> righe_treno() {
    // `generale` brings its own heading, so the vector starts as a copy of it; the other sections
    // get theirs from the calls below.
    std::vector<std::string> righe(std::begin(generale), std::end(generale));
    righe.emplace_back("[aderenze]");
    for (const auto& t : aderenze) righe.push_back(riga_tratto("aderenza", t));
    righe.emplace_back("[vel_limite]");
    for (const auto& t : velocita) righe.push_back(riga_tratto("velocita", t));
    righe.emplace_back("[stazioni]");
    for (const auto& s : stazioni) righe.push_back(riga_stazione(s));
    righe.emplace_back("[rallentamenti]");  // the built-in service has no slowdowns
    righe.emplace_back("[segnali]");
    for (const auto& s : segnali) righe.push_back(riga_segnale(s));
    righe.emplace_back("[codici]");  // nor code cells
    righe.emplace_back("[fine]");
    righe.emplace_back(fine_del_file);
    return righe;
}

}  // namespace scenario
