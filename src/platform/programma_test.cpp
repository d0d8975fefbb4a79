#include "platform/programma.h"

#include <gtest/gtest.h>

namespace scenario {
namespace {

const Programma prova{"prova", "uso: prova [--out D] [A]\n", {{"out", true}}, 1};

Risposta risposta(const std::vector<std::string>& a) {
    const auto r = interpreta(prova, a);
    EXPECT_TRUE(std::holds_alternative<Risposta>(r));
    return std::holds_alternative<Risposta>(r) ? std::get<Risposta>(r) : Risposta{-1, ""};
}

// Every program answers --help and --version itself; wrong usage comes before either,
// with the program's name, the reason and the usage.
TEST(Programma, HelpVersionAndWrongUsageAreAnsweredBeforeTheBody) {
    struct Caso {
        std::vector<std::string> argomenti;
        int stato;
        std::string testo;
    };
    const Caso casi[] = {
        {{"--help"}, 0, prova.uso},
        {{"A", "-h"}, 0, prova.uso},
        {{"--version"}, 0, "prova " SCENARIO_VERSIONE "\n"},
        {{"--bogus", "--help"}, 64, "prova: opzione sconosciuta --bogus\n" + prova.uso},
        {{"A", "B", "--help"}, 64, "prova: argomento non previsto B\n" + prova.uso},
        {{"--out"}, 64, "prova: --out vuole un valore\n" + prova.uso},
    };
    for (const Caso& c : casi) {
        const Risposta r = risposta(c.argomenti);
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
