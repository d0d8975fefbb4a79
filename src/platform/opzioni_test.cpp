/*
 * Runs analizza_opzioni on small command lines against one shared option table and checks what is
 * stored or which error text comes back. Two helpers unwrap the result, one for lines that must
 * parse and one for lines that must fail.
 */
#include "platform/opzioni.h"

#include <gtest/gtest.h>

namespace scenario {
namespace {

const std::vector<Opzione> opzioni = {
    {"no-profile"}, {"out", true}, {"line-name", true}, {"help", false, 'h'}};

// On a parse error the EXPECT prints the reason, then std::get throws, so the test stops there
// instead of going on with an empty result.
RigaComando riga(const std::vector<std::string>& a) {
    auto r = analizza_opzioni(a, opzioni);
    EXPECT_TRUE(std::holds_alternative<RigaComando>(r)) << std::get<ErroreRiga>(r).perche;
    return std::get<RigaComando>(r);
}

std::string errore(const std::vector<std::string>& a) {
    auto r = analizza_opzioni(a, opzioni);
    return std::holds_alternative<ErroreRiga>(r) ? std::get<ErroreRiga>(r).perche
                                                 : "<nessun errore>";
}

TEST(Opzioni, OptionsAnywhereAmongTheOperandsInOrder) {
    // "-h" is stored under its long name, which is why ha("help") finds it below.
    const RigaComando r = riga({"a", "--out", "o", "b", "--no-profile", "--out=p", "-h"});
    EXPECT_EQ(r.operandi, (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(r.ha("no-profile"));
    EXPECT_TRUE(r.ha("help"));
    EXPECT_FALSE(r.ha("line-name"));
    EXPECT_EQ(r.valore("out"), "p");  // the last occurrence
    EXPECT_EQ(r.valore("line-name", "x"), "x");
    // A value is taken whatever it looks like; "--" ends the options.
    const RigaComando s = riga({"--line-name", "--out", "--", "--no-profile", "-"});
    EXPECT_EQ(s.valore("line-name"), "--out");
    EXPECT_EQ(s.operandi, (std::vector<std::string>{"--no-profile", "-"}));
    // Parsing twice in one process starts afresh.
    EXPECT_EQ(riga({"c"}).operandi, std::vector<std::string>{"c"});
}

TEST(Opzioni, UnknownOptionsAndMissingValuesAreNamed) {
    EXPECT_EQ(errore({"--bogus", "a"}), "opzione sconosciuta --bogus");
    EXPECT_EQ(errore({"a", "-x"}), "opzione sconosciuta -x");
    EXPECT_EQ(errore({"a", "--out"}), "--out vuole un valore");
    // getopt_long answers '?' here too, so a value given to an option that takes none is reported
    // as an unknown option, with the whole word.
    EXPECT_EQ(errore({"--no-profile=1"}), "opzione sconosciuta --no-profile=1");
}

}  // namespace
}  // namespace scenario
