/*
 * Exercises the four placement procedures against hand-computed cells of a fresh track. Each test
 * builds its own Stato, so no test depends on another; some first put a sign or a mountain marker
 * into a cell. It then calls a procedure and compares the cells with numbers worked out from metre
 * positions at 50 m a cell. Many tests compare the whole track, so that a stray write anywhere
 * shows up. Refused or failing calls are also checked for what they leave behind: an untouched
 * track, or exactly the cells written before the failure.
 */
#include "model/piazzamento.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "app/codici.h"
#include "model/arrotonda.h"
#include "model/guasto.h"

namespace scenario {
namespace {

// The built-in route: cells 0..1160. posizione_errore holds a value that the
// procedures must leave alone.
Stato stato(int32_t celle = 1161) {
    Stato s;
    // The size is one more than the last cell number: 1161 entries give cells 0..1160, so 1161 is
    // the first number outside the track.
    s.percorso.resize(static_cast<size_t>(celle));
    s.posizione_errore = 777;
    return s;
}

// A cell that is not free. The 79 in par1 lets a test see that the parameters survive as well as
// the kind.
Cella occupata(uint8_t tipo = tipo_cartello) {
    Cella c;
    c.tipo = tipo;
    c.par1 = 79;
    return c;
}

// ---- memo_montagna ----

TEST(MemoMontagna, BuiltInRecordsInOrder) {
    // Types above 10 ask for markers and lose 10, so 12 means type 2 with markers. The second
    // record starts 100 m after the first one ends and becomes type 3; the next ones start at
    // least 200 m after and stay type 2.
    Stato s = stato();
    memo_montagna(s, 33800, 33900, 12);
    memo_montagna(s, 34000, 34300, 12);
    memo_montagna(s, 34500, 34900, 12);
    memo_montagna(s, 35100, 35400, 12);
    memo_montagna(s, 41200, 41600, 12);

    struct Tratto {
        int32_t primo, ultimo;
        uint8_t tipo;
    };
    // A stretch runs from round(start / 50) to round(end / 50 - 1): 33800..33900 gives 676..677,
    // and 34000..34300 gives 680..685.
    const Tratto tratti[] = {{676, 677, 2}, {680, 685, 3}, {690, 697, 2}, {702, 707, 2}, {824, 831, 2}};
    // Every 4th cell counted from the start of its own stretch: 690..697 gives 693 and 697. The
    // count restarts with each record, so 676..677 is too short for a marker and 680..685 has only
    // 683.
    const std::set<int32_t> marcatori = {683, 693, 697, 705, 827, 831};
    std::vector<uint8_t> montagna_attesa(s.percorso.size(), 0);
    for (const Tratto& t : tratti)
        for (int32_t i = t.primo; i <= t.ultimo; ++i) montagna_attesa[static_cast<size_t>(i)] = t.tipo;
    for (size_t i = 0; i < s.percorso.size(); ++i) {
        const bool marcatore = marcatori.count(static_cast<int32_t>(i)) > 0;
        EXPECT_EQ(s.percorso[i].montagna, montagna_attesa[i]) << "cell " << i;
        EXPECT_EQ(s.percorso[i].tipo, marcatore ? tipo_marcatore_montagna : tipo_libero) << "cell " << i;
    }
    EXPECT_EQ(s.numero_montagne, 5);
    // The lists are filled from entry 1, so entry 1 is the first record and entry 5 the last.
    EXPECT_EQ(s.inizio_montagne[1], 33800);
    EXPECT_EQ(s.fine_montagne[5], 41600);
    EXPECT_EQ(s.codice_errore, 0);
}

// The limit of 150 m is inclusive: 34050 - 33900 = 150 gives type 3, while 151 keeps type 2. A
// start before the previous end makes the gap negative, which also passes the test, however far
// back it lies.
TEST(MemoMontagna, GapToThePreviousRecordDecidesType3) {
    struct Caso {
        int32_t inizio;
        uint8_t tipo_atteso;
    };
    // Previous record ends at 33900; an overlap or a stretch before it counts as close.
    for (const Caso& c : {Caso{34050, 3}, Caso{34051, 2}, Caso{33850, 3}, Caso{20000, 3}}) {
        Stato s = stato();
        memo_montagna(s, 33800, 33900, 2);
        memo_montagna(s, c.inizio, c.inizio + 1000, 12);
        const int32_t primo = arrotonda(c.inizio / 50.0);
        // The second cell is read, not the first: for 33850 the first cell is 677, which the
        // previous stretch also covers, while 678 belongs to the new one alone.
        EXPECT_EQ(s.percorso[static_cast<size_t>(primo + 1)].montagna, c.tipo_atteso) << c.inizio;
        // Markers stay on whatever the gap rule does.
        EXPECT_EQ(s.percorso[static_cast<size_t>(primo + 3)].tipo, tipo_marcatore_montagna) << c.inizio;
    }
}

TEST(MemoMontagna, EachEndRoundedOnItsOwnAndMarkersOnlyOnEmptyCells) {
    Stato s = stato();
    // Cell 9 is the 4th of 6..10, exactly where the marker of this stretch would go.
    s.percorso[9] = occupata();
    // First cell round(6.5) = 6, last cell round(11.5 - 1) = 10 (not round(11.5) - 1 = 11).
    memo_montagna(s, 325, 575, 11);
    // Type 11 is type 1 with markers, hence the 1 in the cells of the stretch.
    for (int32_t i = 0; i < 14; ++i)
        EXPECT_EQ(s.percorso[static_cast<size_t>(i)].montagna, i >= 6 && i <= 10 ? 1 : 0) << "cell " << i;
    // The 4th cell holds a sign: it keeps its kind and its parameter, and gets the stretch type.
    EXPECT_EQ(s.percorso[9].tipo, tipo_cartello);
    EXPECT_EQ(s.percorso[9].par1, 79);
}

TEST(MemoMontagna, StretchShorterThanACellIsRecordedButTouchesNoCell) {
    Stato s = stato();
    const std::vector<Cella> prima = s.percorso;
    memo_montagna(s, 1000, 1040, 12);  // first cell 20, last cell round(19.8) = 20: one cell
    memo_montagna(s, 2000, 2000, 12);  // first 40, last 39: nothing
    EXPECT_EQ(s.numero_montagne, 2);
    EXPECT_EQ(s.fine_montagne[2], 2000);
    EXPECT_EQ(s.percorso[20].montagna, 2);
    // With the one expected change taken back, the track must equal the copy, which shows that
    // neither record touched another cell.
    s.percorso[20].montagna = 0;
    EXPECT_EQ(s.percorso, prima);
}

TEST(MemoMontagna, The81stRecordFailsAtItsEntry) {
    Stato s = stato();
    // Stretches of 100 m with gaps of 100 m fill entries 1..80, the last one ending at 15900, well
    // inside the track.
    for (int i = 0; i < 80; ++i) memo_montagna(s, 200 * i, 200 * i + 100, 2);
    EXPECT_EQ(s.numero_montagne, 80);
    const Stato prima = s;
    // The count goes up, then the entry it names does not exist: no cell is reached.
    EXPECT_THROW(memo_montagna(s, 30000, 31000, 12), GuastoLettura);
    EXPECT_EQ(s.numero_montagne, 81);
    EXPECT_EQ(s.percorso, prima.percorso);
    EXPECT_EQ(s.inizio_montagne, prima.inizio_montagne);
    EXPECT_EQ(s.fine_montagne, prima.fine_montagne);
}

TEST(MemoMontagna, StretchPastTheTrackIsMarkedUpToTheLastCellThenFails) {
    // Last cell 1161 of 0..1160: cells 1140..1160 get the stretch, markers every 4th.
    Stato s = stato();
    // 58100 / 50 - 1 = 1161. The stretch is written cell by cell with the bounds test inside the
    // loop, so the cells up to 1160 keep their type and their markers (1143, 1147 and so on to
    // 1159).
    EXPECT_THROW(memo_montagna(s, 57000, 58100, 12), GuastoLettura);
    EXPECT_EQ(s.numero_montagne, 1);
    EXPECT_EQ(s.fine_montagne[1], 58100);
    for (int32_t i = 1130; i <= 1160; ++i) {
        const Cella& c = s.percorso[static_cast<size_t>(i)];
        EXPECT_EQ(c.montagna, i >= 1140 ? 2 : 0) << "cell " << i;
        EXPECT_EQ(c.tipo, i >= 1140 && (i - 1140 + 1) % 4 == 0 ? tipo_marcatore_montagna : tipo_libero) << "cell " << i;
    }
    // A first cell before cell 0, or no track at all: the stretch is recorded, no cell written.
    Stato prima = stato();
    // The stretch would cover cells -1..19. The loop fails on -1, its first cell, so the valid
    // cells after it are never reached.
    EXPECT_THROW(memo_montagna(prima, -50, 1000, 12), GuastoLettura);
    EXPECT_EQ(prima.numero_montagne, 1);
    EXPECT_EQ(prima.percorso, stato().percorso);
    Stato vuoto;
    EXPECT_THROW(memo_montagna(vuoto, 0, 1000, 2), GuastoLettura);
    EXPECT_EQ(vuoto.numero_montagne, 1);
    // The last cell inside the track is fine.
    Stato dentro = stato();
    // 58050 / 50 - 1 = 1160, the last cell; 50 m more is the failing case above.
    memo_montagna(dentro, 57000, 58050, 2);
    EXPECT_EQ(dentro.percorso[1160].montagna, 2);
}

// ---- memo_indicatori_v_max ----

TEST(MemoIndicatoriVMax, EncodesSpeedsAndStripes) {
    struct Caso {
        int32_t posizione, vas, vbs, vcs, strisces, vad, vbd, vcd, strisced;
        size_t cella;
        int16_t p1, p2, p3, p4;
    };
    // Each of the first three parameters is 20 times the s speed plus a fifth of the d speed,
    // rounded: 75 gives 1500, and 13 / 5 = 2.6 gives 3. In par4 the s stripes count ten times: 1
    // gives 10, and 3277 gives 32770, which is -32766 in 16 bits.
    const Caso casi[] = {
        {2000, 75, 90, 90, 0, 0, 0, 0, 0, 41, 1500, 1800, 1800, 0},
        {4200, 50, 60, 60, 1, 0, 0, 0, 0, 85, 1000, 1200, 1200, 10},
        {0, 0, 0, 0, 0, 13, 12, -13, 0, 1, 3, 2, -3, 0},  // 2.6, 2.4, -2.6
        // 20 x 214748365 wraps to 4 in 32 bits; 4 + 10 / 5 = 6.
        {100, 214748365, 0, 0, 3277, 10, 0, 0, 0, 3, 6, 0, 0, -32766},
    };
    for (const Caso& c : casi) {
        Stato s = stato();
        memo_indicatori_v_max(s, c.posizione, c.vas, c.vbs, c.vcs, c.strisces, c.vad, c.vbd, c.vcd,
                              c.strisced);
        // Comparing with a whole cell also proves that the fields not set here keep their
        // defaults.
        Cella attesa;
        attesa.tipo = tipo_indicatore_vmax;
        attesa.par1 = c.p1;
        attesa.par2 = c.p2;
        attesa.par3 = c.p3;
        attesa.par4 = c.p4;
        EXPECT_EQ(s.percorso[c.cella], attesa) << c.posizione;
        EXPECT_EQ(s.codice_errore, 0);
    }
}

TEST(MemoIndicatoriVMax, SpeedOutside16BitsFailsAfterTheEarlierWrites) {
    Stato s = stato();
    // The largest value that still fits; one more is refused instead of being cut to 16 bits,
    // unlike the stripes and the signal aspects.
    memo_indicatori_v_max(s, 2000, 1638, 0, 0, 0, 35, 0, 0, 0);  // 32760 + 7 = 32767 fits
    EXPECT_EQ(s.percorso[41].par1, 32767);

    s = stato();
    // par1 fits, par2 = 32760 + 8 does not: the kind and par1 are already in the cell.
    EXPECT_THROW(memo_indicatori_v_max(s, 2000, 75, 1638, 0, 0, 0, 40, 0, 0), GuastoLettura);
    EXPECT_EQ(s.percorso[41].tipo, tipo_indicatore_vmax);
    EXPECT_EQ(s.percorso[41].par1, 1500);
    EXPECT_EQ(s.percorso[41].par2, 0);
    // The same check at the negative end: -1639 x 20 - 1 = -32781 lies below -32768.
    EXPECT_THROW(memo_indicatori_v_max(s, 4200, -1639, 0, 0, 0, -5, 0, 0, 0), GuastoLettura);
}

// A position falls in cell round(position / 50 + 1): 58000 gives 1161, and -76 gives round(-0.52)
// = -1. The cell is looked up before anything is written, so the track stays as it was.
TEST(MemoIndicatoriVMax, CellOutsideTheTrackFails) {
    for (int32_t posizione : {58000, -76}) {  // cells 1161 and -1
        Stato s = stato();
        EXPECT_THROW(memo_indicatori_v_max(s, posizione, 75, 90, 90, 0, 0, 0, 0, 0), GuastoLettura);
        EXPECT_EQ(s.percorso, stato().percorso);
    }
}

// ---- memo_segnale ----

TEST(MemoSegnale, BuiltInSignals) {
    Stato s = stato();
    // Cell 19 is 4 cells before the signal at 23, where its second marker goes.
    s.percorso[19] = occupata();  // markers go into any cell, whatever it holds
    memo_segnale(s, 1100, 2, 3, 0, 0, 0, 0, 0, 0, 0, 0);
    memo_segnale(s, 27200, 2, 3, 1, 0, 0, 0, 0, 0, 0, 255);
    EXPECT_EQ(s.codice_errore, 0);

    Cella a;
    a.tipo = tipo_segnale;
    // An aspect is ten times the s value plus the d value, so 3 and 0 give 30. The sides in par4
    // count three for each unit of sx, so sx 2 gives 6.
    a.par1 = 30;
    a.par4 = 6;
    EXPECT_EQ(s.percorso[23], a);
    Cella b = a;
    b.par2 = 10;
    b.par5 = 255;
    EXPECT_EQ(s.percorso[545], b);

    for (size_t i = 13; i < 23; ++i) {
        // The markers lie 2, 4, 6 and 8 cells before the signal and hold 30 x sx + 10 x dx + their
        // number: 61 to 64 for sx 2, nearest first.
        const uint8_t atteso = i == 21 ? 61 : i == 19 ? 62 : i == 17 ? 63 : i == 15 ? 64 : 0;
        EXPECT_EQ(s.percorso[i].par6, atteso) << "cell " << i;
    }
    EXPECT_EQ(s.percorso[19].tipo, tipo_cartello);
    EXPECT_EQ(s.percorso[19].par1, 79);
    EXPECT_EQ(s.percorso[537].par6, 64);
}

TEST(MemoSegnale, TempoIsRaisedTo101AndKeptOnlyForSx2) {
    struct Caso {
        int32_t sx, tempo;
        uint8_t par5;
    };
    // Values from 1 to 100 become 101; the rest keep their low 8 bits, so -5 gives 256 - 5 = 251
    // and 300 gives 300 - 256 = 44. With sx 1 the field is 0 whatever the time.
    const Caso casi[] = {{2, 50, 101}, {1, 50, 0}, {2, 1, 101}, {2, 100, 101}, {2, 101, 101},
                         {2, 0, 0},    {2, -5, 251}, {2, 300, 44}};
    for (const Caso& c : casi) {
        Stato s = stato();
        memo_segnale(s, 1100, c.sx, 3, 0, 0, 0, 0, 0, 0, 0, c.tempo);
        EXPECT_EQ(s.percorso[23].par5, c.par5) << c.sx << " " << c.tempo;
    }
}

TEST(MemoSegnale, AspectsAndMarkersKeepTheirLowBits) {
    Stato s = stato();
    // 3277 x 10 = 32770 -> -32766; rapp x 10 wraps in 32 bits; 9 x 30 + 1 x 10 + 1 = 281 -> 25.
    memo_segnale(s, 1100, 9, 3277, -1, 7, 429496730, 1, 0, -5, 3, 0);
    // par2 is -1 x 10 - 5 = -15 and par3 is 7 x 10 + 3 = 73. In par4 the 4 is 4294967300 less
    // 2^32, the 27 is 9 x 3 and the 1 is dx.
    EXPECT_EQ(s.percorso[23].par1, -32766);
    EXPECT_EQ(s.percorso[23].par2, -15);
    EXPECT_EQ(s.percorso[23].par3, 73);
    EXPECT_EQ(s.percorso[23].par4, 4 + 27 + 1);
    EXPECT_EQ(s.percorso[21].par6, 25);
}

TEST(MemoSegnale, OccupiedCellGives16AndWritesNothing) {
    Stato s = stato();
    memo_segnale(s, 1100, 2, 3, 0, 0, 0, 0, 0, 0, 0, 0);
    const std::vector<Cella> prima = s.percorso;
    // 1090 / 50 + 1 = 22.8 rounds to 23. With sx 1 the markers would become 31 to 34, so comparing
    // the whole track also shows that the free test comes before the markers are written.
    memo_segnale(s, 1090, 1, 5, 5, 5, 5, 0, 0, 0, 0, 0);  // also cell 23
    EXPECT_EQ(s.codice_errore, codice_segnale_occupato);
    EXPECT_EQ(s.posizione_errore, 777);
    EXPECT_EQ(s.percorso, prima);
}

// A cell holding a mountain marker counts as free. Only the kind is replaced: the stretch type has
// its own field and must survive, or the signal would leave a hole in the mountain stretch.
TEST(MemoSegnale, MountainMarkerIsReplaced) {
    Stato s = stato();
    s.percorso[683].tipo = tipo_marcatore_montagna;
    s.percorso[683].montagna = 3;
    memo_segnale(s, 34100, 1, 3, 0, 0, 0, 0, 0, 0, 0, 0);
    EXPECT_EQ(s.codice_errore, 0);
    EXPECT_EQ(s.percorso[683].tipo, tipo_segnale);
    EXPECT_EQ(s.percorso[683].montagna, 3);
    EXPECT_EQ(s.percorso[681].par6, 31);
}

TEST(MemoSegnale, MarkersBeforeCell0AreLeftOut) {
    Stato s = stato();
    memo_segnale(s, 250, 1, 3, 0, 0, 0, 0, 0, 0, 0, 0);  // cell 6: markers 4, 2, 0 and (none) -2
    EXPECT_EQ(s.percorso[6].tipo, tipo_segnale);
    EXPECT_EQ(s.percorso[4].par6, 31);
    EXPECT_EQ(s.percorso[2].par6, 32);
    EXPECT_EQ(s.percorso[0].par6, 33);

    Stato t = stato();
    // The markers would fall on cells -1, -3, -5 and -7. Unlike the signal's own cell, a marker
    // outside the track is skipped and does not throw.
    memo_segnale(t, 0, 2, 3, 0, 0, 0, 0, 0, 0, 0, 0);  // cell 1: every marker before cell 0
    for (size_t i = 0; i < 12; ++i) EXPECT_EQ(t.percorso[i].par6, 0) << "cell " << i;
    EXPECT_EQ(t.percorso[1].tipo, tipo_segnale);
}

// For 58000 the markers would fall on 1159 to 1153, inside the track. They must stay unset, so the
// signal's own cell has to be tested first.
TEST(MemoSegnale, CellOutsideTheTrackFails) {
    for (int32_t posizione : {58000, -76}) {  // cells 1161 and -1
        Stato s = stato();
        EXPECT_THROW(memo_segnale(s, posizione, 2, 3, 0, 0, 0, 0, 0, 0, 0, 0), GuastoLettura);
        EXPECT_EQ(s.percorso, stato().percorso);
    }
}

// ---- memo_rallentamento ----

Cella cella_rallentamento(uint8_t tipo, int16_t p1, int16_t p2, int16_t p3) {
    Cella c;
    c.tipo = tipo;
    c.par1 = p1;
    c.par2 = p2;
    c.par3 = p3;
    return c;
}

TEST(MemoRallentamento, FullSlowdownWithAndWithoutDv) {
    // A nonzero d_v goes into par2 of the warning, start and end cells, but the pre-warning cells
    // get their own number 1 to 4 there instead. The warning cell never takes f_tt, so its par3
    // stays 0.
    for (int16_t d_v : {0, 5}) {
        Stato s = stato();
        memo_rallentamento(s, 10000, 60, 1000, 1, 1, d_v);
        EXPECT_EQ(s.codice_errore, 0);
        std::vector<Cella> atteso = stato().percorso;
        atteso[177] = cella_rallentamento(tipo_avviso_rallentamento, 60, d_v, 0);
        atteso[201] = cella_rallentamento(tipo_inizio_rallentamento, 60, d_v, 1);
        atteso[221] = cella_rallentamento(tipo_fine_rallentamento, 60, d_v, 1);
        for (int16_t i = 0; i < 4; ++i)
            atteso[static_cast<size_t>(176 - i)] =
                cella_rallentamento(tipo_preavviso_rallentamento, i + 1, d_v ? i + 1 : 0, 0);
        EXPECT_EQ(s.percorso, atteso) << "d_v " << d_v;
    }
}

TEST(MemoRallentamento, ZeroDvKeepsTheCellsPar2) {
    Stato s = stato();
    // The five cells are the farthest and nearest pre-warning cells, the warning, the start and
    // the end. A d_v of 0 skips the write to par2 and does not store a zero.
    for (size_t i : {173, 176, 177, 201, 221}) s.percorso[i].par2 = 9;
    memo_rallentamento(s, 10000, 60, 1000, 1, 1, 0);
    for (size_t i : {173, 176, 177, 201, 221}) EXPECT_EQ(s.percorso[i].par2, 9) << "cell " << i;
}

TEST(MemoRallentamento, WarningAndPreWarningCellsNearTheStart) {
    struct Caso {
        int32_t x;
        std::vector<size_t> avviso, preavviso;  // preavviso nearest first
    };
    // At 1500 there is no warning cell, and that also switches f_ta off, so no pre-warning cells
    // follow although the call asks for them. At 1550 the warning is cell 31 - 23 = 8 and the
    // nearest pre-warning cell is 31 - 24 = 7.
    const Caso casi[] = {
        {1500, {}, {}},
        {1550, {8}, {7, 6, 5, 4}},
        {1525, {8}, {6, 5, 4, 3}},  // round(7.5) = 8, anchor round(6.5) = 6: cell 7 untouched
    };
    for (const Caso& c : casi) {
        Stato s = stato();
        memo_rallentamento(s, c.x, 60, 1000, 1, 1, 0);
        EXPECT_EQ(s.codice_errore, 0);
        std::set<size_t> toccate;
        for (size_t w : c.avviso) {
            EXPECT_EQ(s.percorso[w].tipo, tipo_avviso_rallentamento) << c.x;
            toccate.insert(w);
        }
        for (size_t i = 0; i < c.preavviso.size(); ++i) {
            EXPECT_EQ(s.percorso[c.preavviso[i]].tipo, tipo_preavviso_rallentamento) << c.x;
            EXPECT_EQ(s.percorso[c.preavviso[i]].par1, static_cast<int16_t>(i + 1)) << c.x;
            toccate.insert(c.preavviso[i]);
        }
        const size_t inizio = static_cast<size_t>(arrotonda(c.x / 50.0 + 1));
        const size_t fine = static_cast<size_t>(arrotonda((c.x + 1000) / 50.0 + 1));
        EXPECT_EQ(s.percorso[inizio].tipo, tipo_inizio_rallentamento);
        EXPECT_EQ(s.percorso[fine].tipo, tipo_fine_rallentamento);
        // The start and end cells were checked above; the cells left out of this set must still be
        // empty.
        toccate.insert({inizio, fine});
        for (size_t i = 0; i < s.percorso.size(); ++i)
            if (!toccate.count(i)) {
                EXPECT_EQ(s.percorso[i], Cella{}) << c.x << " cell " << i;
            }
    }
}

TEST(MemoRallentamento, EndCellRoundedOnItsOwnExpression) {
    Stato s = stato();
    // With the other rounding the end would fall on the start cell 201, and the whole slowdown
    // would be refused.
    memo_rallentamento(s, 10000, 60, 25, 0, 0, 0);  // round(201.5) = 202, not round(200.5) + 1 = 201
    EXPECT_EQ(s.codice_errore, 0);
    EXPECT_EQ(s.percorso[201].tipo, tipo_inizio_rallentamento);
    EXPECT_EQ(s.percorso[202].tipo, tipo_fine_rallentamento);
    EXPECT_EQ(s.percorso[177].tipo, tipo_avviso_rallentamento);
    EXPECT_EQ(s.percorso[176].tipo, tipo_libero);  // f_ta 0: no pre-warning cells
}

TEST(MemoRallentamento, ValuesKeepTheirLow16Bits) {
    Stato s = stato();
    // 65596 - 65536 = 60 and 65541 - 65536 = 5, while -1 stays -1 in 16 bits.
    memo_rallentamento(s, 10000, 65536 + 60, 1000, -1, 0, 65541);
    EXPECT_EQ(s.percorso[201], cella_rallentamento(tipo_inizio_rallentamento, 60, 5, -1));
    EXPECT_EQ(s.percorso[177], cella_rallentamento(tipo_avviso_rallentamento, 60, 5, 0));
}

// ---- refusals of every procedure ----

TEST(Piazzamento, OccupiedCellsGiveTheirStatusCodes) {
    using Chiamata = std::function<void(Stato&)>;
    const Chiamata rallentamento = [](Stato& s) { memo_rallentamento(s, 10000, 60, 1000, 1, 1, 5); };
    struct Caso {
        std::string nome;
        size_t cella;
        Chiamata chiamata;
        int32_t codice;
    };
    const Caso casi[] = {
        {"signal", 23, [](Stato& s) { memo_segnale(s, 1100, 2, 3, 0, 0, 0, 0, 0, 0, 0, 0); },
         codice_segnale_occupato},
        {"warning", 177, rallentamento, codice_avviso_occupato},
        {"start", 201, rallentamento, codice_inizio_rallentamento_occupato},
        {"end", 221, rallentamento, codice_fine_rallentamento_occupato},
        {"indicator", 41, [](Stato& s) { memo_indicatori_v_max(s, 2000, 75, 90, 90, 0, 0, 0, 0, 0); },
         codice_indicatore_occupato},
    };
    for (const Caso& c : casi) {
        // Four kinds that are neither empty nor a mountain marker, so none of them counts as free.
        for (uint8_t tipo : {tipo_segnale, tipo_fine_stazione, tipo_codice_nullo, tipo_cartello}) {
            Stato s = stato();
            s.percorso[c.cella] = occupata(tipo);
            const std::vector<Cella> prima = s.percorso;
            c.chiamata(s);
            EXPECT_EQ(s.codice_errore, c.codice) << c.nome << " kind " << int(tipo);
            EXPECT_EQ(s.posizione_errore, 777) << c.nome;
            // The warning, start and end cells are all tested before the first write, so even an
            // occupied end leaves the warning and start cells as they were.
            EXPECT_EQ(s.percorso, prima) << c.nome << ": nothing may be written";
        }
    }
}

TEST(MemoRallentamento, OccupiedPreWarningCellGives20AfterTheMainCells) {
    // The nearest and the farthest of the four pre-warning cells. All four are tested before any
    // is written, so a block on the last one still leaves the others empty. The warning, start and
    // end cells were written before these tests and stay.
    for (size_t bloccata : {176, 173}) {
        Stato s = stato();
        s.percorso[bloccata] = occupata();
        memo_rallentamento(s, 10000, 60, 1000, 1, 1, 0);
        EXPECT_EQ(s.codice_errore, codice_preavviso_occupato);
        EXPECT_EQ(s.percorso[177].tipo, tipo_avviso_rallentamento);
        EXPECT_EQ(s.percorso[201].tipo, tipo_inizio_rallentamento);
        EXPECT_EQ(s.percorso[221].tipo, tipo_fine_rallentamento);
        for (size_t i = 173; i <= 176; ++i)
            if (i != bloccata) {
                EXPECT_EQ(s.percorso[i], Cella{}) << "cell " << i;
            }
    }
}

TEST(MemoRallentamento, MountainMarkersDoNotBlock) {
    Stato s = stato();
    for (size_t i : {173, 176, 177, 201, 221}) s.percorso[i].tipo = tipo_marcatore_montagna;
    memo_rallentamento(s, 10000, 60, 1000, 1, 1, 0);
    EXPECT_EQ(s.codice_errore, 0);
    EXPECT_EQ(s.percorso[173].tipo, tipo_preavviso_rallentamento);
    EXPECT_EQ(s.percorso[221].tipo, tipo_fine_rallentamento);
}

TEST(MemoRallentamento, EndNotAfterStartGives19WithNothingWritten) {
    struct Caso {
        int32_t x, l;
    };
    // End on the start cell (l 0 and l 20), before it, and before cell 0.
    for (const Caso& c : {Caso{10000, 0}, Caso{10000, 20}, Caso{10000, -1000}, Caso{100, -2000}}) {
        Stato s = stato();
        memo_rallentamento(s, c.x, 60, c.l, 1, 1, 5);
        EXPECT_EQ(s.codice_errore, codice_fine_rallentamento_occupato) << c.x << " " << c.l;
        EXPECT_EQ(s.percorso, stato().percorso) << c.x << " " << c.l;
    }
    // The earlier tests still come first.
    Stato s = stato();
    // The length of 0 would be refused too, but the warning cell is tested before the end.
    s.percorso[177] = occupata();
    memo_rallentamento(s, 10000, 60, 0, 1, 1, 5);
    EXPECT_EQ(s.codice_errore, codice_avviso_occupato);
}

TEST(MemoRallentamento, TestedCellOutsideTheTrackFailsWithNothingWritten) {
    struct Caso {
        int32_t celle, x, l;
    };
    // A 32-bit wrap of 50000 + INT32_MAX would put the end before the start and give a refusal
    // instead of the exception expected here. In the last case the warning cell fails first,
    // before the start cell 201 is looked at.
    const Caso casi[] = {
        {1161, 50000, 10000},       // end cell 1201
        {1161, 50000, INT32_MAX},   // x + l taken without a 32-bit wrap: far beyond
        {1161, -100, 1000},         // start cell -1
        {100, 10000, 1000},         // warning cell 177 of 0..99
    };
    for (const Caso& c : casi) {
        Stato s = stato(c.celle);
        EXPECT_THROW(memo_rallentamento(s, c.x, 60, c.l, 1, 1, 5), GuastoLettura) << c.x << " " << c.l;
        EXPECT_EQ(s.percorso, stato(c.celle).percorso);
        EXPECT_EQ(s.codice_errore, 0);
    }
}

}  // namespace
}  // namespace scenario
