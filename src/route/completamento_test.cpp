/*
 * Runs completa_codici on small routes built in memory and checks which cells end up as code
 * points. A test starts from a row of free cells, sets slowdowns, warning points, signals or
 * obstacles on it, calls the pass and compares the code cells in ascending order. Several tests
 * also compare the recorded status and its position. Obstacles have to be in place before the
 * call, since the result depends on which cells are taken by then.
 */
#include "route/completamento.h"

#include <gtest/gtest.h>

#include <vector>

#include "model/codici.h"

namespace scenario {
namespace {

// A route of cells 0..ultima, all free; the vector holds exactly those cells, so a read
// past the last one lands in the sanitizer's red zone.
Stato percorso_di(int32_t ultima) {
    Stato s;
    s.percorso.assign(static_cast<size_t>(ultima) + 1, Cella{});
    s.percorso.shrink_to_fit();
    return s;
}

// Writes only the type and par1, so the cell's other fields survive, but leaving out par1 sets it
// to 0. A second call on the same cell replaces the first. The index is not checked, so c must lie
// within the route.
void metti(Stato& s, int32_t c, uint8_t tipo, int16_t par1 = 0) {
    s.percorso[static_cast<size_t>(c)].tipo = tipo;
    s.percorso[static_cast<size_t>(c)].par1 = par1;
}

// Slowdown start in n with speed v and, when fine > 0, its end cell.
void rallentamento(Stato& s, int32_t n, int16_t v, int32_t fine) {
    metti(s, n, tipo_inizio_rallentamento, v);
    if (fine > 0) metti(s, fine, tipo_fine_rallentamento, v);
}

// Gives ascending cell numbers and includes code points a test placed itself, not just those the
// pass added.
std::vector<int32_t> codici(const Stato& s) {
    std::vector<int32_t> r;
    for (size_t c = 0; c < s.percorso.size(); ++c)
        if (s.percorso[c].tipo == tipo_codice) r.push_back(static_cast<int32_t>(c));
    return r;
}

using Celle = std::vector<int32_t>;

// The start in 201 gives 201 - 5, 201 - 11 and 201 - 18, that is 196, 190 and 183. The walk goes
// on in steps of 8 to 209 and 217 and stops there, because 225 is past the end cell 221. The last
// code, 224, is the cell before the signal.
TEST(Completamento, SlowdownGetsGroupsWalkAndCodeBeforeTheNextSignal) {
    Stato s = percorso_di(400);
    rallentamento(s, 201, 60, 221);
    metti(s, 225, tipo_segnale, 30);
    // A mountain marker counts as free; placing keeps the cell's other fields.
    metti(s, 196, tipo_marcatore_montagna);
    s.percorso[196].montagna = 3;
    s.percorso[196].par6 = 32;
    s.percorso[196].par2 = 7;
    completa_codici(s);
    EXPECT_EQ(codici(s), (Celle{183, 190, 196, 209, 217, 224}));
    for (int32_t c : codici(s)) EXPECT_EQ(s.percorso[static_cast<size_t>(c)].par1, 180) << c;
    EXPECT_EQ(s.percorso[196].montagna, 3);
    EXPECT_EQ(s.percorso[196].par6, 32);
    EXPECT_EQ(s.percorso[196].par2, 7);
    EXPECT_EQ(s.codice_errore, 0);
}

// 110 is the lowest speed without a walk, so 209 and 217 are missing while 224 stays. The second
// loop sets no signal, hence no 224 there.
TEST(Completamento, FastSlowdownHasNoWalkButStillTheSignalAfterItsEnd) {
    for (int16_t v : {int16_t{110}, int16_t{300}}) {
        Stato s = percorso_di(400);
        rallentamento(s, 201, v, 221);
        metti(s, 225, tipo_segnale, 30);
        completa_codici(s);
        EXPECT_EQ(codici(s), (Celle{183, 190, 196, 224})) << v;
    }
    // Speed 109 still walks; a negative speed is below 110 too.
    for (int16_t v : {int16_t{109}, int16_t{-5}}) {
        Stato s = percorso_di(400);
        rallentamento(s, 201, v, 221);
        completa_codici(s);
        EXPECT_EQ(codici(s), (Celle{183, 190, 196, 209, 217})) << v;
    }
}

// The next step counts from the cell really used: 208 + 8 is 216 and 210 + 8 is 218. The cell
// before is tried first, so 210 is used only when 208 is taken too.
TEST(Completamento, WalkFallsBackToTheCellBeforeOrAfterAndCountsFromThere) {
    struct Caso {
        Celle occupate;
        Celle attese;
    };
    const Caso casi[] = {
        {{209}, {183, 190, 196, 208, 216}},       // w - 1, next one 7 cells after w
        {{208, 209}, {183, 190, 196, 210, 218}},  // w + 1, next one 9 cells after w
        {{216, 217, 218}, {183, 190, 196, 209}},  // second step blocked: status 13, no more
    };
    for (const Caso& c : casi) {
        Stato s = percorso_di(400);
        rallentamento(s, 201, 60, 221);
        for (int32_t o : c.occupate) metti(s, o, tipo_indicatore_vmax);
        completa_codici(s);
        EXPECT_EQ(codici(s), c.attese) << c.occupate.front();
    }
}

TEST(Completamento, WarningPointCapsOrPlacesCodesBeforeEverySignalInTheLast1000m) {
    struct Caso {
        uint8_t tipo_169;
        int16_t valore_169;
        int16_t atteso_169;
    };
    // Cell 169 free, or an existing code point with cell 168 occupied.
    const Caso casi[] = {{tipo_libero, 0, 180},
                         {tipo_codice, 270, 180},
                         {tipo_codice, 120, 120},
                         {tipo_codice, 180, 180}};
    for (const Caso& c : casi) {
        Stato s = percorso_di(400);
        metti(s, 177, tipo_avviso_rallentamento, 60);
        // The signals in 170 and 160 lie 7 and 17 cells before the warning, within the 20 cells
        // that make 1000 m at 50 m a cell.
        metti(s, 170, tipo_segnale, 30);
        metti(s, 160, tipo_segnale, 30);
        metti(s, 156, tipo_segnale, 30);  // 21 cells back: not examined
        metti(s, 169, c.tipo_169, c.valore_169);
        // With 168 taken as well, no second code point can go there, so the check shows that the
        // existing one is kept and only lowered: 270 becomes 180, while 120 stays.
        if (c.tipo_169 == tipo_codice) metti(s, 168, tipo_cartello, 30);
        completa_codici(s);
        EXPECT_EQ(s.percorso[169].tipo, tipo_codice);
        EXPECT_EQ(s.percorso[169].par1, c.atteso_169) << c.valore_169;
        EXPECT_EQ(s.percorso[159].tipo, tipo_codice);
        EXPECT_EQ(s.percorso[155].tipo, tipo_libero);
        EXPECT_EQ(s.codice_errore, 0);
    }
}

// A group is placed only if its first cell is 3 or higher: start 7 would give 2 and gets none,
// start 8 gives 3. The second group appears from start 14 (14 - 11) and the third from 21 (21 -
// 18). Leaving a group out this way records no status.
TEST(Completamento, GroupsDependOnTheStartCell) {
    struct Caso {
        int32_t n;
        Celle attese;
    };
    const Caso casi[] = {{7, {}},      {8, {3}},      {13, {8}},
                         {14, {3, 9}}, {20, {9, 15}}, {21, {3, 10, 16}}};
    for (const Caso& c : casi) {
        Stato s = percorso_di(100);
        rallentamento(s, c.n, 110, 0);
        completa_codici(s);
        EXPECT_EQ(codici(s), c.attese) << c.n;
        EXPECT_EQ(s.codice_errore, 0);
    }
}

TEST(Completamento, GroupTakesTheFirstFreeCellInOrder) {
    Stato s = percorso_di(100);
    rallentamento(s, 50, 110, 0);
    metti(s, 45, tipo_segnale);  // near group: 45 taken, 44 next
    metti(s, 39, tipo_segnale);  // middle group: 39 and 38 taken, 37 last
    metti(s, 38, tipo_codice_nullo);
    completa_codici(s);
    EXPECT_EQ(codici(s), (Celle{32, 37, 44}));
}

// A signal in 3 is the lowest one examined; its code goes to 2, or to 1 when 2 is taken. A signal
// in 2 is ignored although cell 1 is free.
TEST(Completamento, WarningPointLooksBackToCell3Only) {
    struct Caso {
        int32_t segnale;
        Celle occupate;
        Celle attese;
    };
    const Caso casi[] = {{3, {}, {2}}, {3, {2}, {1}}, {2, {}, {}}, {7, {}, {6}}};
    for (const Caso& c : casi) {
        Stato s = percorso_di(50);
        metti(s, 8, tipo_avviso_rallentamento, 60);
        metti(s, c.segnale, tipo_segnale, 30);
        for (int32_t o : c.occupate) metti(s, o, tipo_indicatore_vmax);
        completa_codici(s);
        EXPECT_EQ(codici(s), c.attese) << c.segnale;
    }
}

TEST(Completamento, StatusesRecordCodeAndCellTimes50AndTheLastOneStays) {
    struct Caso {
        const char* nome;
        void (*prepara)(Stato&);
        int32_t codice;
        int32_t posizione;
    };
    // The position is not always the blocked cell: a failed group reports the slowdown start 201,
    // a failed walk step the cell where it was due, 209, and a failed signal after the end reports
    // the end cell 221.
    const Caso casi[] = {
        {"signal before warning",
         [](Stato& s) {
             metti(s, 177, tipo_avviso_rallentamento, 60);
             metti(s, 170, tipo_segnale);
             metti(s, 169, tipo_segnale);
             metti(s, 168, tipo_cartello);
         },
         codice_completamento_segnale, 170 * 50},
        {"middle group",
         [](Stato& s) {
             rallentamento(s, 201, 110, 0);
             for (int32_t c : {188, 189, 190}) metti(s, c, tipo_cartello);
         },
         codice_completamento_inizio, 201 * 50},
        {"walk step",
         [](Stato& s) {
             rallentamento(s, 201, 60, 221);
             for (int32_t c : {208, 209, 210}) metti(s, c, tipo_cartello);
         },
         codice_completamento_interno, 209 * 50},
        {"signal after the end",
         [](Stato& s) {
             rallentamento(s, 201, 60, 221);
             metti(s, 225, tipo_segnale);
             metti(s, 224, tipo_cartello);
             metti(s, 223, tipo_codice, 100);
         },
         codice_completamento_interno, 221 * 50},
    };
    for (const Caso& c : casi) {
        Stato s = percorso_di(400);
        // An older error with a source line is set first, to show that the pass overwrites the
        // code and clears file and line.
        s.codice_errore = codice_fuori_percorso;
        s.sorgente_errore = {"x_linea.txt", 12};
        c.prepara(s);
        completa_codici(s);
        EXPECT_EQ(s.codice_errore, c.codice) << c.nome;
        EXPECT_EQ(s.posizione_errore, c.posizione) << c.nome;
        EXPECT_TRUE(s.sorgente_errore.file.empty()) << c.nome;
        EXPECT_EQ(s.sorgente_errore.linea, 0) << c.nome;
    }
}

TEST(Completamento, StatusDoesNotStopTheFollowingSteps) {
    Stato s = percorso_di(400);
    rallentamento(s, 201, 60, 221);
    for (int32_t c : {194, 195, 196}) metti(s, c, tipo_cartello);  // near group fails
    metti(s, 225, tipo_segnale);
    completa_codici(s);
    EXPECT_EQ(codici(s), (Celle{183, 190, 209, 217, 224}));
    EXPECT_EQ(s.codice_errore, codice_completamento_inizio);
}

// The array ends at cell 40: nothing may be read or written past it.
TEST(Completamento, WalkAndSearchStopAtTheLastCell) {
    struct Caso {
        const char* nome;
        int32_t n;
        int16_t v;
        int32_t fine;
        Celle segnali;
        Celle occupate;
        Celle attese;
        int32_t codice;
        int32_t posizione;
    };
    // A start in 32 has its first walk step due in 40, the last cell. An end marker in 40 makes
    // that step fall back to 39; with 39 taken too, the step fails, as there is no cell 41 to try.
    const Caso casi[] = {
        {"no end cell, slow", 38, 60, 0, {}, {}, {20, 27, 33}, 0, 0},
        {"no end cell, fast", 38, 110, 0, {}, {}, {20, 27, 33}, 0, 0},
        {"code point due at the last cell", 32, 60, 0, {}, {}, {14, 21, 27, 40}, 0, 0},
        {"last cell and the one before taken",
         32,
         60,
         0,
         {},
         {39, 40},
         {14, 21, 27},
         codice_completamento_interno,
         40 * 50},
        {"end in the last cell", 32, 60, 40, {}, {}, {14, 21, 27, 39}, 0, 0},
        {"end near the last cell, signal in it", 30, 110, 35, {40}, {}, {12, 19, 25, 39}, 0, 0},
        {"end near the last cell, no signal", 30, 60, 35, {}, {}, {12, 19, 25}, 0, 0},
    };
    for (const Caso& c : casi) {
        Stato s = percorso_di(40);
        rallentamento(s, c.n, c.v, c.fine);
        for (int32_t f : c.segnali) metti(s, f, tipo_segnale);
        for (int32_t o : c.occupate) metti(s, o, tipo_cartello);
        completa_codici(s);
        EXPECT_EQ(codici(s), c.attese) << c.nome;
        EXPECT_EQ(s.codice_errore, c.codice) << c.nome;
        EXPECT_EQ(s.posizione_errore, c.posizione) << c.nome;
    }
}

TEST(Completamento, VisitsStopTwoCellsBeforeTheEnd) {
    // A start in cell 39 of 0..40 is past the visited cells; tiny and empty routes are safe.
    Stato s = percorso_di(40);
    rallentamento(s, 39, 60, 0);
    completa_codici(s);
    EXPECT_TRUE(codici(s).empty());
    // Routes of one to four cells, where a loop bound of size minus two would reach zero or wrap
    // round if computed unsigned.
    for (int32_t ultima : {0, 1, 2, 3}) {
        Stato t = percorso_di(ultima);
        completa_codici(t);
        EXPECT_TRUE(codici(t).empty());
    }
    Stato vuoto;
    completa_codici(vuoto);
    EXPECT_EQ(vuoto.codice_errore, 0);
}

}  // namespace
}  // namespace scenario
