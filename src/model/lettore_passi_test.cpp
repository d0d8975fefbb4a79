// What a record leaves in the compiled cells when a later step of it fails, and the
// last cell of the speed and adhesion tails. Each case is read from small descriptions
// (cells 0..340) and checked on the cells and entries as the binary files carry them.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "model/lettore_test_comune.h"
#include "output/lettura.h"
#include "output/scrittura.h"

namespace scenario::prova {
namespace {

using Righe = std::vector<std::string>;
using Campo = std::function<int(const Cella&)>;

const Campo tipo = [](const Cella& c) { return int{c.tipo}; };
const Campo par1 = [](const Cella& c) { return int{c.par1}; };
const Campo montagna = [](const Cella& c) { return int{c.montagna}; };
const Campo vel_limite = [](const Cella& c) { return int{c.vel_limite}; };
const Campo aderenza = [](const Cella& c) { return int{c.aderenza}; };

// Cells da..a hold `valore` in one field.
struct Attesa {
    int da, a;
    Campo campo;
    const char* nome;
    int valore;
};

struct Caso {
    const char* nome;
    Righe linea;  // feature records of the line
    Righe treno;  // records of the train
    int32_t codice;
    std::vector<Attesa> celle;
    std::vector<std::array<int32_t, 4>> voci = {};  // entry, inizio_zona, fine_zona, progressiva
    Righe generale = {};                            // records of the general block
};

Righe cartelli(int quanti) {
    Righe r;
    for (int i = 0; i < quanti; ++i) r.push_back("cartello_indicatore, " + std::to_string(50 * i) + ", (C)");
    return r;
}

Righe montagne(int quante) {
    Righe r;
    for (int i = 0; i < quante; ++i)
        r.push_back("montagna, " + std::to_string(200 * i) + ", " + std::to_string(200 * i + 100) + ", 2");
    return r;
}

template <class T>
std::vector<T> piu(std::vector<T> a, const std::vector<T>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

std::vector<Caso> casi() {
    return {
        // First cell 320, last round(350 - 1) = 349: cells 320..340 are marked one by one
        // (markers in the 4th, 8th, ... cell; cell 327 holds a sign and keeps it), then
        // cell 341 has no storage.
        {"mountain stretch ending past the line",
         {"cartello_indicatore, 16300, (A)", "montagna, 16000, 17500, 12"},
         {},
         25,
         {{319, 319, montagna, "montagna", 0},
          {320, 340, montagna, "montagna", 2},
          {320, 322, tipo, "tipo", 0},
          {323, 323, tipo, "tipo", 11},
          {324, 326, tipo, "tipo", 0},
          {327, 327, tipo, "tipo", 14},
          {331, 331, tipo, "tipo", 11},
          {335, 335, tipo, "tipo", 11},
          {339, 339, tipo, "tipo", 11},
          {340, 340, tipo, "tipo", 0}}},
        // The 81st stretch fails at its entry in the list, before any of its cells.
        {"81st mountain stretch",
         piu(montagne(80), {"montagna, 16100, 16400, 12"}),
         {},
         25,
         {{322, 327, montagna, "montagna", 0}, {325, 325, tipo, "tipo", 0}}},
        // The cell becomes a sign first; entry -1 does not exist.
        {"82nd sign",
         piu(cartelli(81), {"cartello_indicatore, 5000, (C81)"}),
         {},
         25,
         {{81, 81, par1, "par1", 0}, {101, 101, tipo, "tipo", 14}, {101, 101, par1, "par1", -1}}},
        {"sign text too long for its entry",
         {"cartello_indicatore, 1000, " + std::string(65536, 'A')},
         {},
         25,
         {{21, 21, tipo, "tipo", 14}, {21, 21, par1, "par1", 80}}},
        // The segments are moved (D, U, T) before the adjustment, which succeeds for
        // entry 81 and fails for entry 83.
        {"progressive adjustment beyond 32 bits",
         {},
         {},
         25,
         {},
         {{81, 300, 1100, 1}, {82, 200, 2000, 0}, {83, 100, 2147483597, 1}},
         {"progressiva chilometrica tre, 100, 2147483597, 1", "progressiva chilometrica due, 300, 1000, 1",
          "progressiva chilometrica uno, 200, 2000, 0"}},
        // Out of order: 16900 takes the run index to 338, each later record writes one
        // cell, the fourth finds it at 340 and writes nothing; the tail writes cell 340.
        {"speed records leaving the run index at the last cell",
         {},
         {"velocita, 0, 30", "velocita, 16900, 40", "velocita, 5000, 50", "velocita, 1000, 60",
          "velocita, 2000, 70"},
         0,
         {{0, 337, vel_limite, "vel_limite", 6},
          {338, 338, vel_limite, "vel_limite", 8},
          {339, 339, vel_limite, "vel_limite", 10},
          {340, 340, vel_limite, "vel_limite", 14},
          {0, 340, aderenza, "aderenza", 0}}},
        {"adhesion records leaving the run index at the last cell",
         {},
         {"aderenza, 0, 100", "aderenza, 16900, 90", "aderenza, 5000, 80", "aderenza, 1000, 70",
          "aderenza, 2000, 60"},
         0,
         {{0, 337, aderenza, "aderenza", 100},
          {338, 338, aderenza, "aderenza", 90},
          {339, 339, aderenza, "aderenza", 80},
          {340, 340, aderenza, "aderenza", 60},
          {0, 340, vel_limite, "vel_limite", 0}}},
        // In order, the tails still stop before the last three cells.
        {"speed and adhesion in order",
         {},
         {"velocita, 0, 30", "velocita, 5000, 50", "aderenza, 0, 100", "aderenza, 5000, 80"},
         0,
         {{100, 337, vel_limite, "vel_limite", 10},
          {338, 340, vel_limite, "vel_limite", 0},
          {100, 337, aderenza, "aderenza", 80},
          {338, 340, aderenza, "aderenza", 0}}},
    };
}

class Passi : public CartellaDescrizioni {};

TEST_F(Passi, CompiledCellsFollowTheStepsOfEachRecord) {
    for (const Caso& caso : casi()) {
        rinnova();
        leggi(linea_con(caso.linea, caso.generale), treno_con(caso.treno));
        EXPECT_EQ(s.codice_errore, caso.codice) << caso.nome;
        EXPECT_FALSE(linea_presente()) << caso.nome;
        EXPECT_FALSE(treno_presente()) << caso.nome;
        const std::vector<Cella> dat = decodifica_percorso(codifica_percorso(s.percorso));
        ASSERT_EQ(dat.size(), 341u) << caso.nome;
        for (const Attesa& a : caso.celle)
            for (int i = a.da; i <= a.a; ++i)
                EXPECT_EQ(a.campo(dat[static_cast<size_t>(i)]), a.valore)
                    << caso.nome << ": cell " << i << " " << a.nome;
        const Voci sim = decodifica_voci(codifica_voci(s.voci));
        for (const auto& [voce, inizio, fine, progressiva] : caso.voci) {
            const Voce& e = sim[static_cast<size_t>(voce)];
            EXPECT_EQ(e.inizio_zona, inizio) << caso.nome << ": entry " << voce;
            EXPECT_EQ(e.fine_zona, fine) << caso.nome << ": entry " << voce;
            EXPECT_EQ(e.progressiva, progressiva) << caso.nome << ": entry " << voce;
        }
    }
}

}  // namespace
}  // namespace scenario::prova
