// The child processes of the tests, on this host: what a child is handed (its
// arguments as its own parser reads them back, its folder, its display) and what comes back (its
// status, its output and error, a kill).
#include "prova/processo.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iostream>

#include "platform/percorso.h"
#include "prova/cartella_temporanea.h"

namespace scenario::prova {
namespace {

namespace fs = std::filesystem;

std::string figlio() {
    return utf8_del_percorso(cartella_programmi() / "figlio_prova");
}

// Blanks, quotes, backslashes before a quote and at the end, an empty argument and
// characters beyond any code page: each comes back as it was sent.
TEST(Processo, EveryArgumentReachesTheChildAsItWasSent) {
    const std::vector<std::string> argomenti = {"semplice",
                                                "con due  spazi",
                                                "",
                                                "virgolette \"dentro\"",
                                                "barre\\\\",
                                                "finale\\",
                                                "barra e virgolette\\\"",
                                                "a\tb",
                                                "Citt\xC3\xA0 \xC5\x81\xC3\xB3"
                                                "d\xC5\xBA"};
    std::vector<std::string> comando = {figlio(), "argomenti"};
    comando.insert(comando.end(), argomenti.begin(), argomenti.end());
    CartellaTemporanea c;
    const Esito e = esegui(comando, c.dir);
    EXPECT_EQ(e.stato, 3);
    std::string atteso;
    for (const auto& a : argomenti) atteso += a + "\n";
    EXPECT_EQ(e.uscita, atteso);
    EXPECT_EQ(e.errori, "errore\n");
}

TEST(Processo, TheChildRunsInItsFolder) {
    CartellaTemporanea c;
    const fs::path dentro = c.dir / percorso_utf8("Citt\xC3\xA0");
    fs::create_directory(dentro);
    const Esito e = esegui({figlio(), "cartella"}, dentro);
    EXPECT_EQ(e.stato, 0) << e.errori;
    EXPECT_TRUE(fs::equivalent(percorso_utf8(e.uscita), dentro)) << e.uscita;
}

TEST(Processo, TheDisplayIsTheOneTheTestGives) {
    CartellaTemporanea c;
    EXPECT_EQ(esegui({figlio(), "display"}, c.dir).uscita, "(nessuno)");
    Figlio f({figlio(), "display"}, std::string(":97"), c.dir);
    ASSERT_EQ(f.attendi(std::chrono::seconds(60)), 0);
    EXPECT_EQ(f.uscita(), ":97");
}

TEST(Processo, AKilledChildEndsWithTheStatusOfAKill) {
    CartellaTemporanea c;
    Figlio f({figlio(), "attendi"}, std::nullopt, c.dir);
    EXPECT_FALSE(f.attendi(std::chrono::milliseconds(200)));
    EXPECT_TRUE(f.in_corso());
    f.uccidi();
    EXPECT_EQ(f.attendi(std::chrono::seconds(60)), stato_ucciso);
}

TEST(Processo, AProgramThatDoesNotStartEndsWith127) {
    CartellaTemporanea c;
    EXPECT_EQ(esegui({utf8_del_percorso(c.dir / "nessuno")}, c.dir).stato, 127);
}

// A function as a child: its status, its streams and its folder are the child's.
TEST(Processo, AFunctionInAChildHasItsFolderAndStreams) {
    CartellaTemporanea c;
    const fs::path prima = fs::current_path();
    const Esito e = in_figlio(
        [] {
            std::cout << "uscita" << std::flush;
            std::cerr << "errore" << std::flush;
            std::ofstream("qui") << "x";
            return 5;
        },
        c.dir);
    EXPECT_EQ(e.stato, 5);
    EXPECT_EQ(e.uscita, "uscita");
    EXPECT_EQ(e.errori, "errore");
    EXPECT_EQ(leggi(c.dir / "qui"), "x");
    EXPECT_EQ(fs::current_path(), prima);
}

}  // namespace
}  // namespace scenario::prova
