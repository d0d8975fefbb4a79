/*
 * Pins the table of status codes: which numbers are valid, that codes and causes are unique, and
 * how many rows there are. A new row must update the count here.
 */
#include "model/codici.h"

#include <gtest/gtest.h>

#include <set>

namespace scenario {
namespace {

TEST(Codici, OnlyTheTableIsValid) {
    for (int c : {0, 1, 13, 15, 22, 24, 25, 101, 102, 103}) EXPECT_TRUE(codice_valido(c)) << c;
    // 14 and 23 are gaps inside the table; the others lie just outside its runs of codes.
    for (int c : {-1, 14, 23, 26, 100, 104}) EXPECT_FALSE(codice_valido(c)) << c;
}

// Every row has its own code and its own cause; the constants are the rows' codes.
TEST(Codici, EachRowIsOneCodeWithItsOwnCause) {
    std::set<int32_t> codici;
    std::set<std::string_view> cause;
    for (const auto& v : tabella_codici) {
        EXPECT_TRUE(codici.insert(v.codice).second) << v.codice;
        // insert reports false in second for a duplicate.
        EXPECT_TRUE(cause.insert(v.causa).second) << v.causa;
        EXPECT_EQ(causa(v.codice), v.causa);
        EXPECT_TRUE(v.costante.starts_with("codice_")) << v.costante;
    }
    EXPECT_EQ(codici.size(), 27u);
    EXPECT_EQ(causa(codice_fuori_percorso), "posizione oltre la fine del percorso");
    EXPECT_EQ(causa(14), "codice sconosciuto");
    static_assert(codice_curva_non_valida == 103 && codice_guasto_lettura == 25);
}

}  // namespace
}  // namespace scenario
