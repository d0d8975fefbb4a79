// The line half of memorizza_dati, read from small descriptions given as bytes.
#include <string>
#include <vector>

#include "model/lettore_test_comune.h"

namespace scenario::prova {
namespace {

using Righe = std::vector<std::string>;
constexpr int32_t posizione_intatta = 4242;  // posizione_errore before the read

// Fixture whose state starts with a marked error position, so a test can tell a status that stores
// a position from one that leaves the field alone.
class Linea : public CartellaDescrizioni {
protected:
    void SetUp() override {
        CartellaDescrizioni::SetUp();
        // Set after the base SetUp(), which prepares the state being marked. The loops below still
        // expect this value after rinnova(), so a renewed state must carry it too.
        s.posizione_errore = posizione_intatta;
    }
};

// ---- statuses that stop the reader before the train description ----

TEST_F(Linea, StatusesThatStopReading) {
    struct Caso {
        const char* nome;
        Righe linea;
        int32_t codice;
        int32_t posizione;
        int32_t riga;  // line of the record in the line description
    };
    const std::vector<Caso> casi = {
        {"no [generale] before the end", {"prima", "[Generale"}, 102, posizione_intatta, 2},
        {"length above 1000000",
         {"[generale]", "lunghezza percorso, 1000001", "[fine]"},
         1,
         posizione_intatta,
         2},
        {"length that leaves no cell 1",
         {"[generale]", "Lunghezza Percorso, -6975", "[fine]"},
         1,
         posizione_intatta,
         2},
        {"repetition start off the grid",
         linea_con({}, {"ripetizione segnali 9 codici, -30, 2000"}), 3, posizione_intatta, 3},
        {"repetition end off the grid", linea_con({}, {"ripetizione segnali 9 codici, -50, 2030"}),
         4, posizione_intatta, 3},
        {"repetition key with neither 4 nor 9",
         linea_con({}, {"ripetizione segnali codici, 2000, 4000"}), 5, posizione_intatta, 3},
        {"curve key without a digit 1..6", linea_con({"curvad7, 100, 100"}), 103, posizione_intatta,
         4},
        {"two signs in one cell (25 and 75 are both cell 2)",
         linea_con({"cartello_indicatore, 25, (A)", "cartello_indicatore, 75, (B)"}), 6, 75, 5},
        {"indicator on a sign",
         linea_con(
             {"cartello_indicatore, 1000, (A)", "indicatori_vmax, 1000, 75, 90, 90, 0, , , , 0"}),
         21, 1000, 5},
    };
    for (const auto& c : casi) {
        // Each case needs a fresh state and fresh descriptions: the read before it has deleted the
        // line description and left its status behind.
        rinnova();
        leggi(c.linea, treno_con({"numero vetture, 15"}));
        EXPECT_EQ(s.codice_errore, c.codice) << c.nome;
        EXPECT_EQ(s.posizione_errore, c.posizione) << c.nome;
        EXPECT_EQ(s.sorgente_errore, in_linea(c.riga)) << c.nome;
        EXPECT_FALSE(linea_presente()) << c.nome;
        EXPECT_TRUE(treno_presente()) << c.nome;  // never opened
        // The train description offers 15 for this field, so 0 confirms that none of it was read.
        EXPECT_EQ(s.voci[84].progressiva, 0) << c.nome;
    }
}

// The value is stored in its entry before the limit is tested, but a refused length never becomes
// the one waiting to be sized, so both tables stay without a size.
TEST_F(Linea, RefusedLengthSizesNothing) {
    leggi({"[generale]", "lunghezza percorso, 1000001", "[fine]"});
    EXPECT_FALSE(s.percorso_dimensionato());
    EXPECT_FALSE(s.profilo.dimensionato());
    EXPECT_EQ(s.voci[84].fine_zona, 1000001);  // stored as read
}

TEST_F(Linea, ProfileCursorBeyondTheLimitIs103) {
    // The tables reach point 1007000 and the curve would end at 1004000, inside them. What stops
    // it is the cursor limit just past 1000000: the points up to there stay written and the status
    // is 103, not the 25 of a curve that leaves the table.
    leggi({"[generale]", "lunghezza percorso, 1000000", "[curve]", "curvad5, 999000, 5000",
           "[fine]"});
    EXPECT_EQ(s.codice_errore, 103);
    EXPECT_EQ(s.sorgente_errore, in_linea(4));
    EXPECT_EQ(s.profilo.at(1000000, 0).tag, TagProfilo::doppio);
    EXPECT_EQ(s.profilo.at(1000001, 0).tag, TagProfilo::vuoto);
}

TEST_F(Linea, MissingLineDescriptionIs101) {
    // Only the train description is supplied. A line description that does not exist is a status
    // of its own, which leaves the train description in place and has no record to point at.
    dai_treno(testo(treno_con({})));
    s.nome_linea = "Città";
    leggi_descrizioni();
    EXPECT_EQ(s.codice_errore, 101);
    EXPECT_EQ(s.sorgente_errore, SorgenteErrore{});
    EXPECT_TRUE(treno_presente());
    EXPECT_EQ(s.voci[85].nome, "Citt\xe0");  // the names are copied first, in the code page
    EXPECT_EQ(s.voci[86].nome, "Treno");
    EXPECT_FALSE(s.percorso_dimensionato());
}

// ---- failures: one handler, status 25, both descriptions deleted ----

TEST_F(Linea, FailuresEndInStatus25AndDeleteBoth) {
    // The description is one string of bytes and not a list of lines, so that a case can end in
    // the middle of a record.
    struct Caso {
        const char* nome;
        std::string linea;
        int32_t con_profilo;
        int32_t riga;  // 0: not inside a record
    };
    // A fault keeps its line only while a record is open. The hyphenated fields fail before a
    // record is opened, and the missing length is noticed by the profile start or by the gradient
    // tail after the last record is closed, hence 0. The cases without a length that must get past
    // the profile start switch con_profilo off. In the last case 16900 + 500 = 17400 lies beyond
    // point 17000.
    const std::vector<Caso> casi = {
        {"empty file", "", 1, 0},
        {"read past the end inside a record",
         testo({"[generale]", "lunghezza percorso, 10000", "[curve]"}) + "pendenza, 100", 1, 4},
        {"value too large for its field", testo(linea_con({"pendenza, 4000000000, 0"})), 1, 4},
        {"hyphenated fields read past the end", testo({"[generale]", "-a", "-b"}), 1, 0},
        {"profile started with no length record", testo({"[generale]", "[curve]", "[fine]"}), 1, 0},
        {"cells used with no length record",
         testo({"[generale]", "[curve]", "pendenza, 0, 0", "[fine]"}), 0, 3},
        {"tail with no length record", testo({"[generale]", "[curve]", "[fine]"}), 0, 0},
        {"sign cell before cell 0", testo(linea_con({"cartello_indicatore, -100, (A)"})), 1, 4},
        {"curve running past the last profile point", testo(linea_con({"curvad5, 16900, 500"})), 1,
         4},
    };
    for (const auto& c : casi) {
        rinnova();
        // Has to follow rinnova(), or the setting would be lost with the old state.
        s.con_profilo = c.con_profilo;
        leggi_byte(c.linea, testo(treno_con({})));
        EXPECT_EQ(s.codice_errore, 25) << c.nome;
        EXPECT_EQ(s.posizione_errore, posizione_intatta) << c.nome;
        EXPECT_EQ(s.sorgente_errore, c.riga == 0 ? SorgenteErrore{} : in_linea(c.riga)) << c.nome;
        EXPECT_FALSE(linea_presente()) << c.nome;
        EXPECT_FALSE(treno_presente()) << c.nome;
    }
}

TEST_F(Linea, NameOutsideTheCodePageIs25) {
    // The capital omega has no byte in the code page, unlike the accented letter of the test for
    // status 101. Both descriptions are valid here, so the name alone causes the failure.
    s.nome_treno = "Treno \u03a9";
    leggi(linea_con({}));
    EXPECT_EQ(s.codice_errore, 25);
    EXPECT_FALSE(linea_presente());
    EXPECT_FALSE(treno_presente());
}

// A line description that is there but could not be read fails like any other read.
TEST_F(Linea, UnreadableLineDescriptionIs25AndConsumesBoth) {
    // Marked as existing but given no content: this is what separates status 25, which deletes
    // both descriptions, from the 101 of a line description that is absent.
    d.linea.esiste = true;
    dai_treno(testo(treno_con({})));
    leggi_descrizioni();
    EXPECT_EQ(s.codice_errore, 25);
    EXPECT_EQ(s.sorgente_errore, SorgenteErrore{});
    EXPECT_TRUE(consumo.dopo_guasto);
    EXPECT_FALSE(linea_presente());
    EXPECT_FALSE(treno_presente());
}

TEST_F(Linea, BothDescriptionsDeletedAfterAFullRead) {
    leggi(linea_con({}), treno_con({"numero vetture, 15"}));
    EXPECT_EQ(s.codice_errore, 0);
    EXPECT_EQ(s.voci[84].progressiva, 15);
    EXPECT_FALSE(linea_presente());
    EXPECT_FALSE(treno_presente());
}

// ---- general block ----

TEST_F(Linea, LengthSizesCellsAndProfile) {
    struct Caso {
        Righe generale;
        int32_t numero_celle;
        int32_t ultimo_punto;
    };
    // Cells come from (length + 7000) / 50 rounded, while the profile takes length + 7000 as it
    // is: 51025 gives 58025 points but 1160 cells. The length -6974 is the smallest accepted, as
    // 26 / 50 = 0.52 rounds up to 1. The upper-case key with a word in the middle shows that case
    // and adjacency do not matter for this rule.
    const std::vector<Caso> casi = {
        {{"lunghezza percorso, 51025"}, 1160, 58025},  // 1160.5 rounds to even
        {{"LUNGHEZZA del PERCORSO, 1000000"}, 20140, 1007000},
        {{"lunghezza percorso, -6974"}, 1, 26},
        {{"lunghezza percorso, 10000", "lunghezza percorso, 20000"}, 540, 27000},  // sized afresh
    };
    for (const auto& c : casi) {
        Righe linea{"[generale]"};
        linea.insert(linea.end(), c.generale.begin(), c.generale.end());
        linea.insert(linea.end(), {"[curve]", "[fine]"});
        rinnova();
        leggi(linea);
        EXPECT_EQ(s.codice_errore, 0) << c.numero_celle;
        EXPECT_EQ(s.numero_celle(), c.numero_celle);
        EXPECT_EQ(s.profilo.ultimo_punto(), c.ultimo_punto);
    }
    EXPECT_EQ(s.voci[84].fine_zona, 20000);  // the value as read, without the margin
}

// Only the last length record of the general block decides the tables: any number of
// them, of any lengths, reads as that one alone, whatever ends the block, and features
// then land on the same cells and points.
TEST_F(Linea, RepeatedLengthRecordsReadAsTheLastOneAlone) {
    const Righe caratteristiche = {"curvad5, 1200, 300", "pendenza, 500, 6",
                                   "cartello_indicatore, 3600, (A)", "[fine]"};
    // Lengths come first and the records under test after them, so that whatever ends the block
    // does so with a length already waiting to be sized.
    auto descrizione = [&](const Righe& lunghezze, const Righe& dopo) {
        Righe r{"[generale]"};
        r.insert(r.end(), lunghezze.begin(), lunghezze.end());
        r.insert(r.end(), dopo.begin(), dopo.end());
        r.push_back("[curve]");
        r.insert(r.end(), caratteristiche.begin(), caratteristiche.end());
        return r;
    };
    Righe ripetute(20000, "lunghezza percorso, 10000");
    Righe alterne;
    for (int i = 0; i < 1000; ++i)
        alterne.insert(alterne.end(), {"lunghezza percorso, 1000000", "Lunghezza Percorso, 20"});
    // Both lists must end with the same length as the single-record description, or the tables
    // could not match. Here the lengths before it alternate between the largest accepted and a
    // very small one.
    alterne.push_back("lunghezza percorso, 10000");
    struct Caso {
        const char* nome;
        Righe dopo;  // general records after the lengths
        int32_t codice;
    };
    // One case for each way out of the general block: a normal end, a status returned by a rule,
    // and an exception. The tables have to be sized on all three. In the last two the features are
    // never reached, so the tables compared are the empty ones of length 10000.
    const std::vector<Caso> casi = {
        {"block read to its end", {"sfondo tre, 1"}, 0},
        {"a refused length stops the block", {"lunghezza percorso, 1000001"}, 1},
        {"a failure inside the block", {"sfondo uno, 4000000000"}, 25},
    };
    for (const auto& c : casi)
        for (const Righe* lunghezze : {&ripetute, &alterne}) {
            SCOPED_TRACE(std::string(c.nome) + (lunghezze == &ripetute ? ", repeated" : ", mixed"));
            rinnova();
            leggi(descrizione({"lunghezza percorso, 10000"}, c.dopo));
            // A copy, because rinnova() replaces the state before the second read.
            const Stato una = s;
            rinnova();
            leggi(descrizione(*lunghezze, c.dopo));
            EXPECT_EQ(s.codice_errore, c.codice);
            EXPECT_EQ(s.codice_errore, una.codice_errore);
            EXPECT_EQ(s.posizione_errore, una.posizione_errore);
            // Only the file is compared: the stopping record stands thousands of lines further
            // down in the longer description, so its line number must differ.
            EXPECT_EQ(s.sorgente_errore.file, una.sorgente_errore.file);
            EXPECT_EQ(s.voci, una.voci);
            // Asserted, so that a wrong size ends the test before whole tables are compared. 10000
            // + 7000 = 17000 points, and 17000 / 50 = 340.
            ASSERT_EQ(s.numero_celle(), 340);
            EXPECT_TRUE(s.percorso == una.percorso);
            ASSERT_EQ(s.profilo.ultimo_punto(), 17000);
            for (int j = 0; j < 2; ++j)
                EXPECT_TRUE(s.profilo.coordinata(j) == una.profilo.coordinata(j));
        }
}

TEST_F(Linea, BackgroundKeysAreExactCaseAndHyphensArePassedOver) {
    struct Caso {
        Righe generale;
        int32_t uno, due, tre;
    };
    // In "sfondo uno e due" the first rule takes 3 and the second goes on from the next field and
    // takes 4, so the order of the rules decides which value goes where.
    const std::vector<Caso> casi = {
        {{"sfondo uno, 3", "sfondo due, 7", "sfondo tre, 1"}, 3, 7, 1},
        {{"Sfondo uno, 3", "SFONDO DUE, 7"}, 0, 0, 0},
        {{"sfondo-tre, 9"}, 0, 0, 0},           // its value is then a key that matches nothing
        {{"sfondo uno e due, 3, 4"}, 3, 4, 0},  // two rules, each reading its own value
    };
    for (const auto& c : casi) {
        rinnova();
        leggi(linea_con({}, c.generale));
        EXPECT_EQ(s.codice_errore, 0);
        EXPECT_EQ(s.voci[85].inizio_zona, c.uno) << c.generale[0];
        EXPECT_EQ(s.voci[85].progressiva, c.due) << c.generale[0];
        EXPECT_EQ(s.voci[85].fine_zona, c.tre) << c.generale[0];
    }
}

TEST_F(Linea, ProgressiveKeysAreOrderedBetweenTheBlocks) {
    // "due" is handled before "uno": D = (0, 200, 0), U = (0, 400, 0); with first values
    // summing to 0, U (second value above 0) goes first.
    leggi(linea_con({}, {"progressiva chilometrica uno due, 0, 200, 0, 0, 400, 0",
                         "progressiva chilometrica Tre, 50, 50, 50"}));
    EXPECT_EQ(s.codice_errore, 0);
    EXPECT_EQ(s.voci[81].fine_zona, 400);
    EXPECT_EQ(s.voci[82].fine_zona, 200);
    // The key with a capital T is not recognised, so its entry keeps the default values and its
    // three numbers are passed over as keys.
    EXPECT_EQ(s.voci[83], Voce{});
}

TEST_F(Linea, RepetitionStretch) {
    struct Caso {
        std::string record;
        int32_t inizio, fine, codici;
    };
    // The digit is looked for in the key alone: 47000 contains a 4, yet the first record gives 9.
    // When the key has both digits, 4 wins because it is tested first. An end of 0 clears the
    // codes after they were chosen.
    const std::vector<Caso> casi = {
        {"ripetizione segnali 9 codici, 2000, 47000", 2000, 47000, 9},
        {"ripetizione segnali 4 codici, 2000, 47000", 2000, 47000, 4},
        {"ripetizione segnali 9 o 4, 100, 200", 100, 200, 4},
        {"ripetizione segnali 9 codici, -50, 0", -50, 0, 0},  // no stretch, no codes
        {"Ripetizione segnali 9 codici, 100, 200", 0, 0, 0},  // exact case
    };
    for (const auto& c : casi) {
        rinnova();
        leggi(linea_con({}, {c.record}));
        EXPECT_EQ(s.codice_errore, 0) << c.record;
        EXPECT_EQ(s.voci[86].inizio_zona, c.inizio) << c.record;
        EXPECT_EQ(s.voci[86].fine_zona, c.fine) << c.record;
        EXPECT_EQ(s.voci[86].progressiva, c.codici) << c.record;
    }
}

TEST_F(Linea, GeneralBlockPassesOverTenHyphenatedFieldsAndClosesOnASectionHeader) {
    struct Caso {
        const char* nome;
        int trattini;  // "-" lines before the field
        std::string campo;
        int32_t sfondo_tre;
    };
    // With eleven "-" lines the eleventh is tested as a key and matches nothing. The count then
    // restarts, "-sfondo tre-" is passed over and its 7 becomes the key. "[nota]" ends the block,
    // so the "sfondo tre" after it is read among the features, where no rule knows it.
    const std::vector<Caso> casi = {
        {"ten passed over, the eleventh tested", 10, "-sfondo tre-, 7", 7},
        {"eleven: the twelfth starts afresh and is passed over", 11, "-sfondo tre-, 7", 0},
        {"a header closes the block", 0, "[nota], sfondo tre, 7", 0},
        {"a hyphenated header does not", 10, "-[nota]-, sfondo tre, 7", 7},
        {"a field without ] does not", 0, "[nota, sfondo tre, 7", 7},
    };
    for (const auto& c : casi) {
        rinnova();
        Righe generale(static_cast<size_t>(c.trattini), "-");
        generale.push_back(c.campo);
        leggi(linea_con({}, generale));
        EXPECT_EQ(s.codice_errore, 0) << c.nome;
        EXPECT_EQ(s.voci[85].fine_zona, c.sfondo_tre) << c.nome;
    }
}

// ---- feature block ----

// pendenza of the cells, as (first cell, last cell, value) runs
void attendi_pendenze(const Stato& s, const std::vector<std::array<int, 3>>& tratti) {
    // Both ends of a run are included. A failed ASSERT_EQ leaves this helper only, so the first
    // wrong cell is reported once and the calling test goes on.
    for (const auto& [da, a, v] : tratti)
        for (int i = da; i <= a; ++i)
            ASSERT_EQ(s.percorso[static_cast<size_t>(i)].pendenza, v) << "cell " << i;
}

TEST_F(Linea, GradientFillAndTail) {
    // 500 and 520 fall in cell 10: the second still writes one cell with the first's gradient.
    leggi(linea_con({"pendenza, 0, 0", "pendenza, 500, 6", "PENDENZA, 520, -28"}));
    EXPECT_EQ(s.codice_errore, 0);
    // The stored byte is the gradient plus 100, so -28 gives 72 and an unwritten cell stays 0. A
    // record fills the cells before it with the previous gradient, and the tail carries the last
    // one up to cell 337, short of 340 - 2.
    attendi_pendenze(s, {{0, 9, 100}, {10, 10, 106}, {11, 337, 72}, {338, 340, 0}});
}

TEST_F(Linea, GradientFillNeverWritesTheLastCell) {
    // 16900 is cell 338; each record moves the cursor one cell, and it stops at 340.
    leggi(linea_con(
        {"pendenza, 16900, 5", "pendenza, 16900, 6", "pendenza, 16900, 7", "pendenza, 16900, 8"}));
    EXPECT_EQ(s.codice_errore, 0);
    // The first record fills cells 0 to 337 with the starting gradient. The second and third each
    // write one cell, 338 and 339, with the gradient before theirs. The fourth and the tail find
    // the cursor at 340 and write nothing.
    attendi_pendenze(s, {{0, 337, 100}, {338, 338, 105}, {339, 339, 106}, {340, 340, 0}});
}

TEST_F(Linea, PositionBeyondTheCellsIs15AndReadingGoesOn) {
    // 16900 + 100 is exactly 50 x 340 and passes; 16901 does not.
    leggi(linea_con(
              {"pendenza, 500, 6", "pendenza, 16900, 3", "pendenza, 16901, 9", "pendenza, 600, 1"}),
          treno_con({"numero vetture, 15"}));
    EXPECT_EQ(s.codice_errore, 15);
    EXPECT_EQ(s.posizione_errore, 16901);
    EXPECT_EQ(s.sorgente_errore, in_linea(6));
    // The record at 16901 ends the feature block before the one at 600 is read, but the tail still
    // runs: it writes the pending gradient 3 into cell 338 as 103.
    attendi_pendenze(s, {{0, 9, 100}, {10, 337, 106}, {338, 338, 103}, {339, 340, 0}});
    EXPECT_EQ(s.voci[84].progressiva, 15);  // the train description is still read
    EXPECT_FALSE(linea_presente());
    EXPECT_FALSE(treno_presente());
    EXPECT_EQ(s.profilo.at(16998, 1).doppio, 16998.0);  // and the profile completed
}

TEST_F(Linea, FeatureBlockPassesOverTwoHyphenatedFields) {
    for (int trattini : {2, 3}) {
        rinnova();
        // One hyphen anywhere in a field is enough to pass over it. After two such fields the
        // third is tested even though "-pendenza-" has hyphens itself. With three, the third is
        // used up as a key and "-pendenza-" is passed over in the next round.
        Righe caratteristiche(static_cast<size_t>(trattini), "- - -");
        caratteristiche.push_back("-pendenza-, 500, 6");
        leggi(linea_con(caratteristiche));
        EXPECT_EQ(s.codice_errore, 0);
        EXPECT_EQ(c(10).pendenza, trattini == 2 ? 106 : 100) << trattini;
    }
}

TEST_F(Linea, CurveKeys) {
    struct Caso {
        std::string chiave;
        double x;  // first coordinate of the first curved point, 11
    };
    // An "s" anywhere in the key turns the sign, so "curva destra 5" comes out negative just like
    // "curvas15".
    const std::vector<Caso> casi = {
        {"curvad5", 0.002},         {"CURVAD6", 0.003},   {"curvas15", -0.0001},
        {"curva destra 5", -0.002}, {"curvad34", 0.0004},
    };
    for (const auto& c : casi) {
        rinnova();
        leggi(linea_con({c.chiave + ", 10, 20"}));
        EXPECT_EQ(s.codice_errore, 0) << c.chiave;
        EXPECT_EQ(s.profilo.at(10, 0).doppio, 0.0) << c.chiave;
        EXPECT_EQ(s.profilo.at(11, 0).doppio, c.x) << c.chiave;
    }
}

TEST_F(Linea, CurveKeyIsNotRecognisedWithoutProfile) {
    s.con_profilo = 0;
    // key and values are read one by one as keys; "pendenza" among them is a record
    leggi(linea_con({"curvad5, 100, pendenza, 500, 6"}));
    // If the key were recognised, "pendenza" would be taken as the curve's length and fail as a
    // number. Status 0 and the gradient change at cell 10 show that each field was tried as a key.
    EXPECT_EQ(s.codice_errore, 0);
    EXPECT_FALSE(s.profilo.dimensionato());
    EXPECT_EQ(c(9).pendenza, 100);
    EXPECT_EQ(c(10).pendenza, 106);
}

TEST_F(Linea, SignsCountDownFromEntry80) {
    leggi(linea_con({"cartello_indicatore, 25,   (PASSAGGIO)(A LIVELLO)  ", "montagna, 0, 400, 12",
                     "cartello_indicatore, 100, (B)"}));
    EXPECT_EQ(s.codice_errore, 0);
    EXPECT_EQ(c(2).tipo, tipo_cartello);
    EXPECT_EQ(c(2).par1, 80);
    EXPECT_EQ(s.voci[80].nome, "(PASSAGGIO)(A LIVELLO)  ");  // leading blanks removed only
    // cell 3 held a mountain marker, which counts as free
    EXPECT_EQ(c(3).tipo, tipo_cartello);
    EXPECT_EQ(c(3).par1, 79);
    EXPECT_EQ(c(3).montagna, 2);
    // A marker of the same mountain away from the sign is untouched: the sign replaces the type of
    // its own cell only, and even there the mountain number stays.
    EXPECT_EQ(c(7).tipo, tipo_marcatore_montagna);
    EXPECT_EQ(s.voci[79].nome, "(B)");
}

TEST_F(Linea, EightyOneSignsFillTheEntriesAnEightySecondIsAFault) {
    Righe cartelli;
    // Positions 50 apart give every sign its own cell, 1 to 81, so status 6 cannot arise. Entries
    // go from 80 down to 0, which leaves the last sign, at 4000, in cell 81 with entry 0.
    for (int i = 0; i < 81; ++i)
        cartelli.push_back("cartello_indicatore, " + std::to_string(i * 50) + ", (C" +
                           std::to_string(i) + ")");
    leggi(linea_con(cartelli));
    EXPECT_EQ(s.codice_errore, 0);
    EXPECT_EQ(s.voci[0].nome, "(C80)");
    EXPECT_EQ(c(81).par1, 0);

    rinnova();
    // 5000 falls in a free cell, so the missing entry is the only thing that can fail.
    cartelli.push_back("cartello_indicatore, 5000, (C81)");
    leggi(linea_con(cartelli));
    EXPECT_EQ(s.codice_errore, 25);
    EXPECT_EQ(s.sorgente_errore, in_linea(4 + 81));
    // The 82nd sign's cell is written before its entry, which does not exist.
    EXPECT_EQ(c(101).tipo, tipo_cartello);
    EXPECT_EQ(c(101).par1, -1);
}

}  // namespace
}  // namespace scenario::prova
