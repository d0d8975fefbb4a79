// The documents generated from the built-in descriptions against the fixed ones that
// scenario-build writes: the order is the same form, and every box of the card that the
// descriptions fill holds the fixed card's value; the boxes that differ are listed here
// with the reason, each one something the descriptions do not hold.
#include <gtest/gtest.h>

#include "documents/documenti.h"
#include "documents/documenti_treno.h"
#include "documents/orario.h"
#include "documents/treno_di_prova.h"
#include "platform/testo.h"
#include "sources/descrizioni.h"

namespace scenario {
namespace {

TrenoCompilato incorporato() {
    return prova::leggi_treno(linea_incorporata, treno_incorporato, testo_da_righe(righe_linea()),
                              testo_da_righe(righe_treno()));
}

TEST(DocumentiIncorporati, TheOrderIsTheFixedOneWithTheLineNamedAsTheScenarioNamesIt) {
    const auto generato = righe_rallentamenti_treno(incorporato());
    const auto fisso = righe_rallentamenti();
    ASSERT_EQ(generato.size(), fisso.size());
    // The fixed form writes "lurnio" in small letters; a generated one names the line
    // exactly as the scenario does, the only byte that differs.
    EXPECT_EQ(fisso[4], "  Linea  Borgo Morlacena - lurnio");
    EXPECT_EQ(generato[4], "  Linea  Borgo Morlacena - Lurnio");
    for (size_t i = 0; i < fisso.size(); ++i) {
        if (i != 4) {
            EXPECT_EQ(generato[i], fisso[i]) << "line " << i;
        }
    }
    const std::string a = testo_di_righe_cp1252(generato), b = testo_da_righe(fisso);
    ASSERT_EQ(a.size(), b.size());
    size_t diversi = 0;
    for (size_t i = 0; i < a.size(); ++i) diversi += a[i] != b[i];
    EXPECT_EQ(diversi, 1u);
}

TEST(DocumentiIncorporati, TheCardsBoxesAreTheFixedOnesButWhereTheDescriptionsSayNothing) {
    const auto generato = righe_scheda_treno(incorporato());
    const auto fisso = righe_scheda();
    ASSERT_EQ(generato.size(), fisso.size()) << "one form: 20 rows of the timetable";

    // The head, box by box: equal lines, or the one that differs and why.
    struct Riga {
        size_t n;
        const char* generata;
        const char* perche;  // empty: the same as the fixed card's
    };
    const Riga testa[] = {
        {4, " |   TRENO MERCI     |                 da: RACCORDO ACCIAIERIA     |              |",
         "da: the first station of the train description, not the town; 'M 80 A' is no "
         "value of the descriptions"},
        {5, " |___________________|                    a: LURNIO SCALO          |     80 %     |",
         "a: the last station; the braked-mass percentage 80 is the same"},
        {9, " |                   |              |                   |",
         "the class 'Merci' and the braked mass '830T' in tonnes are in no description"},
    };
    for (size_t i = 0; i < 17; ++i) {
        const Riga* r = nullptr;
        for (const Riga& t : testa)
            if (t.n == i) r = &t;
        if (!r) {
            EXPECT_EQ(generato[i], fisso[i]) << "line " << i;
            continue;
        }
        EXPECT_NE(generato[i], fisso[i]) << "line " << i;
        EXPECT_EQ(generato[i], r->generata) << "line " << i << ": " << r->perche;
    }

    // The timetable, row by row: the generated row and the fixed row of the same service
    // point. `uguali` names the cells that hold the same value (L the limit, M the
    // running speed, K the progressive, N the name, O the time, a stop's departure); every
    // other cell differs, for the reason given.
    struct Servizio {
        RigaOrario generata;
        int fissa;  // row of the fixed card, 17 to 34
        const char* uguali;
        const char* perche;
    };
    const Servizio orario[] = {
        {{"30", "", "1+500", "", "", ""},
         17,
         "L",
         "the limit of 30 from 0 m has its own row; the fixed card puts it on the siding's"},
        {{"", "", "1+250", "RACCORDO ACCIAIERIA", "16.00", ""},
         17,
         "O",
         "the siding's stretch counts down to 0 at 1500 m, where the fixed card gives its "
         "origin 0+000; the name is the record's; the running speed is in no description"},
        {{"", "", "49+350", "BORGO MORLACENA", "16.07", ""},
         18,
         "LMKNO",
         "one time: the record's is the departure, the arrival before the stop is in none"},
        {{"75", "", "49+000", "", "", ""}, 19, "LKNO", "the running speed 60"},
        {{"50", "", "45+800", "", "", ""}, 20, "LKNO", "the running speed 45"},
        {{"", "", "44+600", "RONCEGNO - BAGNI DI MARTER", "16.17", ""},
         21,
         "LMKNO",
         "the arrival 16.15"},
        {{"75", "", "42+850", "", "", ""}, 22, "LKNO", "the running speed 60"},
        {{"", "", "35+800", "LEVICO TERME", "", ""},
         23,
         "LMKN",
         "the passing time 16.29: the record's time is 0, 0, 0"},
        {{"", "", "33+050", "CALDONAZZO", "16.35", ""}, 24, "LMKNO", "the arrival 16.34"},
        {{"50", "", "31+700", "", "", ""}, 25, "LKNO", "the running speed 45"},
        {{"", "", "30+500", "CALCERANICA AL LAGO", "", ""}, 26, "LMKN", "the passing time"},
        {{"", "", "24+500", "S. CRISTOFORO", "", ""},
         27,
         "LMK",
         "the passing time; the record writes the name 'S. CRISTOFORO'"},
        {{"", "", "22+200", "PERGINE MORLACENA", "", ""},
         28,
         "LKN",
         "the passing time and the running speed 40"},
        {{"", "", "19+300", "RONCOGNO", "", ""}, 29, "LMKN", "the passing time"},
        {{"", "", "13+800", "POVO - MESIANO", "", ""}, 30, "LMKN", "the passing time"},
        {{"", "", "10+300", "VILLAZZANO", "17.21", ""}, 31, "LMKNO", "the arrival 17.19"},
        {{"60", "", "6+000", "", "", ""}, 32, "LKNO", "the running speed 50"},
        {{"", "", "3+450", "LURNIO", "", ""},
         33,
         "LKN",
         "the passing time 17.34; the fixed card shows the limit of 30 from 47900 m as a "
         "running speed here"},
        {{"30", "", "3+100", "", "", ""},
         33,
         "",
         "the limit of 30 from 47900 m, at its own progressive"},
        {{"", "", "2+200", "LURNIO SCALO", "17.39", ""},
         34,
         "LMNO",
         "48800 m counts 2+200 on its stretch, where the fixed card says 2+250"},
    };
    const auto celle = [](const std::string& riga) {
        std::vector<std::string> c;
        size_t i = riga.find('|');
        while (i != std::string::npos && i + 1 < riga.size()) {
            const size_t j = riga.find('|', i + 1);
            std::string v = riga.substr(i + 1, j - i - 1);
            v.erase(0, v.find_first_not_of(' '));
            v.erase(v.find_last_not_of(' ') + 1);
            c.push_back(v);
            i = j;
        }
        return c;
    };
    const auto ultima_ora = [](const std::string& cella) {
        const size_t trattino = cella.rfind(" - ");
        return trattino == std::string::npos ? cella : cella.substr(trattino + 3);
    };
    for (size_t i = 0; i < std::size(orario); ++i) {
        const Servizio& s = orario[i];
        SCOPED_TRACE("row " + std::to_string(i) + ": " + s.perche);
        EXPECT_EQ(generato[17 + i], riga_orario(s.generata));
        const auto g = celle(generato[17 + i]);
        const auto f = celle(fisso[static_cast<size_t>(s.fissa)]);
        ASSERT_EQ(g.size(), 7u);
        ASSERT_EQ(f.size(), 7u);
        const std::string u = s.uguali;
        EXPECT_EQ(g[0] == f[0], u.find('L') != std::string::npos) << g[0] << " / " << f[0];
        EXPECT_EQ(g[1] == f[1], u.find('M') != std::string::npos) << g[1] << " / " << f[1];
        EXPECT_EQ(g[2] == f[2], u.find('K') != std::string::npos) << g[2] << " / " << f[2];
        EXPECT_EQ(g[4] == f[4], u.find('N') != std::string::npos) << g[4] << " / " << f[4];
        EXPECT_EQ(g[5] == ultima_ora(f[5]), u.find('O') != std::string::npos)
            << g[5] << " / " << f[5];
    }
    for (size_t i = 17 + std::size(orario); i < 47; ++i)
        EXPECT_EQ(generato[i], riga_orario({})) << "line " << i;
    EXPECT_EQ(generato[47], fisso[47]);
}

}  // namespace
}  // namespace scenario
