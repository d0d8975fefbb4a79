// Whole runs of the two programs, each in a folder of its own.
#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>

#include "output/nomi_file.h"
#include "platform/file.h"
#include "platform/testo.h"
#include "prova/cartella_temporanea.h"
#include "prova/processo.h"
#include "prova/sha256.h"
#include "sources/descrizioni.h"

namespace scenario {
namespace {

namespace fs = std::filesystem;

using namespace prova;

// Both names go into the file names the tests expect and, in NoProfileAndOtherNames, straight onto
// the command line as the values of --line-name and --train-name.
const std::string L = linea_incorporata;
const std::string T = treno_incorporato;

// A file's name, without a folder, and the digest of its whole content. The same list is checked
// against different folders, so each test puts its own folder in front.
struct FileAtteso {
    std::string nome;
    std::string sha256;
};

// The order counts: NoProfileAndOtherNames takes the entry of nome_file_percorso by its index, 4,
// so a new entry goes at the end or that index moves with it. The notes file has no digest here;
// the tests that care about it check its presence, size or repeatability.
const std::vector<FileAtteso>& file_attesi() {
    static const std::vector<FileAtteso> f = {
        {nome_scheda(L, T), "761ce2e0f835f2fb1c77bedcf06c502182b5a132f7ec86c0467692994be013fd"},
        {nome_rallentamenti(L, T),
         "0f0993f2a8dbe9b5d4eae83c6f4a980b8f7b3419aabb4ae7f152ec5cff9c94b5"},
        {nome_file_profilo(L), "376deda4dbef6e06576931c427da47e9603b10b44a0d9d6b2a97d442148cca14"},
        {nome_file_voci(L, T), "0b24580cb499fdfc1e73aa04c46067acc6f7776c9bf2673dac5971a6eb0c2ad1"},
        {nome_file_percorso(L, T),
         "081b4ba57879c7dbdb8ea1bdd9fe8fd7af210c7992f98e4421dd147831cfde51"},
    };
    return f;
}

// Names only, one level deep, with folders and special files counted like ordinary ones. A set
// makes the comparison independent of the order in which the directory is listed, which the
// library leaves open.
std::set<std::string> contenuto(const fs::path& dir) {
    std::set<std::string> nomi;
    for (const auto& e : fs::directory_iterator(dir)) nomi.insert(e.path().filename().string());
    return nomi;
}

TEST(ScenarioBuild, WritesEveryFileByteForByteAndDeletesTheDescriptions) {
    CartellaTemporanea c;
    // The program is copied because it compiles into the folder of its own executable, not into
    // the current one: run in place, it would write among the built programs.
    auto exe = copia_programma("scenario-build", c.dir);
    auto e = esegui({exe.string()}, c.dir);
    EXPECT_EQ(e.stato, 0) << e.errori;
    EXPECT_EQ(e.errori, "Attendere\ncodice_errore 0 posizione_errore 0: nessun errore\n");
    for (const auto& f : file_attesi())
        EXPECT_EQ(sha256_hex(leggi(c.dir / f.nome)), f.sha256) << f.nome;
    // The whole folder is compared, not just the presence of each file: a description left
    // undeleted, or a stray temporary file, makes the sets differ. The program itself is in the
    // list because it was copied here.
    const std::set<std::string> attesi = {nome_programma("scenario-build"),
                                          nome_note(L, T),
                                          nome_rallentamenti(L, T),
                                          nome_scheda(L, T),
                                          nome_file_profilo(L),
                                          nome_file_voci(L, T),
                                          nome_file_percorso(L, T)};
    EXPECT_EQ(contenuto(c.dir), attesi);
    // The two sizes agree with each other: 1159964 = 20 * 58000 - 36 and 17415 = 15 * (58000 / 50
    // + 1) = 15 * 1161. The last test of this file expects the same two forms with 10000 in place
    // of 58000.
    EXPECT_EQ(fs::file_size(c.dir / nome_file_profilo(L)), 1159964u);
    EXPECT_EQ(fs::file_size(c.dir / nome_file_percorso(L, T)), 17415u);
}

TEST(ScenarioBuild, ReplacesLongerFilesOfAnEarlierRunWhole) {
    CartellaTemporanea c;
    auto exe = copia_programma("scenario-build", c.dir);
    // Longer than the largest file whose size is pinned above (1159964 bytes), so a run that wrote
    // over the start of an old file without cutting it would leave a tail of '#' and change its
    // digest.
    const std::string vecchio(2000000, '#');
    for (const auto& f : file_attesi()) std::ofstream(c.dir / f.nome) << vecchio;
    std::ofstream(c.dir / nome_note(L, T)) << vecchio;
    // Descriptions left behind are never read: the run writes its own.
    std::ofstream(c.dir / nome_descrizione_linea(L)) << "[generale]\r\nlunghezza percorso, 5\r\n";
    std::ofstream(c.dir / nome_descrizione_treno(L, T)) << vecchio;
    ASSERT_EQ(esegui({exe.string()}, c.dir).stato, 0);
    for (const auto& f : file_attesi())
        EXPECT_EQ(sha256_hex(leggi(c.dir / f.nome)), f.sha256) << f.nome;
    // The notes have no digest in file_attesi, so their size has to show that the 2000000 old
    // bytes are gone.
    EXPECT_LT(fs::file_size(c.dir / nome_note(L, T)), 4000u);
    EXPECT_FALSE(fs::exists(c.dir / nome_descrizione_linea(L)));
    EXPECT_FALSE(fs::exists(c.dir / nome_descrizione_treno(L, T)));
    // Kept before the second run, which writes the same path again; read afterwards, there would
    // be nothing to compare with.
    const auto note = leggi(c.dir / nome_note(L, T));
    ASSERT_EQ(esegui({exe.string()}, c.dir).stato, 0);
    EXPECT_EQ(leggi(c.dir / nome_note(L, T)), note);  // two runs, identical files
}

// A folder without the right to write in it is a POSIX one: on Windows a folder's
// read-only attribute does not stop a new file in it, and a test cannot drop its own
// rights there.
#ifndef _WIN32
// Runs `exe` in `dir` without the right to write there: as nobody when we are root.
Esito esegui_senza_scrittura(const fs::path& exe, const fs::path& dir) {
    // Root is not held back by a folder's mode bits, so taking them away would prove nothing. The
    // child runs instead as user and group 65534 with no supplementary groups, for whom the folder
    // must allow entry but not writing.
    if (geteuid() == 0)
        return esegui(
            {"/usr/bin/setpriv", "--reuid=65534", "--regid=65534", "--clear-groups", exe.string()},
            dir);
    // This replaces the whole mode: read and execute stay, since the program inside must still be
    // found and started. From here on the test cannot create files in the folder either, so the
    // executable has to be there already.
    fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
    return esegui({exe.string()}, dir);
}

// The refused write surfaces as ErroreFile, which the main of scenario-build turns into the fatal
// status after showing the message. The message must carry both the file's name and the reason, so
// the two are looked for separately.
TEST(ScenarioBuild, ReadOnlyFolderEndsWithStatus3AMessageAndNoFile) {
    CartellaTemporanea c;
    auto exe = copia_programma("scenario-build", c.dir);
    auto e = esegui_senza_scrittura(exe, c.dir);
    EXPECT_EQ(e.stato, 3);
    EXPECT_NE(e.errori.find(nome_descrizione_linea(L)), std::string::npos) << e.errori;
    EXPECT_NE(e.errori.find("permesso negato"), std::string::npos) << e.errori;
    // The bare name is enough here, without nome_programma, because this test is built only where
    // programs have no suffix.
    EXPECT_EQ(contenuto(c.dir), std::set<std::string>{"scenario-build"});
}
#endif

// The built-in descriptions, written by the program's own writers into `dir`.
void scrivi_descrizioni(const fs::path& dir) {
    sostituisci_file(dir / nome_descrizione_linea(L), testo_da_righe(righe_linea()));
    sostituisci_file(dir / nome_descrizione_treno(L, T), testo_da_righe(righe_treno()));
}

TEST(ScenarioCompile, GivesTheSameBinaryFilesAndLeavesTheDescriptions) {
    CartellaTemporanea c;
    scrivi_descrizioni(c.dir);
    fs::create_directory(c.dir / "out");
    auto exe = cartella_programmi() / "scenario-compile";
    auto e = esegui(
        {exe.string(), "--out", "out", nome_descrizione_linea(L), nome_descrizione_treno(L, T)},
        c.dir);
    EXPECT_EQ(e.stato, 0) << e.errori;
    // An exact match, so it says two things more: the compile does not print the "Attendere" line
    // of scenario-build, and the checker, which reports on standard error too, found nothing in
    // the built-in descriptions.
    EXPECT_EQ(e.errori, "codice_errore 0 posizione_errore 0: nessun errore\n");
    for (const auto& f : file_attesi()) {
        // The list is shared with the tests of scenario-build; its entries with other endings are
        // passed over rather than looked for in the output folder.
        if (!f.nome.ends_with(".dat") && !f.nome.ends_with(".sim")) continue;
        EXPECT_EQ(sha256_hex(leggi(c.dir / "out" / f.nome)), f.sha256) << f.nome;
    }
    EXPECT_TRUE(fs::exists(c.dir / nome_descrizione_linea(L)));
    EXPECT_TRUE(fs::exists(c.dir / nome_descrizione_treno(L, T)));
}

TEST(ScenarioCompile, NoProfileAndOtherNames) {
    CartellaTemporanea c;
    scrivi_descrizioni(c.dir);
    // With these file names the line and the train can no longer be told from the names of the
    // descriptions, so the command line has to give them.
    fs::rename(c.dir / nome_descrizione_linea(L), c.dir / "linea.txt");
    fs::rename(c.dir / nome_descrizione_treno(L, T), c.dir / "treno.txt");
    auto exe = cartella_programmi() / "scenario-compile";
    auto e = esegui({exe.string(), "--no-profile", "--line-name", L, "--train-name", T, "linea.txt",
                     "treno.txt"},
                    c.dir);
    EXPECT_EQ(e.stato, 0) << e.errori;
    EXPECT_FALSE(fs::exists(c.dir / nome_file_profilo(L)));
    // The digest is the one of a run with the profile: leaving the profile out must not change
    // this file by a byte.
    EXPECT_EQ(sha256_hex(leggi(c.dir / nome_file_percorso(L, T))), file_attesi()[4].sha256);
    // The same two files without the name options: the options are rejected as wrong usage, 64,
    // before the inputs are looked at, hence not 66.
    EXPECT_EQ(esegui({exe.string(), "linea.txt", "treno.txt"}, c.dir).stato, 64);
}

// Each kind of input a user may hand in by mistake, as the line and as the train
// description: exit 66 at once with the name and the system's reason, nothing written,
// the author's files untouched.
TEST(ScenarioCompile, AnInputThatCannotBeReadEndsWith66BeforeAnythingElse) {
    struct Caso {
        std::string nome;
        std::function<void(const fs::path&)> prepara;  // makes the bad input at that path
        std::string motivo;
    };
    // Each preparation finds its path free, because the loop removes the good description first.
    // "missing" therefore has nothing left to do.
    const std::vector<Caso> casi = {
        {"missing", [](const fs::path&) {}, "file o cartella inesistente"},
        {"folder", [](const fs::path& f) { fs::create_directory(f); }, "e' una cartella"},
#ifndef _WIN32
        // No FIFO on Windows, and a file's rights are not taken away with a mode.
        {"FIFO", [](const fs::path& f) { ASSERT_EQ(mkfifo(f.c_str(), 0644), 0); },
         "non e' un file ordinario"},
        {"unreadable",
         [](const fs::path& f) {
             // The content goes in before the rights are taken away; in the other order a test not
             // run as root could not open the file to write it.
             std::ofstream(f) << "[generale]\r\n";
             fs::permissions(f, fs::perms::none);
         },
         "permesso negato"},
#endif
    };
    const std::string LD = nome_descrizione_linea(L), TD = nome_descrizione_treno(L, T);
    for (const auto& caso : casi)
        for (const std::string& cattivo : {LD, TD}) {
            SCOPED_TRACE(caso.nome + " as " + cattivo);
            CartellaTemporanea c;
            scrivi_descrizioni(c.dir);
            fs::remove(c.dir / cattivo);
            caso.prepara(c.dir / cattivo);
            const auto exe = copia_programma("scenario-compile", c.dir);
#ifdef _WIN32
            const std::vector<std::string> comando = {exe.string(), LD, TD};
#else
            // Opening a FIFO to read waits for a writer that never comes. With the limit, such a
            // program ends with the status of timeout, 124, and fails the check for 66 instead of
            // hanging the tests.
            std::vector<std::string> comando = {"/usr/bin/timeout", "20", exe.string(), LD, TD};
            // Inserting at position 2 puts setpriv after "timeout 20" and before the program:
            // timeout 20 setpriv ... scenario-compile LINE TRAIN. The time limit thus covers the
            // whole chain.
            if (geteuid() == 0)  // root reads any file: the unreadable one needs another user
                comando.insert(comando.begin() + 2, {"/usr/bin/setpriv", "--reuid=65534",
                                                     "--regid=65534", "--clear-groups"});
#endif
            // Taken once the bad input and the program are in place, so that any difference
            // afterwards comes from the run.
            const auto prima = contenuto(c.dir);
            const auto e = esegui(comando, c.dir);
            EXPECT_EQ(e.stato, 66);
            EXPECT_EQ(e.errori, "scenario-compile: " + cattivo + ": " + caso.motivo + "\n");
            EXPECT_EQ(contenuto(c.dir), prima);
            // Only the other description is read back: the bad one may be missing, a folder or a
            // FIFO, and reading the FIFO here would block the test itself.
            const std::string buono = cattivo == LD ? TD : LD;
            EXPECT_EQ(leggi(c.dir / buono),
                      testo_da_righe(buono == LD ? righe_linea() : righe_treno()));
        }
}

// Every program answers --help and --version on standard output with exit 0 and does
// nothing else; scenario-build refuses any other argument with its usage and 64.
TEST(Programmi, AnswerHelpAndVersionAndDoNothingElse) {
    for (const std::string nome :
         {"scenario-build", "scenario-compile", "scenario-check", "scenario-dump", "scenario-plot",
          "scenario-watch", "scenario-lsp", "scenario-bench-linea", "scenario-bench"}) {
        SCOPED_TRACE(nome);
        // A program that is not there passes only if it is one of the optional ones; for the
        // others the absence is a failure, not a silent skip.
        if (!fs::exists(cartella_programmi() / nome_programma(nome))) {
            // Benchmarks are optional, and so is the watch where cpp-httplib is missing.
            EXPECT_TRUE(nome.starts_with("scenario-bench") || nome == "scenario-watch")
                << "not built";
            continue;
        }
        CartellaTemporanea c;
        const auto exe = copia_programma(nome, c.dir);
        auto e = esegui({exe.string(), "--help"}, c.dir);
        EXPECT_EQ(e.stato, 0) << e.errori;
        EXPECT_NE(e.uscita.find(nome), std::string::npos) << e.uscita;
        EXPECT_EQ(e.errori, "");
        e = esegui({exe.string(), "--version"}, c.dir);
        EXPECT_EQ(e.stato, 0) << e.errori;
        EXPECT_EQ(e.uscita, nome + " 1.0.0\n");
        EXPECT_EQ(e.errori, "");
        // The copy stands alone in its folder, so any file written while answering would show up
        // here.
        EXPECT_EQ(contenuto(c.dir), std::set<std::string>{nome_programma(nome)});
    }
    CartellaTemporanea c;
    const auto exe = copia_programma("scenario-build", c.dir);
    // The last case shows that --help counts only by itself: with another argument it is wrong
    // usage. The first element spells out its type because the braced lists after it give the
    // compiler nothing to deduce one from.
    for (const std::vector<std::string>& argomenti :
         {std::vector<std::string>{"x"}, {"--out", "d"}, {"--help", "x"}}) {
        std::vector<std::string> comando = {exe.string()};
        comando.insert(comando.end(), argomenti.begin(), argomenti.end());
        const auto e = esegui(comando, c.dir);
        EXPECT_EQ(e.stato, 64) << argomenti[0];
        EXPECT_NE(e.errori.find("uso: scenario-build"), std::string::npos) << e.errori;
        EXPECT_EQ(contenuto(c.dir), std::set<std::string>{nome_programma("scenario-build")});
    }
}

// An unknown option is told in the programs' one language by every program, the
// benchmark among them (its library would say it in its own words), with exit 64.
TEST(Programmi, AnUnknownOptionIsToldTheSameWayByEveryProgram) {
    for (const std::string nome :
         {"scenario-build", "scenario-compile", "scenario-check", "scenario-dump", "scenario-plot",
          "scenario-watch", "scenario-lsp", "scenario-bench-linea", "scenario-bench"}) {
        SCOPED_TRACE(nome);
        // benchmarks, the watch: optional
        if (!fs::exists(cartella_programmi() / nome_programma(nome))) continue;
        CartellaTemporanea c;
        const auto e = esegui({(cartella_programmi() / nome).string(), "--bogus"}, c.dir);
        EXPECT_EQ(e.stato, 64);
        // The usage must follow directly on the next line, and the name appears twice, so a
        // program that answered under another's name would fail.
        EXPECT_TRUE(e.errori.starts_with(nome + ": opzione sconosciuta --bogus\nuso: " + nome))
            << e.errori;
    }
}

}  // namespace
}  // namespace scenario

