// The card and the order of an author's train, line by line.
#include <gtest/gtest.h>

#include "documents/documenti_treno.h"
#include "documents/treno_di_prova.h"
#include "platform/testo.h"

namespace scenario {
namespace {

using prova::testo;

// A timetable row with every box empty. The form prints one above the rows it fills and pads with
// the same row below them.
const std::string vuota_orario =
    " |     |     |          |     |                            |                |     |";
const std::string vuota_ordine =
    " |   |                            |            |          |         |            |";

// A 10 km line counted down from 10+000, and a train with three stations (one with a
// time to the second, one without a time), three limits (62 km/h held as 60) and two
// contiguous slowdowns, the second reaching into a station's zone.
TrenoCompilato piccolo() {
    // The third value 1 makes the stretch count down, so a position p shows as 10000 - p: the
    // limit at 3000 m is printed as 7+000 and the station at 500 m as 9+500.
    const std::string linea = testo({
        "[generale]",
        "lunghezza percorso, 10000",
        "progressiva chilometrica uno, 0, 10000, 1",
        "[fine]",
    });
    // The first slowdown ends at 2000 + 400 = 2400 m, 50 m before the second begins. The second
    // ends at 2450 + 2500 = 4950 m, past 4850 m, where the zone of VALLE begins (5000 less half of
    // its 300 m). The limit of 62 is held in fifths: 12.4 rounds to 12, which gives 60. The time
    // 0,0,0 of MONTE stands for no time.
    const std::string treno = testo({
        "[generale]",
        "percentuale massa frenata, 75",
        "velocita, 0, 60",
        "velocita, 3000, 40",
        "velocita, 7000, 62",
        "stazione, 500, 12, 200, 0,0,0, 1,1,0, 4,1,1, 90, 8,0,0, PIANO",
        "stazione, 5000, 12, 300, 0,0,0, 1,1,0, 4,1,1, 90, 8,10,30, VALLE",
        "stazione, 9000, 12, 200, 0,0,0, 1,1,0, 4,1,1, 90, 0,0,0, MONTE",
        "rallentamento, 2000, 30, 400, 1, 0, 0",
        "rallentamento, 2450, 50, 2500, 0, 0, 0",
        "[fine]",
    });
    // The card prints the train's name in capitals, while the order keeps it as passed here.
    return prova::leggi_treno("Valle", "Regionale", linea, treno);
}

TEST(DocumentiTreno, TheCardOfASmallTrainLineByLine) {
    const auto r = righe_scheda_treno(piccolo());
    ASSERT_EQ(r.size(), 50u) << "one form of 49 lines and the end marker";
    EXPECT_EQ(r.back(), fine_del_file);
    struct Riga {
        size_t n;
        std::string testo;
    };
    const Riga attese[] = {
        {0, ""},
        {1, ""},
        {2, "  ___________________                                               ______________"},
        {3, " |                   |                    SCHEDA                   |              |"},
        {4, " |   TRENO REGIONALE |                 da: PIANO                   |              |"},
        {5, " |___________________|                    a: MONTE                 |     75 %     |"},
        {6, "                                                                   |______________|"},
        {7, "  ___________________                ___________________"},
        {8, " |  CLASSIFICAZIONE  |              |  MASSA BLOCCATA   |       "},
        {9, " |                   |              |                   |"},
        {10, " |___________________|              |___________________|"},
        {11, ""},
        {16, vuota_orario},
        {17, " | 60  |     |  10+000  |     |                            |                |     |"},
        {18, " |     |     |   9+500  |     |  PIANO                     |     08.00      |     |"},
        {19, " | 40  |     |   7+000  |     |                            |                |     |"},
        {20, " |     |     |   5+000  |     |  VALLE                     |     08.10.30   |     |"},
        {21, " | 60  |     |   3+000  |     |                            |                |     |"},
        {22, " |     |     |   1+000  |     |  MONTE                     |                |     |"},
        {23, vuota_orario},
        {46, vuota_orario},
        {47, " |_____|_____|__________|_____|____________________________|________________|_____|"},
        {48, ""},
    };
    for (const Riga& a : attese) EXPECT_EQ(r[a.n], a.testo) << "line " << a.n;
    // From the timetable's head to its foot every line has one width in bytes, so a value that
    // pushed a "|" out of place would fail here even on a line not listed above.
    for (size_t i = 13; i < 48; ++i) EXPECT_EQ(r[i].size(), 83u) << "line " << i;
}

// The order finds the stations on either side of each slowdown and works out its letters: A from
// the record's whole-train flag, B from a station zone it reaches, D from a neighbour close enough
// to count as contiguous. Both rows carry D, since each adjoins the other.
TEST(DocumentiTreno, TheOrderOfASmallTrainLineByLine) {
    const auto r = righe_rallentamenti_treno(piccolo());
    ASSERT_EQ(r.size(), 46u) << "one form of 45 lines and the end marker";
    struct Riga {
        size_t n;
        std::string testo;
    };
    const Riga attese[] = {
        {4, "  Linea  Valle"},
        {5,
         "  Si ordina al macchinista del treno Regionale di effettuare i seguenti rallentamenti"},
        {11, vuota_ordine},
        // Between PIANO and VALLE, to be kept with the whole train, contiguous with the next.
        {12, " |  1|  PIANO - VALLE             |    8+000   |    30    |     400 |  A D       |"},
        // It reaches into the zone of VALLE (4850 to 5150 m) and follows the first 50 m on.
        {13, " |  2|  PIANO - VALLE             |    7+550   |    50    |    2500 |  B D       |"},
        {14, vuota_ordine},
        {36, vuota_ordine},
        {37, " |___|____________________________|____________|__________|_________|____________|"},
        {39, "              Prescrizioni specifiche"},
        {44, "     i giorni esclusi i seguenti:........."},
    };
    for (const Riga& a : attese) EXPECT_EQ(r[a.n], a.testo) << "line " << a.n;
    for (size_t i = 7; i <= 37; ++i) EXPECT_EQ(r[i].size(), 82u) << "line " << i;
}

// Stations every kilometre on a line without progressive records: no progressive is
// shown, since none is given.
TrenoCompilato con_stazioni(int n) {
    // Entries 81 to 83 stay zero, which makes them unused stretches, so the progressive box is
    // blank. The stations fill entries from 1 up, so n must stay well below 81 or they would
    // overwrite those stretches.
    TrenoCompilato t;
    for (int i = 1; i <= n; ++i) {
        Voce& v = t.voci[static_cast<size_t>(i)];
        v.tipo_stazione = 12;
        v.progressiva = 1000 * i;
        v.nome = "S" + std::to_string(i);
    }
    t.letture.stazioni = n;
    return t;
}

// The counts sit around the 30 rows of one form: 30 fills it exactly and must not open an empty
// second form, 31 puts a single row on the second, and 35 puts five there.
TEST(DocumentiTreno, AFullTimetableGoesOnOnASecondFormWithTheSameHead) {
    for (const int n : {30, 31, 35}) {
        SCOPED_TRACE(std::to_string(n) + " stations");
        const auto r = righe_scheda_treno(con_stazioni(n));
        const size_t moduli = n > 30 ? 2 : 1;
        ASSERT_EQ(r.size(), 49 * moduli + 1);
        EXPECT_EQ(
            r[4],
            " |   TRENO           |                 da: S1                      |              |");
        // The last station is named in the head of the first form too, even when its own row is on
        // the second.
        EXPECT_EQ(r[5].substr(0, 48),
                  " |___________________|                    a: S" + std::to_string(n));
        EXPECT_EQ(
            r[17],
            " |     |     |          |     |  S1                        |                |     |");
        EXPECT_EQ(r[46].substr(30, 6), "|  S30");
        if (moduli == 1) continue;
        for (size_t i = 0; i < 17; ++i) EXPECT_EQ(r[49 + i], r[i]) << "line " << i;
        EXPECT_EQ(r[49 + 17].substr(30, 6), "|  S31");
        EXPECT_EQ(r[49 + 17 + static_cast<size_t>(n) - 31].substr(30, 6),
                  "|  S" + std::to_string(n));
        EXPECT_EQ(r[49 + 17 + static_cast<size_t>(n) - 30], vuota_orario);
        EXPECT_EQ(r[49 + 48], "");
    }
}

TEST(DocumentiTreno, ManySlowdownsGoOnOnASecondFormCountingOn) {
    TrenoCompilato t = con_stazioni(0);
    // The records go in from 52000 m down to 2000 m, against the route order that the form numbers
    // them by.
    for (int i = 0; i < 26; ++i) t.letture.rallentamenti.push_back({2000 * (26 - i), 30, 100});
    const auto r = righe_rallentamenti_treno(t);
    ASSERT_EQ(r.size(), 2 * 45 + 1u);
    EXPECT_EQ(r[12].substr(0, 6), " |  1|") << "in route order";
    EXPECT_EQ(r[36].substr(0, 6), " | 25|");
    for (size_t i = 0; i < 12; ++i) EXPECT_EQ(r[45 + i], r[i]) << "line " << i;
    EXPECT_EQ(r[45 + 12].substr(0, 6), " | 26|");
    EXPECT_EQ(r[45 + 13], vuota_ordine);
    // None at all: the one row "NESSUN RALLENTAMENTO".
    const auto nessuno = righe_rallentamenti_treno(con_stazioni(0));
    ASSERT_EQ(nessuno.size(), 46u);
    EXPECT_EQ(nessuno[12],
              " |   |  NESSUN RALLENTAMENTO      |            |          |         |            |");
}

TEST(DocumentiTreno, OnlyAChangeOfTheHeldLimitGetsARowOnTheStationsRowAtItsPosition) {
    TrenoCompilato t = con_stazioni(2);
    // The limit at 1000 m falls exactly on S1 and shares its row. Held in fifths, 52 is 10.4 and
    // 48 is 9.6, and both round to 10, that is 50.
    t.letture.limiti = {{0, 0}, {1000, 50}, {1500, 52}, {1800, 48}, {2500, 0}};
    const auto r = righe_scheda_treno(t);
    // 0 is the limit before any record, 52 and 48 are both held as 50: no change.
    EXPECT_EQ(
        r[17],
        " | 50  |     |          |     |  S1                        |                |     |");
    EXPECT_EQ(
        r[18],
        " |     |     |          |     |  S2                        |                |     |");
    // A held limit of 0 is printed as a value when it follows 50, and it takes its own row because
    // no station stands at 2500 m.
    EXPECT_EQ(
        r[19],
        " | 0   |     |          |     |                            |                |     |");
    EXPECT_EQ(r[20], vuota_orario);
}

// Each box cuts at its own width: the same station name keeps 24 characters in the head and 26 in
// the timetable, and the train's name keeps 10.
TEST(DocumentiTreno, AValueTooLongForItsBoxIsCutThereAndNothingMoves) {
    TrenoCompilato t = con_stazioni(2);
    t.voci[1].nome = "STAZIONE DAL NOME DAVVERO TROPPO LUNGO";
    t.voci[2].nome = "citt\xE0";  // Windows-1252 bytes, as the entry table holds them
    t.voci[voce_ripetizione].nome = "espresso citt\xE0 lunga";
    t.voci[voce_treno_percorso].inizio_zona = 100;
    const auto r = righe_scheda_treno(t);
    EXPECT_EQ(
        r[4],
        " |   TRENO ESPRESSO C|                 da: STAZIONE DAL NOME DAVVER|              |");
    EXPECT_EQ(
        r[5],
        " |___________________|                    a: citt\xE0                 |    100 %     |");
    EXPECT_EQ(
        r[17],
        " |     |     |          |     |  STAZIONE DAL NOME DAVVERO |                |     |");
    EXPECT_EQ(r[18].substr(30, 9), "|  citt\xE0 ");
    // The longer name above is cut before its accented letter, so a short one is needed to see E0
    // become C0. Station names are not put in capitals.
    t.voci[voce_ripetizione].nome = "citt\xE0";
    EXPECT_EQ(righe_scheda_treno(t)[4].substr(0, 22), " |   TRENO CITT\xC0     |");
}

}  // namespace
}  // namespace scenario
