// scenario-check as a program, and the checker's report inside scenario-compile.
#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <filesystem>
#include <fstream>

#include "output/nomi_file.h"
#include "platform/file.h"
#include "platform/testo.h"
#include "prova/cartella_temporanea.h"
#include "prova/processo.h"
#include "sources/descrizioni.h"

namespace scenario {
namespace {

namespace fs = std::filesystem;
using namespace prova;

// Lines end in CRLF, and scrivi writes them in binary mode so that the same bytes reach the disk
// on every platform.
const std::string linea =
    "[generale]\r\nlunghezza percorso, 10000\r\n[pendenze]\r\npendenza, 0, 0\r\n[fine]\r\n";
const std::string treno_buono =
    "[generale]\r\nnumero vetture, 5\r\naderenza, 0, 100\r\nvelocita, 0, 60\r\n"
    "stazione, 1000, 12, 300, 0,0,0, 0,0,0, 0,0,0, 0, 8,0,0, A\r\n[fine]\r\n";
// The word "novanta" starts at column 17: "velocita," fills 1 to 9, "1500," fills 11 to 15, with a
// space after each.
const std::string avviso = "velocita, 1500, novanta\r\n";  // line 6
const std::string errore = "stazione, 5030, 12, 300, 0,0,0, 0,0,0, 0,0,0, 0, 8,0,0, B\r\n";

// The file names give line S and train T by the program's own naming patterns, so most runs need
// no --line-name or --train-name. A second call in the same folder replaces both files.
void scrivi(const fs::path& dir, const std::string& treno_in_piu) {
    std::string t = treno_buono;
    t.insert(t.find("[fine]"), treno_in_piu);
    std::ofstream(dir / "S_linea.txt", std::ios::binary) << linea;
    std::ofstream(dir / "S_T-.txt", std::ios::binary) << t;
}

// Runs with `dir` as the working folder, so the tests can pass bare file names and expect the same
// bare names in the findings.
Esito check(const fs::path& dir, std::vector<std::string> opzioni) {
    std::vector<std::string> comando = {(cartella_programmi() / "scenario-check").string()};
    comando.insert(comando.end(), opzioni.begin(), opzioni.end());
    return esegui(comando, dir);
}

// Each case gets a fresh folder, a train text with its own extra lines, and the options to try. It
// then checks the status, the lines that must and must not appear, and the summary that closes the
// output.
TEST(ScenarioCheck, ExitStatusAndReport) {
    const std::string riga_avviso =
        "S_T-.txt:6:17: avviso: valore non numerico di \"velocita\", letto come 0";
    const std::string riga_errore = "S_T-.txt:7:11: errore: codice_errore 8:";
    struct Caso {
        std::string in_piu;
        std::vector<std::string> opzioni;
        int stato;
        std::vector<std::string> presenti, assenti;
        std::string riepilogo;
    };
    // The same warning gives 0 alone and 1 with --werror, under an unchanged summary. With --quiet
    // its line goes but the count stays, and an error gives 1 with or without --quiet.
    const std::vector<Caso> casi = {
        {"", {}, 0, {}, {"S_T-.txt:"}, "scenario-check: 0 errori, 0 avvisi\n"},
        {avviso, {}, 0, {riga_avviso}, {}, "scenario-check: 0 errori, 1 avviso\n"},
        {avviso, {"--werror"}, 1, {riga_avviso}, {}, "scenario-check: 0 errori, 1 avviso\n"},
        {avviso, {"--quiet"}, 0, {}, {riga_avviso}, "scenario-check: 0 errori, 1 avviso\n"},
        {avviso + errore,
         {},
         1,
         {riga_avviso, riga_errore},
         {},
         "scenario-check: 1 errore, 1 avviso\n"},
        {avviso + errore,
         {"--quiet"},
         1,
         {riga_errore},
         {riga_avviso},
         "scenario-check: 1 errore, 1 avviso\n"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.in_piu + (c.opzioni.empty() ? "" : c.opzioni[0]));
        CartellaTemporanea dir;
        scrivi(dir.dir, c.in_piu);
        auto opzioni = c.opzioni;
        opzioni.insert(opzioni.end(), {"S_linea.txt", "S_T-.txt"});
        const auto prima = leggi(dir.dir / "S_T-.txt");
        const auto e = check(dir.dir, opzioni);
        EXPECT_EQ(e.stato, c.stato) << e.uscita << e.errori;
        // scenario-check reports findings on standard output, so standard error must stay empty
        // even when the status is 1; scenario-compile prints the same kind of lines on standard
        // error.
        EXPECT_EQ(e.errori, "");
        for (const auto& p : c.presenti) EXPECT_NE(e.uscita.find(p), std::string::npos) << e.uscita;
        for (const auto& a : c.assenti) EXPECT_EQ(e.uscita.find(a), std::string::npos) << e.uscita;
        EXPECT_TRUE(e.uscita.ends_with(c.riepilogo)) << e.uscita;
        // It reads only: the folder holds the two descriptions as they were.
        EXPECT_EQ(leggi(dir.dir / "S_T-.txt"), prima);
        EXPECT_EQ(std::distance(fs::directory_iterator(dir.dir), fs::directory_iterator{}), 2);
    }
}

TEST(ScenarioCheck, WrongUsageAndUnreadableInput) {
    CartellaTemporanea dir;
    scrivi(dir.dir, "");
    // One file where two are required is wrong usage, answered with 64 and the usage text.
    auto e = check(dir.dir, {"S_linea.txt"});
    EXPECT_EQ(e.stato, 64);
    EXPECT_NE(e.errori.find("uso: scenario-check"), std::string::npos) << e.errori;
    // The missing file's name still fits the train pattern, so the run gets past the names and
    // fails on the file itself, with 66 and not 64.
    e = check(dir.dir, {"S_linea.txt", "S_manca-.txt"});
    EXPECT_EQ(e.stato, 66);
    EXPECT_EQ(e.errori, "scenario-check: S_manca-.txt: file o cartella inesistente\n");
    fs::create_directory(dir.dir / "cartella");
#ifndef _WIN32  // a FIFO is POSIX's
    // Opening a FIFO to read normally blocks until a writer comes, and there is none here, so the
    // program must refuse it by its type without opening it.
    ASSERT_EQ(mkfifo((dir.dir / "fifo").c_str(), 0644), 0);
    // "fifo" does not have the form NOME_linea.txt, so the line name is given by hand; a name that
    // is lacking would be wrong usage and hide the status 66 wanted here.
    e = check(dir.dir, {"--line-name", "S", "fifo", "S_T-.txt"});
    EXPECT_EQ(e.stato, 66);
    EXPECT_EQ(e.errori, "scenario-check: fifo: non e' un file ordinario\n");
#endif
    // As with the FIFO, --train-name supplies what the name "cartella" cannot, so the refusal is
    // about the folder.
    e = check(dir.dir, {"--train-name", "T", "S_linea.txt", "cartella"});
    EXPECT_EQ(e.stato, 66);
    EXPECT_EQ(e.errori, "scenario-check: cartella: e' una cartella\n");
}

// scenario-compile prints the checker's findings on standard error before its status
// line; --quiet leaves out the warnings, and with no error says nothing more than the
// status line; what it writes does not change.
TEST(ScenarioCompile, PrintsTheCheckerFindingsFirst) {
    CartellaTemporanea dir;
    scrivi(dir.dir, avviso);
    const auto exe = (cartella_programmi() / "scenario-compile").string();
    auto e = esegui({exe, "S_linea.txt", "S_T-.txt"}, dir.dir);
    EXPECT_EQ(e.stato, 0) << e.errori;
    EXPECT_TRUE(e.errori.starts_with(
        "S_T-.txt:6:17: avviso: valore non numerico di \"velocita\", letto come 0"))
        << e.errori;
    // The order matters: findings first, then the checker's summary, and the status line last.
    EXPECT_TRUE(
        e.errori.ends_with("scenario-compile: 0 errori, 1 avviso\n"
                           "codice_errore 0 posizione_errore 0: nessun errore\n"))
        << e.errori;
    // Kept from the run without --quiet, to compare with what the quiet run writes over it.
    const std::string dat = leggi(dir.dir / "S_T.dat");
    e = esegui({exe, "--quiet", "S_linea.txt", "S_T-.txt"}, dir.dir);
    // The warning is still in the description, but with no error --quiet drops the summary along
    // with the warning line, so the whole text is compared.
    EXPECT_EQ(e.errori, "codice_errore 0 posizione_errore 0: nessun errore\n");
    EXPECT_EQ(leggi(dir.dir / "S_T.dat"), dat);
    scrivi(dir.dir, avviso + errore);
    e = esegui({exe, "--quiet", "S_linea.txt", "S_T-.txt"}, dir.dir);
    EXPECT_EQ(e.stato, 1);
    EXPECT_TRUE(e.errori.starts_with("S_T-.txt:7:11: errore: codice_errore 8:")) << e.errori;
    EXPECT_NE(e.errori.find("scenario-compile: 1 errore, 1 avviso\n"), std::string::npos);
    // The colon and space are needed in the search: the summary just checked contains "1 avviso"
    // and would match the bare word.
    EXPECT_EQ(e.errori.find("avviso: "), std::string::npos) << e.errori;
}

}  // namespace
}  // namespace scenario
