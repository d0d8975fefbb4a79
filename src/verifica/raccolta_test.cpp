// The report kept short: runs of one kind grouped, kinds kept apart, the rest of a kind
// counted past its groups, findings past the report's size counted per file, quoted
// values cut; and the same end to end on descriptions of many faulty lines.
#include "verifica/raccolta.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/controllo.h"

namespace scenario::verifica {
namespace {

// Findings made here differ in line, kind text and file alone, so those three decide the grouping.
Segnalazione avviso(int32_t linea, std::string cosa = "chiave sconosciuta",
                    std::string file = "L_linea.txt") {
    return {std::move(file), linea,        1,           Gravita::avviso, std::move(cosa),
            "abc",           "una chiave", "correggere"};
}

// The printed lines are compared, so the wording of counts and ranges is checked along with the
// grouping.
std::vector<std::string> righe(std::vector<Segnalazione> s) {
    std::vector<std::string> r;
    for (const auto& x : s) r.push_back(riga(x));
    return r;
}

TEST(Raccolta, RunsOfOneKindOnConsecutiveLinesAreOneFinding) {
    struct Caso {
        const char* nome;
        std::vector<Segnalazione> dentro;
        std::vector<std::string> fuori;
    };
    const Caso casi[] = {
        {"one alone stays as it was",
         {avviso(4)},
         {"L_linea.txt:4:1: avviso: chiave sconosciuta (letto \"abc\", atteso una chiave): "
          "correggere"}},
        {"a run, the same line counted too",
         {avviso(4), avviso(5), avviso(5), avviso(6)},
         {"L_linea.txt:4:1: avviso: chiave sconosciuta: 4 volte, dalla riga 4 alla riga 6 "
          "(letto \"abc\", alla riga 4, atteso una chiave): correggere"}},
        {"a gap starts a new group",
         {avviso(4), avviso(5), avviso(7)},
         {"L_linea.txt:4:1: avviso: chiave sconosciuta: 2 volte, dalla riga 4 alla riga 5 "
          "(letto \"abc\", alla riga 4, atteso una chiave): correggere",
          "L_linea.txt:7:1: avviso: chiave sconosciuta (letto \"abc\", atteso una chiave): "
          "correggere"}},
        {"other kinds and other files are not merged",
         {avviso(4), avviso(5, "altro"), avviso(5, "chiave sconosciuta", "L_T-.txt")},
         {"L_linea.txt:4:1: avviso: chiave sconosciuta (letto \"abc\", atteso una chiave): "
          "correggere",
          "L_linea.txt:5:1: avviso: altro (letto \"abc\", atteso una chiave): correggere",
          "L_T-.txt:5:1: avviso: chiave sconosciuta (letto \"abc\", atteso una chiave): "
          "correggere"}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        Raccolta r;
        // The table is const, so each finding is copied in; risultato() needs an rvalue, hence the
        // move below.
        for (const auto& s : c.dentro) r.push_back(s);
        EXPECT_EQ(righe(std::move(r).risultato()), c.fuori);
    }
}

TEST(Raccolta, PastTenGroupsOfAKindTheRestIsCountedInOneLine) {
    Raccolta r;
    for (int32_t i = 0; i < 25; ++i) r.push_back(avviso(10 + 2 * i));  // never consecutive
    const auto s = std::move(r).risultato();
    ASSERT_EQ(s.size(), size_t{gruppi_per_tipo} + 1);
    EXPECT_EQ(riga(s.back()),
              "L_linea.txt:30:1: avviso: chiave sconosciuta: altre 15 volte, dalla riga 30 alla "
              "riga 58, non mostrate una per una (letto \"abc\", alla riga 30, atteso una "
              "chiave): correggere");
    // Ten single groups and a rest of 15: the count still adds up to what was pushed.
    EXPECT_EQ(conta(s, Gravita::avviso), 25);
}

TEST(Raccolta, PastTheReportsSizeNewKindsAreCountedPerFile) {
    Raccolta r;
    const int32_t n = static_cast<int32_t>(gruppi_massimi) + 7;
    for (int32_t i = 0; i < n; ++i) r.push_back(avviso(1 + 2 * i, "tipo " + std::to_string(i)));
    const auto s = std::move(r).risultato();
    ASSERT_EQ(s.size(), gruppi_massimi + 1);
    EXPECT_EQ(riga(s.back()),
              "L_linea.txt:1001:1: avviso: altre 7 segnalazioni, dalla riga 1001 alla riga 1013, "
              "non mostrate una per una; la prima: tipo 500 (letto \"abc\", alla riga 1001, "
              "atteso una chiave): correggere");
    EXPECT_EQ(conta(s, Gravita::avviso), n);
}

TEST(Raccolta, AQuotedValueIsCutAtACharacterAndItsLengthTold) {
    Segnalazione s = avviso(1);
    // 59, 2 and 1000 bytes make 1061. A cut at 60 would split the accented letter, whose second
    // byte is at 60, so 59 bytes stay.
    s.letto = std::string(59, 'x') + "\xC3\xA8" + std::string(1000, 'y');  // e grave at 59
    taglia_citazione(s);
    EXPECT_EQ(s.letto, std::string(59, 'x') + "...");
    EXPECT_EQ(s.byte_letto, 1061u);
    EXPECT_NE(riga(s).find("(letto \"" + std::string(59, 'x') + "...\", 1061 byte in tutto, "),
              std::string::npos)
        << riga(s);
    // A value short enough is left alone, and byte_letto 0 says that nothing was cut.
    Segnalazione corta = avviso(1);
    taglia_citazione(corta);
    EXPECT_EQ(corta.letto, "abc");
    EXPECT_EQ(corta.byte_letto, 0u);
}

// End to end: a description with thousands of unknown lines and one of a hundred
// kilobytes is told in two lines, the count in the summary.
TEST(Raccolta, ManyFaultyLinesAreToldInAFewLines) {
    // Three lines stand before the faulty ones, so the 5000 short lines are 4 to 5003 and the long
    // one is 5004: 5001 in one run. The remedy is not part of the kind, so a different one for the
    // long line would not split the run.
    std::string linea = "[generale]\r\nlunghezza percorso, 10000\r\n[pendenze]\r\n";
    for (int i = 0; i < 5000; ++i) linea += "abc\r\n";
    linea += std::string(100000, 'x') + "\r\npendenza, 0, 0\r\n[fine]\r\n";
    const std::string treno =
        "[generale]\r\nnumero vetture, 5\r\naderenza, 0, 100\r\nvelocita, 0, 60\r\n"
        "stazione, 1000, 12, 300, 0,0,0, 0,0,0, 0,0,0, 0, 8,0,0, A\r\n[fine]\r\n";
    IngressoVerifica in;
    in.descrizioni.linea = TestoDescrizione::letta("L_linea.txt", linea);
    in.descrizioni.treno = TestoDescrizione::letta("L_T-.txt", treno);
    in.compila = compilatore("L", "T", 1);
    const auto s = verifica(in);
    const auto r = righe(s);
    ASSERT_EQ(r.size(), 1u) << ::testing::PrintToString(r);
    // The part before the quoted value is compared, which leaves the remedy's wording free to
    // change.
    EXPECT_EQ(r[0].substr(0, r[0].find(" (letto")),
              "L_linea.txt:4:1: avviso: chiave sconosciuta, riga ignorata: 5001 volte, dalla "
              "riga 4 alla riga 5004");
    EXPECT_NE(r[0].find("(letto \"abc\", alla riga 4"), std::string::npos) << r[0];
    EXPECT_EQ(riepilogo(s), "0 errori, 5001 avvisi");
}

// 300 signs in one cell: each one's error is found by compiling again without the one
// before, as many times as the budget of a small pair allows; the run of errors is one
// line, and the search says where it stopped.
TEST(Raccolta, TheSearchForHiddenErrorsStopsWithinItsBudgetAndSaysSo) {
    std::string linea = "[generale]\r\nlunghezza percorso, 10000\r\n[cartelli]\r\n";
    for (int i = 0; i < 300; ++i) linea += "cartello_indicatore, 1000, X\r\n";
    linea += "[fine]\r\n";
    const std::string treno =
        "[generale]\r\nnumero vetture, 5\r\naderenza, 0, 100\r\nvelocita, 0, 60\r\n"
        "stazione, 5000, 12, 300, 0,0,0, 0,0,0, 0,0,0, 0, 8,0,0, A\r\n[fine]\r\n";
    IngressoVerifica in;
    in.descrizioni.linea = TestoDescrizione::letta("L_linea.txt", linea);
    in.descrizioni.treno = TestoDescrizione::letta("L_T-.txt", treno);
    int compilazioni = 0;
    const Compilatore vero = compilatore("L", "T", 1);
    // Counts each compile the checker asks for. The lambda holds compilazioni and vero by
    // reference; both outlive the call to verifica().
    in.compila = [&](const Descrizioni& d) {
        ++compilazioni;
        return vero(d);
    };
    const auto s = verifica(in);
    const auto r = righe(s);
    ASSERT_EQ(r.size(), 2u) << ::testing::PrintToString(r);
    EXPECT_EQ(r[0].substr(0, r[0].find(" (letto")),
              "L_linea.txt:1:1: avviso: ricerca di altri errori interrotta dopo 32 compilazioni di "
              "prova");
    EXPECT_EQ(r[1].substr(0, r[1].find(" (letto")),
              "L_linea.txt:5:22: errore: codice_errore 6: cella del cartello occupata: 32 volte, "
              "dalla riga 5 alla riga 36");
    EXPECT_EQ(compilazioni, 1 + 32);  // the pair as given, then the search's
    EXPECT_EQ(riepilogo(s), "32 errori, 1 avviso");
}

}  // namespace
}  // namespace scenario::verifica
