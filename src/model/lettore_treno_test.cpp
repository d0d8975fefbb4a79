// The train half of memorizza_dati, read after a small line description (cells 0..340).
#include <array>
#include <string>
#include <vector>

#include "model/lettore_test_comune.h"

namespace scenario::prova {
namespace {

using Righe = std::vector<std::string>;
// Put into posizione_errore before each reading, so a status that sets no position can be told
// apart from one that sets 0.
constexpr int32_t posizione_intatta = 4242;

std::string n(int64_t v) {
    return std::to_string(v);
}

// Members follow the order of the record, and the defaults let a case name only the values it is
// about.
struct Stazione {
    int64_t p;
    int tipo;
    int64_t lunghezza;
    int dato_b = 0;
    int dato_c = 0;
    int64_t ore = 0, minuti = 0, secondi = 0;
    std::string nome = "STAZIONE";
};

// The values the cases do not vary are fixed and distinct, 1 for dato_a and 2 to 8 for dato_d to
// dato_l, so two fields stored in swapped order show up.
std::string stazione(const Stazione& st) {
    return "stazione, " + n(st.p) + ", " + n(st.tipo) + ", " + n(st.lunghezza) + ", 1, " +
           n(st.dato_b) + ", " + n(st.dato_c) + ", 2, 3, 4, 5, 6, 7, 8, " + n(st.ore) + ", " +
           n(st.minuti) + ", " + n(st.secondi) + ", " + st.nome;
}

class Treno : public CartellaDescrizioni {
protected:
    // The base class resets the state first, then the position is set. rinnova() calls this
    // override through the virtual SetUp, so each case of a table starts from 4242 again.
    void SetUp() override {
        CartellaDescrizioni::SetUp();
        s.posizione_errore = posizione_intatta;
    }
    void leggi_treno(const Righe& record, const Righe& caratteristiche = {}) {
        leggi(linea_con(caratteristiche), treno_con(record));
    }
};

TEST_F(Treno, HeaderValues) {
    // Keys are accepted in upper, lower or mixed case, and the clock values are separated by
    // blanks alone, without commas.
    leggi_treno({"NUMERO VETTURE, 15", "percentuale massa frenata, 80", "Sabbia, 150",
                 "orologio,    15              59            30 "});
    EXPECT_EQ(s.codice_errore, 0);
    EXPECT_EQ(s.voci[84].inizio_zona, 80);
    EXPECT_EQ(s.voci[84].progressiva, 15);
    EXPECT_EQ(s.voci[86].dato_d, 150);
    EXPECT_EQ(s.voci[86].dato_g, 15);
    EXPECT_EQ(s.voci[86].dato_h, 59);
    EXPECT_EQ(s.voci[86].dato_i, 30);
    // No record gives this name; it is the nome_treno set by the fixture.
    EXPECT_EQ(s.voci[86].nome, "Treno");
}

// With two dashed keys both are skipped and "-sabbia-" is used as the key although it holds
// hyphens. With three, the last dashed key becomes a record that no rule takes, and "-sabbia-" is
// then skipped as hyphenated, so its 150 is never stored.
TEST_F(Treno, TwoHyphenatedFieldsArePassedOver) {
    for (int trattini : {2, 3}) {
        rinnova();
        // Parentheses matter: this builds a vector of `trattini` equal strings, not a list of two
        // elements.
        Righe record(static_cast<size_t>(trattini), "-----");
        record.push_back("-sabbia-, 150");
        leggi_treno(record);
        EXPECT_EQ(s.voci[86].dato_d, trattini == 2 ? 150 : 0) << trattini;
    }
}

// ---- statuses that stop the reader: file deleted, no tails ----

TEST_F(Treno, StatusesThatStopReading) {
    struct Caso {
        const char* nome;
        Righe record;  // after "velocita, 0, 30" on line 2
        int32_t codice;
        int32_t posizione;
        int32_t riga;
    };
    // Takes cell 23, and so does a signal at 1110, which makes the pair collide.
    const std::string segnale_1100 = "segnale, 1100, 2, 3, 0, 0, 0, 0, 0, 0, 0, 0";
    // For the slowdown at 10000, signals at 8800, 10000 and 11000 occupy cells 177, 201 and 221,
    // its warning, start and end. The two station zones 300 m apart are 900..1100 and 1400..1600.
    const std::vector<Caso> casi = {
        {"station off the grid", {stazione({275, 23, 500})}, 8, 275, 3},
        {"station length not a multiple of 100", {stazione({250, 23, 550})}, 9, 250, 3},
        {"station zone ending at 100 m", {stazione({50, 12, 100})}, 24, posizione_intatta, 3},
        {"zones 300 m apart", {stazione({1000, 30, 200}), stazione({1500, 30, 200})}, 22, 1500, 4},
        {"code record on an occupied cell",
         {"abbattimento, 1000, 5", "abbattimento, 1025, 0"},
         7,
         1025,
         4},
        {"two signals in one cell",
         {segnale_1100, "segnale, 1110, 1, 4, 0, 0, 0, 0, 0, 0, 0, 0"},
         16,
         1110,
         4},
        {"slowdown warning cell taken",
         {"segnale, 8800, 1, 4, 0, 0, 0, 0, 0, 0, 0, 0", "rallentamento, 10000, 60, 1000, 1, 1, 0"},
         17,
         10000,
         4},
        {"slowdown start cell taken",
         {"segnale, 10000, 1, 4, 0, 0, 0, 0, 0, 0, 0, 0",
          "rallentamento, 10000, 60, 1000, 1, 1, 0"},
         18,
         10000,
         4},
        {"slowdown end cell taken",
         {"segnale, 11000, 1, 4, 0, 0, 0, 0, 0, 0, 0, 0",
          "rallentamento, 10000, 60, 1000, 1, 1, 0"},
         19,
         10000,
         4},
        {"slowdown pre-warning cell taken",
         {"segnale, 8700, 1, 4, 0, 0, 0, 0, 0, 0, 0, 0", "rallentamento, 10000, 60, 1000, 1, 1, 0"},
         20,
         10000,
         4},
    };
    for (const auto& c : casi) {
        rinnova();
        // Gives the tail something to write: had it run, cell 0 would hold 6 instead of 0.
        Righe record{"velocita, 0, 30"};
        record.insert(record.end(), c.record.begin(), c.record.end());
        // Comes after the failing record, so a stored 15 would show that reading went on.
        record.push_back("numero vetture, 15");
        leggi_treno(record);
        EXPECT_EQ(s.codice_errore, c.codice) << c.nome;
        EXPECT_EQ(s.posizione_errore, c.posizione) << c.nome;
        EXPECT_EQ(s.sorgente_errore, in_treno(c.riga)) << c.nome;
        EXPECT_FALSE(treno_presente()) << c.nome;
        EXPECT_EQ(s.voci[84].progressiva, 0) << c.nome;  // nothing after the record is read
        // Needs this-> because the loop variable c hides the fixture's accessor of the same name.
        EXPECT_EQ(this->c(0).vel_limite, 0) << c.nome;   // and no tail is written
    }
}

// The first zone ends at 1100 and the second starts at 1400, so the second station stops reading,
// but only after its cells have been written.
TEST_F(Treno, StationCellsAreMarkedBeforeTheSpacingStop) {
    leggi_treno({stazione({1000, 30, 200}), stazione({1500, 12, 200})});
    EXPECT_EQ(s.codice_errore, 22);
    EXPECT_EQ(c(31).tipo, tipo_fine_stazione);  // zone 1400..1600
    // The number of the station being read, which is raised only after the spacing check.
    EXPECT_EQ(c(31).par1, 2);
    EXPECT_EQ(c(30).par6, 81);
}

// The zones are 900..1100 and 1450..1650; a gap equal to the minimum is not an error.
TEST_F(Treno, ZonesExactly350mApartAreAccepted) {
    leggi_treno({stazione({1000, 30, 200}), stazione({1550, 30, 200})});
    EXPECT_EQ(s.codice_errore, 0);
    EXPECT_EQ(s.voci[2].inizio_zona - s.voci[1].fine_zona, 350);
}

// ---- failures ----

TEST_F(Treno, FailuresEndInStatus25) {
    struct Caso {
        const char* nome;
        std::string treno;
        int32_t riga;  // 0: not inside a record
    };
    const std::vector<Caso> casi = {
        {"value too large for a 16-bit field", testo(treno_con({"sabbia, 40000"})), 2},
        {"negative value for an 8-bit field", testo(treno_con({stazione({250, -1, 500})})), 2},
        {"read past the end inside a record", testo({"[generale]", "stazione, 250, 23"}) + "[fine]",
         2},
        {"station time beyond 32 bits",
         testo(treno_con({stazione({250, 23, 500, 0, 0, 600000, 0, 0})})), 2},
        {"zone beyond 32 bits", testo(treno_con({stazione({-2147483000, 7, 1000000000})})), 2},
        {"speed whose fifth leaves the byte, in a record",
         testo(treno_con({"velocita, 0, -3", "velocita, 500, 30"})), 3},
        {"speed whose fifth leaves the byte, in the tail", testo(treno_con({"velocita, 0, 1280"})),
         0},
        {"code cell before cell 0", testo(treno_con({"abbattimento, -100, 1"})), 2},
    };
    for (const auto& c : casi) {
        rinnova();
        // The cases hold raw bytes, since one of them must end without a final line break.
        leggi_byte(testo(linea_con({})), c.treno);
        EXPECT_EQ(s.codice_errore, 25) << c.nome;
        // A failure with status 25 sets no position.
        EXPECT_EQ(s.posizione_errore, posizione_intatta) << c.nome;
        EXPECT_EQ(s.sorgente_errore, c.riga == 0 ? SorgenteErrore{} : in_treno(c.riga)) << c.nome;
        // Both descriptions count as consumed, even though only the train one failed.
        EXPECT_FALSE(linea_presente()) << c.nome;
        EXPECT_FALSE(treno_presente()) << c.nome;
    }
}

// The fixture starts with no train description, and only the line one is given here.
TEST_F(Treno, MissingTrainDescriptionIs25) {
    dai_linea(testo(linea_con({})));
    leggi_descrizioni();
    EXPECT_EQ(s.codice_errore, 25);
    EXPECT_EQ(s.sorgente_errore, SorgenteErrore{});
    EXPECT_FALSE(linea_presente());
    // The line half has run to its end before the train is missed, so its cells are there.
    EXPECT_EQ(s.numero_celle(), 340);
}

// A description that could not be read whole (a folder, say) is a failure of the
// reader, never an empty file.
TEST_F(Treno, ATrainDescriptionThatCouldNotBeReadIs25) {
    dai_linea(testo(linea_con({})));
    // Marked as existing while its content stays empty, which is how an unreadable description
    // reaches the reader.
    d.treno.esiste = true;
    leggi_descrizioni();
    EXPECT_EQ(s.codice_errore, 25);
    EXPECT_FALSE(linea_presente());
}

// The fifth of 1277 is rounded down to the largest byte value; compare 1280, which fails.
TEST_F(Treno, SpeedJustFittingTheByte) {
    leggi_treno({"velocita, 0, 1277"});  // 255.4
    EXPECT_EQ(s.codice_errore, 0);
    EXPECT_EQ(c(0).vel_limite, 255);
}

// ---- fills ----

// (first cell, last cell, value) runs of a cell field
template <class Campo>
void attendi(const Stato& s, Campo campo, const std::vector<std::array<int, 3>>& tratti) {
    // Checks just the listed cells, so a case has to name the zero cells at the end as well if it
    // wants them checked.
    for (const auto& [da, a, v] : tratti)
        for (int i = da; i <= a; ++i)
            ASSERT_EQ(s.percorso[static_cast<size_t>(i)].*campo, v) << "cell " << i;
}

TEST_F(Treno, SpeedAndAdhesionFillsAndTails) {
    // 2000 and 2010 are both index 40: the second still writes one cell with the first's speed.
    leggi_treno({"velocita, 0, 30", "velocita, 2000, 75", "VELOCITA, 2010, 50", "aderenza, 0, 100",
                 "aderenza, 1000, 300"});
    EXPECT_EQ(s.codice_errore, 0);
    // The record at 2000 fills 0..39 with 30 / 5 = 6, the one at 2010 writes cell 40 with 75 / 5 =
    // 15, and the tail goes on with 50 / 5 = 10. The tail stops before cell 340 - 2 = 338, so the
    // last three cells stay 0.
    attendi(s, &Cella::vel_limite, {{0, 39, 6}, {40, 40, 15}, {41, 337, 10}, {338, 340, 0}});
    attendi(s, &Cella::aderenza, {{0, 19, 100}, {20, 337, 44}, {338, 340, 0}});  // 300: low 8 bits
}

TEST_F(Treno, PreviousSpeedAndAdhesionStartAt0) {
    // the line's last indicator record carries a speed of 75 and a 7 in fifth place
    leggi_treno({"velocita, 500, 50", "aderenza, 500, 90"},
                {"indicatori_vmax, 2000, 75, 90, 90, 7, , , , 0"});
    EXPECT_EQ(s.codice_errore, 0);
    // Had the run started from the line's speed of 75, cells 0..9 would hold 15.
    attendi(s, &Cella::vel_limite, {{0, 9, 0}, {10, 337, 10}});
    // In the same way, the 7 of the indicator record must not appear here.
    attendi(s, &Cella::aderenza, {{0, 9, 0}, {10, 337, 90}});
}

// 16900 / 50 = 338. The first record there fills 0..337 with the value before it, the second
// writes only cell 338 and the third only 339. That leaves the cursor at 340, where the tail
// writes the last value, 60 / 5 = 12.
TEST_F(Treno, RecordFillsNeverWriteTheLastCellTheTailsDo) {
    // The records leave the run index at 340, the last cell; the tail still writes it.
    leggi_treno({"velocita, 0, 30", "velocita, 16900, 40", "velocita, 16900, 50",
                 "velocita, 16900, 60", "aderenza, 0, 1", "aderenza, 16900, 2",
                 "aderenza, 16900, 3", "aderenza, 16900, 4"});
    EXPECT_EQ(s.codice_errore, 0);
    attendi(s, &Cella::vel_limite, {{0, 337, 6}, {338, 338, 8}, {339, 339, 10}, {340, 340, 12}});
    attendi(s, &Cella::aderenza, {{0, 337, 1}, {338, 338, 2}, {339, 339, 3}, {340, 340, 4}});
}

// 16900 is the last position accepted on these cells, 16901 the first refused.
TEST_F(Treno, PositionBeyondTheCellsIs15ThenEndOfReading) {
    leggi_treno(
        {"velocita, 0, 30", "aderenza, 0, 100", "aderenza, 16901, 50", "numero vetture, 15"});
    EXPECT_EQ(s.codice_errore, 15);
    EXPECT_EQ(s.posizione_errore, 16901);
    EXPECT_EQ(s.sorgente_errore, in_treno(4));
    // The record after the refused one is not read.
    EXPECT_EQ(s.voci[84].progressiva, 0);
    EXPECT_FALSE(treno_presente());
    // Unlike the stopping statuses, 15 still lets the tails run, so the speed set before it
    // reaches cell 337.
    attendi(s, &Cella::vel_limite, {{0, 337, 6}, {338, 340, 0}});
    // The refused record does not change the run: its 50 appears nowhere and the 100 goes on.
    attendi(s, &Cella::aderenza, {{0, 337, 100}, {338, 340, 0}});
}

TEST_F(Treno, StationPositionCheckLeaves800m) {
    // The profile ends at 17000, so 16200 is exactly 800 m before it and 16250 is too close.
    for (int64_t p : {16200, 16250}) {
        rinnova();
        leggi_treno({stazione({p, 30, 200})});
        EXPECT_EQ(s.codice_errore, p == 16200 ? 0 : 15) << p;
    }
    // Holds for the last case of the loop, the refused one.
    EXPECT_EQ(s.posizione_errore, 16250);
}

TEST_F(Treno, Status15FromTheLineStopsTheFirstSignal) {
    // The slope record lies beyond the line and leaves status 15, which does not keep the train
    // description from being read.
    leggi(linea_con({"pendenza, 16901, 0"}),
          treno_con({"numero vetture, 15", "segnale, 1100, 2, 3, 0, 0, 0, 0, 0, 0, 0, 0",
                     "sabbia, 150"}));
    EXPECT_EQ(s.codice_errore, 15);
    // The signal's own position replaces the 16901 of the slope record.
    EXPECT_EQ(s.posizione_errore, 1100);
    EXPECT_EQ(s.sorgente_errore, in_treno(3));
    // Plain values do not look at the status, so the record before the signal is stored and the
    // one after it, sabbia, is not.
    EXPECT_EQ(s.voci[84].progressiva, 15);
    EXPECT_EQ(c(23).tipo, tipo_segnale);  // placed, then taken as failed
    EXPECT_EQ(s.voci[86].dato_d, 0);
    EXPECT_FALSE(treno_presente());
}

TEST_F(Treno, ProgressiveOffTheGridReplaces15With2) {
    // 1525 leaves a remainder of 25 on the 50 m grid. The speed at 99999 gives status 15 first,
    // then the check at the end of reading puts 2 over it.
    leggi(linea_con({}, {"progressiva chilometrica uno, 0, 1525, 0"}),
          treno_con({"velocita, 99999, 5"}));
    EXPECT_EQ(s.codice_errore, 2);
    // The position is still the one of the speed record, though the status is no longer its own.
    EXPECT_EQ(s.posizione_errore, 99999);
    // The grid check names no record, so the source set with status 15 is cleared.
    EXPECT_EQ(s.sorgente_errore, SorgenteErrore{});
}

// The search for the block reads to the end of the input without finding it. The tails still run,
// but with the starting value 0.
TEST_F(Treno, WithoutGeneraleNothingIsStored) {
    leggi(linea_con({}), {"numero vetture, 15", "velocita, 0, 30", "velocita, 500, 50"});
    EXPECT_EQ(s.codice_errore, 0);
    EXPECT_EQ(s.voci[84].progressiva, 0);
    attendi(s, &Cella::vel_limite, {{0, 340, 0}});
    EXPECT_FALSE(treno_presente());
}

// ---- code cells, signals, slowdowns ----

TEST_F(Treno, CodeRecords) {
    // 1000 and 1150 fall on cells 20 and 23. The third code does not fit 16 bits: 70000 - 65536 =
    // 4464.
    leggi_treno({"abbattimento, 1000, 0", "abbattimento, 1150, 180", "abbattimento, 1275, 70000"});
    EXPECT_EQ(s.codice_errore, 0);
    EXPECT_EQ(c(20).tipo, tipo_codice_nullo);
    EXPECT_EQ(c(20).par1, 0);
    EXPECT_EQ(c(23).tipo, tipo_codice);
    EXPECT_EQ(c(23).par1, 180);
    EXPECT_EQ(c(26).tipo, tipo_codice);  // round(25.5) = 26
    EXPECT_EQ(c(26).par1, 4464);         // low 16 bits
}

// Signals and slowdowns are placed one cell further on than code points: a signal at 1100 goes to
// 1100 / 50 + 1 = 23, and the slowdown from 10000 to 11000 starts in 201 and ends in 221. A code
// point at 1150 would use that same cell 23.
TEST_F(Treno, SignalAndSlowdownGoToTheirPlacements) {
    leggi_treno({"segnale,    1100,   2, 3, 0,  0, 0,    0,  0,0,0, 0",
                 "rallentamento, 10000, 60, 1000, 1, 1, 5"});
    EXPECT_EQ(s.codice_errore, 0);
    EXPECT_EQ(c(23).tipo, tipo_segnale);
    EXPECT_EQ(c(23).par1, 30);
    EXPECT_EQ(c(23).par4, 6);
    EXPECT_EQ(c(15).par6, 64);
    EXPECT_EQ(c(177).tipo, tipo_avviso_rallentamento);
    EXPECT_EQ(c(201).tipo, tipo_inizio_rallentamento);
    EXPECT_EQ(c(201).par3, 1);
    EXPECT_EQ(c(221).tipo, tipo_fine_rallentamento);
    EXPECT_EQ(c(221).par2, 5);
    EXPECT_EQ(c(173).tipo, tipo_preavviso_rallentamento);
    EXPECT_EQ(c(173).par1, 4);
}

// ---- stations ----

TEST_F(Treno, StationZonesAndMarkers) {
    struct Caso {
        const char* nome;
        // The case must not be the first station, because that one always has dato_b and dato_c
        // cleared.
        Stazione st;  // the second station, after one of type 30 at 500
        int32_t inizio, fine;
        int dato_b, dato_c;
        int fine_cella;    // -1: none
        int marcatore_84;  // cell of marker 84, markers 81..83 follow upwards; -1: none
    };
    // Worked for the ordinary case: the zone is 5000 - 200 to 5000 + 200, the end cell 5200 / 50 -
    // 1 = 103, and markers 84 to 81 lie in cells 99 to 102. A dato_c of 1 moves the end by 50 m
    // and so all these cells by one. Below 600 m dato_b is cleared.
    const std::vector<Caso> casi = {
        {"ordinary", {5000, 12, 400, 1, 0}, 4800, 5200, 0, 0, 103, 99},
        {"ordinary with dato_c", {5000, 12, 400, 0, 1}, 4800, 5250, 0, 1, 104, 100},
        {"ordinary of 600 m keeps dato_b", {5000, 4, 600, 1, 0}, 4700, 5300, 1, 0, 105, 101},
        {"type 5", {5000, 5, 400, 0, 1}, 4600, 5150, 0, 0, 102, -1},
        {"type 8", {5000, 8, 400, 0, 1}, 4600, 5400, 0, 0, 107, 103},
        {"type 26", {5000, 26, 400, 0, 1}, 4800, 5250, 0, 1, -1, -1},
    };
    for (const auto& c : casi) {
        rinnova();
        // Type 30 writes neither markers nor an end cell, so whatever the cells hold comes from
        // the second station.
        leggi_treno({stazione({500, 30, 100}), stazione(c.st)});
        EXPECT_EQ(s.codice_errore, 0) << c.nome;
        const Voce& e = s.voci[2];
        EXPECT_EQ(e.inizio_zona, c.inizio) << c.nome;
        EXPECT_EQ(e.fine_zona, c.fine) << c.nome;
        EXPECT_EQ(e.dato_b, c.dato_b) << c.nome;
        EXPECT_EQ(e.dato_c, c.dato_c) << c.nome;
        // Goes through the whole line, so a marker or an end cell in a wrong place is found too.
        for (int i = 0; i <= 340; ++i) {
            const Cella& ce = this->c(i);
            EXPECT_EQ(ce.tipo, i == c.fine_cella ? tipo_fine_stazione : tipo_libero)
                << c.nome << " cell " << i;
            if (i == c.fine_cella) {
                EXPECT_EQ(ce.par1, 2) << c.nome;
            }
            // The numbers fall as the cells rise: 84 in the given cell, then 83, 82 and 81.
            const int atteso = c.marcatore_84 >= 0 && i >= c.marcatore_84 && i < c.marcatore_84 + 4
                                   ? 84 - (i - c.marcatore_84)
                                   : 0;
            EXPECT_EQ(ce.par6, atteso) << c.nome << " cell " << i;
        }
    }
}

TEST_F(Treno, StationValues) {
    leggi_treno({stazione({300, 23, 600, 1, 1, 16, 0, 0, "RACCORDO"}),
                 stazione({1650, 12, 300, 0, 0, 16, 7, 0, "RONCEGNO - BAGNI  "})});
    EXPECT_EQ(s.codice_errore, 0);
    const Voce& a = s.voci[1];
    EXPECT_EQ(a.inizio_zona, 0);
    // 300 + 300 is 600, and dato_c adds 50 before it is cleared.
    EXPECT_EQ(a.fine_zona, 650);  // the first station keeps the 50 m of dato_c...
    EXPECT_EQ(a.dato_b, 0);       // ...but both are cleared
    EXPECT_EQ(a.dato_c, 0);
    EXPECT_EQ(a.orario, 57600);
    EXPECT_EQ(a.nome, "RACCORDO");
    const Voce& b = s.voci[2];
    EXPECT_EQ(b.tipo_stazione, 12);
    EXPECT_EQ(b.progressiva, 1650);
    // 16 * 3600 + 7 * 60 = 58020.
    EXPECT_EQ(b.orario, 58020);
    EXPECT_EQ(b.nome, "RONCEGNO - BAGNI  ");  // a dash inside a value; trailing blanks kept
    // dato_b and dato_c are left out because the reader may clear them.
    const std::array<int, 8> dati{b.dato_a, b.dato_d, b.dato_e, b.dato_f,
                                  b.dato_g, b.dato_h, b.dato_i, b.dato_l};
    EXPECT_EQ(dati, (std::array<int, 8>{1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST_F(Treno, StationMarkersOnlyAboveCell1) {
    leggi_treno({stazione({100, 12, 200})});  // zone end 200: q = 2, 1, 0, -1
    EXPECT_EQ(s.codice_errore, 0);
    EXPECT_EQ(c(2).par6, 81);
    EXPECT_EQ(c(1).par6, 0);
    EXPECT_EQ(c(0).par6, 0);
    // The end cell has no lower limit of its own here: 200 / 50 - 1 = 3.
    EXPECT_EQ(c(3).tipo, tipo_fine_stazione);
}

TEST_F(Treno, StationNearTheEnd) {
    // zone end 17150: marker 81 would be cell 341 and is skipped; the end cell 342 has no storage
    leggi_treno({stazione({16200, 12, 1900})});
    // Marker 81 is skipped without an error, while the end cell, which must exist, ends the
    // reading.
    EXPECT_EQ(s.codice_errore, 25);
    EXPECT_EQ(s.sorgente_errore, in_treno(2));
    // 82 falls on the last cell and is written. The markers come before the end cell, so they
    // remain after the failure.
    EXPECT_EQ(c(340).par6, 82);
    EXPECT_EQ(c(338).par6, 84);
}

// With s signs, stations 1 to 78 - s are accepted; station 79 - s is stored and stops reading.
TEST_F(Treno, StationsStopBelowTheSignEntries) {
    // Each sign takes one entry from the top, so two signs lower the number of accepted stations
    // from 78 to 76.
    for (int cartelli : {0, 2}) {
        for (int stazioni : {78 - cartelli, 79 - cartelli}) {
            rinnova();
            // The usual 10000 m would be too short: the 79th station lies at 39500.
            Righe linea{"[generale]", "lunghezza percorso, 50000", "[curve]"};
            for (int i = 0; i < cartelli; ++i)
                linea.push_back("cartello_indicatore, " + n(45000 + 50 * i) + ", (C)");
            linea.push_back("[fine]");
            Righe treno;
            // Zones of 100 m every 500 m leave 400 m between them, more than the minimum, and type
            // 30 marks no cells. Only the number of entries can stop the reader.
            for (int k = 1; k <= stazioni; ++k) treno.push_back(stazione({500 * k, 30, 100}));
            leggi(linea, treno_con(treno));
            EXPECT_EQ(s.codice_errore, stazioni == 79 - cartelli ? 10 : 0)
                << cartelli << " " << stazioni;
            // The station that brings status 10 has been stored too.
            EXPECT_EQ(s.voci[static_cast<size_t>(stazioni)].progressiva, 500 * stazioni);
            // Running out of entries is not tied to a place, so no position is set.
            EXPECT_EQ(s.posizione_errore, posizione_intatta);
        }
    }
}

// A 15 left by the line description stops the train reader at its first placement;
// the status, position and record stay as they always were, and the record where the
// status came from is kept beside them. A status the train record sets itself has none.
TEST_F(Treno, AnInheritedStatusKeepsTheRecordItCameFrom) {
    const std::string fuori = "pendenza, 20000, 3";  // line 4 of the line description
    const std::string segnale = "segnale, 1100, 2, 3, 0, 0, 0, 0, 0,0,0, 0";
    struct Caso {
        const char* nome;
        Righe caratteristiche;
        Righe record;
        int32_t codice, posizione, riga;
        bool dalla_linea;                     // the status line names the line record
        // Empty when the status has no second record behind it.
        std::optional<int32_t> riga_origine;  // in the line description
    };
    // In the first two cases the placement takes over the inherited 15 under its own line and
    // position, with the slope record as origin. Without a placement the status still names the
    // slope record itself, so there is no origin. In the last case the second signal finds the
    // cell of the first taken.
    const std::vector<Caso> casi = {
        {"signal", {fuori}, {"numero vetture, 3", segnale}, 15, 1100, 3, false, 4},
        {"slowdown", {fuori}, {"rallentamento, 2000, 30, 500, 0, 0, 0"}, 15, 2000, 2, false, 4},
        {"no placement", {fuori}, {"numero vetture, 3"}, 15, 20000, 4, true, std::nullopt},
        {"set by the train record", {}, {segnale, segnale}, 16, 1100, 3, false, std::nullopt},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.nome);
        rinnova();
        leggi_treno(caso.record, caso.caratteristiche);
        EXPECT_EQ(s.codice_errore, caso.codice);
        EXPECT_EQ(s.posizione_errore, caso.posizione);
        EXPECT_EQ(s.sorgente_errore, caso.dalla_linea ? in_linea(caso.riga) : in_treno(caso.riga));
        // Stops the test on a mismatch, since the optional is dereferenced below.
        ASSERT_EQ(s.sorgente_errore.origine.has_value(), caso.riga_origine.has_value());
        if (!caso.riga_origine) continue;
        const OrigineErrore& o = *s.sorgente_errore.origine;
        EXPECT_EQ(o.file, d.linea.nome);
        EXPECT_EQ(o.linea, *caso.riga_origine);
        EXPECT_EQ(o.codice, 15);
        // The slope record's position, kept apart from posizione_errore, which holds the train
        // record's.
        EXPECT_EQ(o.posizione, 20000);
    }
}

// The records that first give cell 1 its first or second parameter, for the report of
// a reserved place found taken; later records and other cells leave them alone.
TEST_F(Treno, TheRecordsThatFillCell1AreKept) {
    leggi_treno({"segnale, 0, 1, 0, 3, 0, 0, 0, 0,0,0, 0",  // par1 0, par2 30: line 2
                 "rallentamento, 10, 30, 500, 0, 0, 0",     // cell 1 taken: status 18
                 "segnale, 1100, 2, 3, 0, 0, 0, 0, 0,0,0, 0"},
                {"cartello_indicatore, 2000, (A)"});
    // 10 / 50 rounds to 0, so the slowdown would start in cell 1, which the signal at 0 already
    // holds.
    EXPECT_EQ(s.codice_errore, 18);
    // The signal gives par1 the value 0, which does not count as filling it.
    EXPECT_FALSE(s.occupanti_cella_1.par1);
    ASSERT_TRUE(s.occupanti_cella_1.par2);
    EXPECT_EQ(*s.occupanti_cella_1.par2, in_treno(2));
    rinnova();
    leggi_treno({"abbattimento, 50, 4", "segnale, 1100, 2, 3, 0, 0, 0, 0, 0,0,0, 0"},
                {"indicatori_vmax, 0, 0, 60, 0, 0, 0, 0, 0, 0"});
    ASSERT_TRUE(s.occupanti_cella_1.par2);
    EXPECT_EQ(*s.occupanti_cella_1.par2, in_linea(4));  // the board: vbs 60 in par2
    // The code point finds cell 1 taken (status 7) and writes nothing there.
    EXPECT_EQ(s.codice_errore, 7);
    EXPECT_FALSE(s.occupanti_cella_1.par1);
    rinnova();
    // The sign at 2000 lies far from cell 1, so the code point at 50 / 50 = 1 finds it free.
    leggi_treno({"abbattimento, 50, 4"}, {"cartello_indicatore, 2000, (A)"});
    ASSERT_TRUE(s.occupanti_cella_1.par1);
    EXPECT_EQ(*s.occupanti_cella_1.par1, in_treno(2));  // its value in par1
    EXPECT_FALSE(s.occupanti_cella_1.par2);
}

}  // namespace
}  // namespace scenario::prova
