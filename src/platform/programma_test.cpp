/*
 * Checks interpreta without starting a process: each row of a table must produce an exact status
 * and text, and one valid line must come through as a parsed command line. The expected texts are
 * built from the same usage text that the program under test is given.
 */
#include "platform/programma.h"

#include <gtest/gtest.h>

namespace scenario {
namespace {

// Two indented lines continue the synopsis and "Fa una prova." ends it. The indented "--out" line
// after that must stay out of the short form. One operand is allowed.
const Programma prova{"prova",
                      "uso: prova [--out D]\n"
                      "           [A]\n"
                      "     prova --help\n"
                      "Fa una prova.\n"
                      "  --out D  la cartella\n",
                      {{"out", true}},
                      1};

// Wrong usage shows the synopsis, not the whole help.
const std::string breve =
    "uso: prova [--out D]\n           [A]\n     prova --help\nPer il resto: prova --help\n";

Risposta risposta(const std::vector<std::string>& a) {
    const auto r = interpreta(prova, a);
    EXPECT_TRUE(std::holds_alternative<Risposta>(r));
    // Status -1 matches no row, so a line that wrongly parses fails its checks without an
    // exception.
    return std::holds_alternative<Risposta>(r) ? std::get<Risposta>(r) : Risposta{-1, ""};
}

// Every program answers --help and --version itself; wrong usage comes before either,
// with the program's name, the reason and the usage's synopsis.
TEST(Programma, HelpVersionAndWrongUsageAreAnsweredBeforeTheBody) {
    struct Caso {
        std::vector<std::string> argomenti;
        int stato;
        std::string testo;
    };
    // "--bogus" stops the parsing before --help is reached, while "A B --help" parses and then
    // fails on the operand count.
    const Caso casi[] = {
        {{"--help"}, 0, prova.uso},
        {{"A", "-h"}, 0, prova.uso},
        {{"--version"}, 0, "prova " SCENARIO_VERSIONE "\n"},
        {{"--bogus", "--help"}, 64, "prova: opzione sconosciuta --bogus\n" + breve},
        {{"A", "B", "--help"}, 64, "prova: argomento non previsto B\n" + breve},
        {{"--out"}, 64, "prova: --out vuole un valore\n" + breve},
    };
    for (const Caso& c : casi) {
        const Risposta r = risposta(c.argomenti);
        // The first argument labels a failure, so each row needs at least one.
        EXPECT_EQ(r.stato, c.stato) << c.argomenti[0];
        EXPECT_EQ(r.testo, c.testo) << c.argomenti[0];
    }
    const auto riga = interpreta(prova, {"--out", "d", "A"});
    ASSERT_TRUE(std::holds_alternative<RigaComando>(riga));
    EXPECT_EQ(std::get<RigaComando>(riga).valore("out"), "d");
    EXPECT_EQ(std::get<RigaComando>(riga).operandi, std::vector<std::string>{"A"});
}

}  // namespace
}  // namespace scenario