namespace scenario {
namespace {

using namespace prova;

// A short line with one feature in cell 1 (position 0) whose parameters the stamp needs.
void scrivi_linea_con_cella_1(const fs::path& dir, const std::string& indicatore) {
    std::ofstream(dir / "S_linea.txt", std::ios::binary)
        << "[generale]\r\nlunghezza percorso, 3000\r\n[curve]\r\n"
        << indicatore << "\r\n[fine]\r\n";
    // An empty general block is enough for a train. The names S_linea.txt and S_T-.txt lead to the
    // outputs S_linea.dat, S_T.dat and S_T.sim that the tests below look for.
    std::ofstream(dir / "S_T-.txt", std::ios::binary) << "[generale]\r\n[fine]\r\n";
}

TEST(ScenarioCompile, TakenReservedPlaceStopsWithTheBoxAndNoBinaryFile) {
    struct Caso {
        std::string indicatore;
        std::string messaggio;
        std::string parametro;
    };
    // The two records differ only in which field after the position holds the 1: the first fills
    // the cell's first parameter, the second its second, and each has its own error number.
    const std::vector<Caso> casi = {
        {"indicatori_vmax, 0, 1, 0, 0, 0, 0, 0, 0, 0", " Errore n. 1250\n",
         "primo"},  // cell 1 par1 = 20
        {"indicatori_vmax, 0, 0, 1, 0, 0, 0, 0, 0, 0", " Errore n. 1251\n",
         "secondo"},  // cell 1 par2 = 20
    };
    for (const auto& caso : casi) {
        CartellaTemporanea c;
        scrivi_linea_con_cella_1(c.dir, caso.indicatore);
        // An older result is planted for one of the three outputs only: it must survive the stop,
        // while the two .dat files, absent before, must not appear.
        std::ofstream(c.dir / "S_T.sim") << "older";
        auto e = esegui(
            {(cartella_programmi() / "scenario-compile").string(), "S_linea.txt", "S_T-.txt"},
            c.dir);
        // Status 2 sets this stop apart from an error recorded by the readers, which ends with 1
        // in the tests below. Here the readers found nothing wrong, hence codice_errore 0 in the
        // last line.
        EXPECT_EQ(e.stato, 2);
        // The checker's report first; then the box, the record in the reserved cell, then
        // the status the readers had recorded when the stamp stopped the run.
        EXPECT_TRUE(e.errori.starts_with("S_linea.txt:4:18: errore: ")) << e.errori;
        // Column 18 above is where the position begins: "indicatori_vmax" takes 15 columns, the
        // comma and the space two more. Only the start and the end of the output are compared,
        // which leaves the rest of the checker's report free to change.
        EXPECT_TRUE(e.errori.ends_with(caso.messaggio +
                                       "S_linea.txt:4: questo record occupa la cella 1, il cui " +
                                       caso.parametro +
                                       " parametro e' riservato al timbro dello scenario: "
                                       "spostarlo piu' avanti\n"
                                       "codice_errore 0 posizione_errore 0: nessun errore\n"))
            << e.errori;
        EXPECT_FALSE(fs::exists(c.dir / "S_linea.dat"));
        EXPECT_FALSE(fs::exists(c.dir / "S_T.dat"));
        EXPECT_EQ(leggi(c.dir / "S_T.sim"), "older");
    }
}

TEST(ScenarioCompile, ReaderStoppedBeforeSizingLeavesOlderBinaryFilesUntouched) {
    CartellaTemporanea c;
    // Without a [generale] block the reader stops with codice_errore 102 before the length of the
    // line is known. The train description is valid, so the error can only come from the line.
    std::ofstream(c.dir / "S_linea.txt", std::ios::binary) << "no general block here\r\n";
    std::ofstream(c.dir / "S_T-.txt", std::ios::binary) << "[generale]\r\n[fine]\r\n";
    for (const char* f : {"S_linea.dat", "S_T.sim", "S_T.dat"}) std::ofstream(c.dir / f) << "older";
    auto e = esegui(
        {(cartella_programmi() / "scenario-compile").string(), "S_linea.txt", "S_T-.txt"}, c.dir);
    EXPECT_EQ(e.stato, 1);
    // The folder is named as "." because no --out was given. The message has to say that the older
    // files stay and which option writes them all the same.
    EXPECT_TRUE(e.errori.ends_with(
        "nessun file compilato scritto in . per il codice_errore 102: i file gia' presenti "
        "restano come erano (--write-on-error li scrive lo stesso)\n"
        "S_linea.txt:1: codice_errore 102 posizione_errore 0: sezione [generale] non trovata\n"))
        << e.errori;
    for (const char* f : {"S_linea.dat", "S_T.sim", "S_T.dat"})
        EXPECT_EQ(leggi(c.dir / f), "older") << f;
}

TEST(ScenarioCompile, WriteOnErrorStillWritesEveryFileAndNamesTheRecord) {
    CartellaTemporanea c;
    std::ofstream(c.dir / "S_linea.txt", std::ios::binary)
        << "[generale]\r\nlunghezza percorso, 3000\r\n[curve]\r\npendenza, 0, 0\r\n"
        << "pendenza, 90000, 5\r\n[fine]\r\n";
    std::ofstream(c.dir / "S_T-.txt", std::ios::binary) << "[generale]\r\n[fine]\r\n";
    // Without the option an error status holds the files back, as in the test above. With it the
    // files are written but the exit status stays 1, so a caller still learns of the error.
    auto e = esegui({(cartella_programmi() / "scenario-compile").string(), "--write-on-error",
                     "S_linea.txt", "S_T-.txt"},
                    c.dir);
    EXPECT_EQ(e.stato, 1);
    EXPECT_TRUE(e.errori.starts_with("S_linea.txt:5:11: errore: codice_errore 15")) << e.errori;
    EXPECT_TRUE(
        e.errori.ends_with("S_linea.txt:5: codice_errore 15 posizione_errore 90000: posizione "
                           "oltre la fine del percorso\n"))
        << e.errori;
    // Both sizes are reckoned on 10000, not on the declared 3000: 15 * 201 = 3015 bytes here, and
    // 20 * 10000 - 36 = 199964 for the profile.
    EXPECT_EQ(fs::file_size(c.dir / "S_T.dat"), 15u * 201);  // round(10000 / 50) = 200
    EXPECT_EQ(fs::file_size(c.dir / "S_linea.dat"), 20u * 10000 - 36);
    EXPECT_TRUE(fs::exists(c.dir / "S_T.sim"));
}

}  // namespace
}  // namespace scenario
