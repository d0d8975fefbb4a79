// File faults during a whole run: a full disk and a writer killed in the middle of a
// file. In every case no final file is truncated or mixed with old content.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <thread>

#include "app/esecuzione.h"
#include "app/programma_compile.h"
#include "output/nomi_file.h"
#include "platform/file.h"
#include "platform/interfaccia.h"
#include "platform/testo.h"
#include "prova/cartella_temporanea.h"
#include "prova/disco_guasto.h"
#include "prova/processo.h"
#include "sources/descrizioni.h"

namespace scenario {
namespace {

namespace fs = std::filesystem;

using namespace prova;

const std::string L = linea_incorporata;
const std::string T = treno_incorporato;

std::vector<std::string> temporanei(const fs::path& dir) {
    std::vector<std::string> t;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().find(".tmp") != std::string::npos)
            t.push_back(e.path().filename().string());
    return t;
}

// scenario-build's run into `dir`, as a function in a child process on `guasto`'s disk.
prova::Esito costruisci_su(DiscoGuasto& guasto, const fs::path& dir) {
    return in_figlio(
        [&] {
            DiscoInUso in_uso(guasto);
            InterfacciaConsole ui;
            return esegui_programma(dir, ui);
        },
        dir);
}

// The kills at a chosen byte run the program as a function in a child process: forked on
// POSIX; on Windows, which has no fork, this test program run again on a test of its own
// (prova::rieseguito_su) that does the run on the disk that kills it.
// The run killed once `byte` bytes of the file whose name ends in `coda` are written.
#ifdef _WIN32
// The kill the parent chose for its child, from the child's environment: the ending of
// the file's name and the bytes written before it. A child without them ends at once.
void uccidi_dove_dice_l_ambiente(DiscoGuasto& guasto) {
    const char* coda = std::getenv("SCENARIO_PROVA_CODA");
    const char* byte = std::getenv("SCENARIO_PROVA_BYTE");
    if (!coda || !byte) {
        std::fprintf(stderr, "SCENARIO_PROVA_CODA e SCENARIO_PROVA_BYTE mancano\n");
        std::_Exit(2);
    }
    guasto.uccidi_dopo(coda, std::stoull(byte));
}

// The child of costruisci_uccisa on Windows: the run into its working folder, on the disk
// that kills it where its environment says.
TEST(GuastiFile, DISABLED_CostruisceSuUnDiscoCheUccide) {
    DiscoGuasto guasto;
    uccidi_dove_dice_l_ambiente(guasto);
    DiscoInUso in_uso(guasto);
    InterfacciaConsole ui;
    // The run's own status, not the test program's.
    std::_Exit(esegui_programma(fs::current_path(), ui));
}

// The same for scenario-compile, with its arguments on this program's command line,
// where the compile's body reads them on Windows. documenti_test.cpp's kills run it too.
TEST(GuastiFile, DISABLED_CompilaSuUnDiscoCheUccide) {
    DiscoGuasto guasto;
    uccidi_dove_dice_l_ambiente(guasto);
    DiscoInUso in_uso(guasto);
    std::string nome = "scenario-compile";
    char* argv[] = {nome.data(), nullptr};
    std::_Exit(scenario_compile(1, argv));
}

prova::Esito costruisci_uccisa(const fs::path& dir, const std::string& coda, size_t byte) {
    return rieseguito_su(
        "GuastiFile.DISABLED_CostruisceSuUnDiscoCheUccide",
        {{"SCENARIO_PROVA_CODA", coda}, {"SCENARIO_PROVA_BYTE", std::to_string(byte)}}, dir);
}
#else
prova::Esito costruisci_uccisa(const fs::path& dir, const std::string& coda, size_t byte) {
    DiscoGuasto guasto;
    guasto.uccidi_dopo(coda, byte);
    return costruisci_su(guasto, dir);
}
#endif

}  // namespace

// scenario-compile with `argomenti` in `dir`, as a function in a child process on a disk
// that kills it once `byte` bytes of the file whose name ends in `coda` are written.
prova::Esito compila_uccisa(const fs::path& dir, const std::vector<std::string>& argomenti,
                            const std::string& coda, size_t byte) {
#ifdef _WIN32
    return prova::rieseguito_su(
        "GuastiFile.DISABLED_CompilaSuUnDiscoCheUccide",
        {{"SCENARIO_PROVA_CODA", coda}, {"SCENARIO_PROVA_BYTE", std::to_string(byte)}}, dir,
        argomenti);
#else
    std::vector<std::string> a = {"scenario-compile"};
    a.insert(a.end(), argomenti.begin(), argomenti.end());
    DiscoGuasto guasto;
    guasto.uccidi_dopo(coda, byte);
    return prova::in_figlio(
        [&] {
            DiscoInUso in_uso(guasto);
            std::vector<char*> argv;
            for (auto& x : a) argv.push_back(x.data());
            argv.push_back(nullptr);
            return scenario_compile(static_cast<int>(a.size()), argv.data());
        },
        dir);
#endif
}

namespace {

TEST(GuastiFile, FullDiskEndsWithStatus3AndLeavesNoPartialFile) {
    CartellaTemporanea c;
    // Room for the text files, not for the 1.16 MB profile.
    DiscoGuasto pieno;
    pieno.spazio(600 * 1024);
    const std::string vecchio_sim = "old entry table";
    std::ofstream(c.dir / nome_file_voci(L, T)) << vecchio_sim;
    auto e = costruisci_su(pieno, c.dir);
    EXPECT_EQ(e.stato, 3);
    EXPECT_NE(e.errori.find(nome_file_profilo(L)), std::string::npos) << e.errori;
    EXPECT_NE(e.errori.find("spazio esaurito sul dispositivo"), std::string::npos) << e.errori;
    EXPECT_FALSE(fs::exists(c.dir / nome_file_profilo(L)));
    EXPECT_EQ(leggi(c.dir / nome_file_voci(L, T)),
              vecchio_sim);  // files after it stay as they were
    EXPECT_FALSE(fs::exists(c.dir / nome_file_percorso(L, T)));
    EXPECT_EQ(fs::file_size(c.dir / nome_scheda(L, T)), 3733u);  // files before it are complete
    EXPECT_TRUE(temporanei(c.dir).empty());
}

TEST(GuastiFile, WriterKilledMidFileLeavesTheOldFileWhole) {
    CartellaTemporanea c;
    auto exe = copia_programma("scenario-build", c.dir);
    const std::string vecchio = "profile of an earlier run";
    std::ofstream(c.dir / nome_file_profilo(L)) << vecchio;
    auto e = costruisci_uccisa(c.dir, "_linea.dat", 500000);
    EXPECT_EQ(e.stato, stato_ucciso);
    EXPECT_EQ(leggi(c.dir / nome_file_profilo(L)), vecchio);
    EXPECT_FALSE(fs::exists(c.dir / nome_file_voci(L, T)));
    EXPECT_EQ(temporanei(c.dir).size(), 1u);  // the killed writer's, under a hidden name

    // The next run replaces the file and clears the orphan.
    e = esegui({exe.string()}, c.dir);
    EXPECT_EQ(e.stato, 0) << e.errori;
    EXPECT_EQ(fs::file_size(c.dir / nome_file_profilo(L)), 1159964u);
    EXPECT_TRUE(temporanei(c.dir).empty());
}

// The three binary files are renamed only once all three are on the disk: a writer
// killed in the last of them leaves the old profile and entry table too.
TEST(GuastiFile, WriterKilledInTheLastBinaryFileLeavesAllThreeOld) {
    CartellaTemporanea c;
    auto exe = copia_programma("scenario-build", c.dir);
    const std::string vecchio = "file of an earlier run";
    for (const auto& nome : {nome_file_profilo(L), nome_file_voci(L, T), nome_file_percorso(L, T)})
        std::ofstream(c.dir / nome) << vecchio;
    auto e = costruisci_uccisa(c.dir, "_Merci.dat", 10000);
    EXPECT_EQ(e.stato, stato_ucciso);
    for (const auto& nome : {nome_file_profilo(L), nome_file_voci(L, T), nome_file_percorso(L, T)})
        EXPECT_EQ(leggi(c.dir / nome), vecchio) << nome;
    EXPECT_EQ(fs::file_size(c.dir / nome_scheda(L, T)), 3733u);  // the documents came before
    EXPECT_EQ(temporanei(c.dir).size(), 3u);

    e = esegui({exe.string()}, c.dir);
    EXPECT_EQ(e.stato, 0) << e.errori;
    EXPECT_EQ(fs::file_size(c.dir / nome_file_percorso(L, T)), 17415u);
    EXPECT_TRUE(temporanei(c.dir).empty());
}

// A final name that cannot take its new file (a folder at the track cells' name, as
// another user's file in a sticky folder would be) fails the run with status 3 before
// any binary file changes: the profile and the entry table stay those of the earlier
// run, and no hidden file is left.
TEST(GuastiFile, AFinalNameThatCannotBeReplacedLeavesTheWholeOldSet) {
    CartellaTemporanea c;
    auto exe = copia_programma("scenario-build", c.dir);
    const std::string vecchio = "file of an earlier run";
    std::ofstream(c.dir / nome_file_profilo(L)) << vecchio;
    std::ofstream(c.dir / nome_file_voci(L, T)) << vecchio;
    fs::create_directory(c.dir / nome_file_percorso(L, T));
    const auto e = esegui({exe.string()}, c.dir);
    EXPECT_EQ(e.stato, 3) << e.errori;
    EXPECT_NE(e.errori.find(nome_file_percorso(L, T) + ": e' una cartella"), std::string::npos)
        << e.errori;
    EXPECT_EQ(leggi(c.dir / nome_file_profilo(L)), vecchio);
    EXPECT_EQ(leggi(c.dir / nome_file_voci(L, T)), vecchio);
    EXPECT_TRUE(temporanei(c.dir).empty());
}

// A run that fails after writing its descriptions and before reading them (a folder at
// a document's name, or at the train description's) leaves no description behind.
TEST(GuastiFile, AFailedRunLeavesNoDescriptionBehind) {
    for (const std::string& cartella : {nome_note(L, T), nome_descrizione_treno(L, T)}) {
        SCOPED_TRACE(cartella);
        CartellaTemporanea c;
        auto exe = copia_programma("scenario-build", c.dir);
        fs::create_directory(c.dir / cartella);
        const auto e = esegui({exe.string()}, c.dir);
        EXPECT_EQ(e.stato, 3) << e.errori;
        EXPECT_FALSE(fs::exists(c.dir / nome_descrizione_linea(L)));
        EXPECT_EQ(fs::is_directory(c.dir / nome_descrizione_treno(L, T)),
                  cartella == nome_descrizione_treno(L, T));
        EXPECT_TRUE(temporanei(c.dir).empty());
    }
}

// The three binary files, in the order the run renames them.
std::vector<std::string> nomi_binari() {
    return {nome_file_profilo(L), nome_file_voci(L, T), nome_file_percorso(L, T)};
}

enum class Esito { vecchio, nuovo, misto };

// All old, all new, or a mix; a mix is allowed only as the rename window leaves it: the
// first files of the order new, the others old with their new content whole under a
// hidden temporary name beside them, ready for its rename.
Esito esito_insieme(const fs::path& dir, const std::vector<std::string>& vecchi,
                    const std::vector<std::string>& nuovi) {
    const auto nomi = nomi_binari();
    std::vector<bool> nuovo;
    for (size_t i = 0; i < nomi.size(); ++i) {
        const std::string ora = leggi(dir / nomi[i]);
        EXPECT_TRUE(ora == vecchi[i] || ora == nuovi[i]) << nomi[i] << " is neither";
        nuovo.push_back(ora == nuovi[i]);
    }
    if (nuovo == std::vector<bool>(3, false)) return Esito::vecchio;
    if (nuovo == std::vector<bool>(3, true)) return Esito::nuovo;
    for (size_t i = 1; i < nomi.size(); ++i)
        EXPECT_FALSE(nuovo[i] && !nuovo[i - 1]) << "renamed out of order: " << nomi[i];
    for (size_t i = 0; i < nomi.size(); ++i) {
        if (nuovo[i]) continue;
        bool pronto = false;
        for (const auto& e : fs::directory_iterator(dir))
            pronto = pronto || (e.path().filename().string().starts_with("." + nomi[i]) &&
                                leggi(e.path()) == nuovi[i]);
        EXPECT_TRUE(pronto) << nomi[i] << " was not yet renamed, and its new content is not whole";
    }
    return Esito::misto;
}

// Before each kill: the three files of an earlier run, and no temporary file.
std::vector<std::string> prepara_vecchi(const fs::path& dir) {
    for (const auto& t : temporanei(dir)) fs::remove(dir / t);
    std::vector<std::string> vecchi;
    for (const auto& nome : nomi_binari()) {
        vecchi.push_back("file of an earlier run: " + nome);
        std::ofstream(dir / nome) << vecchi.back();
    }
    return vecchi;
}

// A kill anywhere in the run: at chosen byte counts of each file the run writes,
// and by a signal at random moments over the whole run. Every kill leaves the three
// binary files all old or all new, but for a kill between two of their renames, which
// the test counts; and the next run never waits for a killed one.
TEST(GuastiFile, AKillAnywhereLeavesTheThreeBinaryFilesAllOldOrAllNew) {
    CartellaTemporanea solo, c;
    ASSERT_EQ(esegui({copia_programma("scenario-build", solo.dir).string()}, solo.dir).stato, 0);
    std::vector<std::string> nuovi;
    for (const auto& nome : nomi_binari()) nuovi.push_back(leggi(solo.dir / nome));
    const auto exe = copia_programma("scenario-build", c.dir);
    int uccisioni_al_byte = 0;
    // Each file the run writes, by the end of its name, with its size.
    const std::vector<std::pair<std::string, size_t>> file = {
        {"_linea.txt", testo_da_righe(righe_linea()).size()},
        {"_Merci-.txt", testo_da_righe(righe_treno()).size()},
        {"_note.txt", fs::file_size(solo.dir / nome_note(L, T))},
        {"_rallentamenti.txt", fs::file_size(solo.dir / nome_rallentamenti(L, T))},
        {"_scheda_treno.txt", fs::file_size(solo.dir / nome_scheda(L, T))},
        {"_linea.dat", nuovi[0].size()},
        {"_Merci.sim", nuovi[1].size()},
        {"_Merci.dat", nuovi[2].size()},
    };
    for (const auto& [coda, byte] : file)
        for (const size_t n : {size_t{0}, size_t{1}, byte / 2, byte - 1}) {
            SCOPED_TRACE(coda + ":" + std::to_string(n));
            const auto vecchi = prepara_vecchi(c.dir);
            const auto e = costruisci_uccisa(c.dir, coda, n);
            EXPECT_EQ(e.stato, stato_ucciso);
            EXPECT_EQ(esito_insieme(c.dir, vecchi, nuovi), Esito::vecchio);
            ++uccisioni_al_byte;
        }

    // Kills at moments spread over a whole run, measured here on a few runs (to the
    // 10 ms the wait for a child polls at: the later kills find some runs ended).
    auto inizio = std::chrono::steady_clock::now();
    for (int i = 0; i < 3; ++i) ASSERT_EQ(esegui({exe.string()}, c.dir).stato, 0);
    const auto durata = (std::chrono::steady_clock::now() - inizio) / 3;
#if defined(__SANITIZE_ADDRESS__)
    const int uccisioni = 40;
#else
    const int uccisioni = 300;
#endif
    std::mt19937 caso(20261218);
    std::uniform_int_distribution<int64_t> momento(
        0, std::chrono::duration_cast<std::chrono::microseconds>(durata).count());
    int vecchi_n = 0, nuovi_n = 0, finiti = 0, misti = 0;
    for (int i = 0; i < uccisioni && !HasFailure(); ++i) {
        SCOPED_TRACE("kill " + std::to_string(i));
        const auto vecchi = prepara_vecchi(c.dir);
        Figlio f({exe.string()}, std::nullopt, c.dir);
        std::this_thread::sleep_for(std::chrono::microseconds(momento(caso)));
        f.uccidi();
        const auto stato = f.attendi(std::chrono::seconds(60));
        ASSERT_TRUE(stato) << "a run that does not end: waiting for a killed one?";
        if (*stato == 0)
            ++finiti;
        else
            EXPECT_EQ(*stato, stato_ucciso) << f.errori();
        switch (esito_insieme(c.dir, vecchi, nuovi)) {
            case Esito::vecchio:
                ++vecchi_n;
                break;
            case Esito::nuovo:
                ++nuovi_n;
                break;
            case Esito::misto:
                ++misti;
                break;
        }
        EXPECT_FALSE(*stato == 0 && fs::exists(c.dir / nome_file_percorso(L, T)) &&
                     leggi(c.dir / nome_file_percorso(L, T)) != nuovi[2]);
    }
    std::cout << "[ figures  ] " << uccisioni_al_byte << " kills at a byte of a file, all old; "
              << uccisioni << " kills at random moments of a "
              << std::chrono::duration_cast<std::chrono::microseconds>(durata).count()
              << " us run: " << vecchi_n << " all old, " << nuovi_n << " all new (" << finiti
              << " of them had ended), " << misti << " inside the rename window" << std::endl;

    // A killed run holds nothing: the next one neither waits nor leaves anything behind.
    const auto e = esegui({exe.string()}, c.dir);
    EXPECT_EQ(e.stato, 0) << e.errori;
    EXPECT_EQ(e.errori.find("Attendere: la cartella"), std::string::npos) << e.errori;
    EXPECT_EQ(esito_insieme(c.dir, {"", "", ""}, nuovi), Esito::nuovo);
    EXPECT_TRUE(temporanei(c.dir).empty());
}

// The largest compile (a 1000000 m line, its 20 MB profile over the one of an earlier
// compile of 990000 m) killed at random moments: every file is old or new, the driver's
// card of the group with them, a mixed set only as the renames leave it, in their order;
// the mixed sets are counted. The old
// profile's blocks are freed after the group, so the window between the first and the
// last rename is a few system calls long.
TEST(GuastiFile, KillsOfTheLargestCompileRarelyMixTheSet) {
    const fs::path generatore = cartella_programmi() / nome_programma("scenario-bench-linea");
    if (!fs::exists(generatore)) GTEST_SKIP() << "built without the benchmarks";
    CartellaTemporanea c;
    const std::string compile = (cartella_programmi() / "scenario-compile").string();
    // In the order of the renames; the slowdown order, the same for both lines, is
    // renamed after the card and only counted among the files left.
    const std::vector<std::string> nomi = {"Linea lunga_linea.dat", "Linea lunga_Prova.sim",
                                           "Linea lunga_Prova.dat",
                                           "Linea lunga_Prova_scheda_treno.txt"};
    const auto compila = [&](const fs::path& descrizioni, const fs::path& out) {
        return esegui({compile, "--quiet", "--out", out.string(),
                       (descrizioni / "Linea lunga_linea.txt").string(),
                       (descrizioni / "Linea lunga_Prova-.txt").string()},
                      c.dir);
    };
    std::vector<std::string> vecchi, nuovi;
    for (const auto& [metri, dove] :
         {std::pair{"990000", "vecchi"}, std::pair{"1000000", "nuovi"}}) {
        fs::create_directory(c.dir / dove);
        ASSERT_EQ(esegui({generatore.string(), (c.dir / dove).string(), metri}, c.dir).stato, 0);
        ASSERT_EQ(compila(c.dir / dove, c.dir / dove).stato, 0);
        for (const auto& n : nomi)
            (dove == std::string("vecchi") ? vecchi : nuovi).push_back(leggi(c.dir / dove / n));
    }
    const fs::path out = c.dir / "out";
    fs::create_directory(out);
    const auto prepara = [&] {
        for (const auto& e : fs::directory_iterator(out)) fs::remove(e.path());
        for (const auto& n : nomi) fs::copy_file(c.dir / "vecchi" / n, out / n);
    };
    std::chrono::steady_clock::duration durata{};
    for (int i = 0; i < 3; ++i) {
        prepara();
        const auto inizio = std::chrono::steady_clock::now();
        ASSERT_EQ(compila(c.dir / "nuovi", out).stato, 0);
        durata += (std::chrono::steady_clock::now() - inizio) / 3;
    }
#if defined(__SANITIZE_ADDRESS__)
    const int uccisioni = 40;
#else
    const int uccisioni = 300;
#endif
    std::mt19937 caso(20261219);
    std::uniform_int_distribution<int64_t> momento(
        0, std::chrono::duration_cast<std::chrono::microseconds>(durata).count());
    int vecchi_n = 0, nuovi_n = 0, misti = 0;
    for (int i = 0; i < uccisioni && !HasFailure(); ++i) {
        SCOPED_TRACE("kill " + std::to_string(i));
        prepara();
        Figlio f({compile, "--quiet", "--out", out.string(),
                  (c.dir / "nuovi" / "Linea lunga_linea.txt").string(),
                  (c.dir / "nuovi" / "Linea lunga_Prova-.txt").string()},
                 std::nullopt, c.dir);
        std::this_thread::sleep_for(std::chrono::microseconds(momento(caso)));
        f.uccidi();
        ASSERT_TRUE(f.attendi(std::chrono::seconds(60)));
        std::vector<bool> nuovo;
        for (size_t k = 0; k < nomi.size(); ++k) {
            const std::string ora = leggi(out / nomi[k]);
            EXPECT_TRUE(ora == vecchi[k] || ora == nuovi[k]) << nomi[k] << " is neither";
            nuovo.push_back(ora == nuovi[k]);
        }
        for (size_t k = 1; k < nomi.size(); ++k)
            EXPECT_FALSE(nuovo[k] && !nuovo[k - 1]) << "renamed out of order: " << nomi[k];
        if (nuovo == std::vector<bool>(nomi.size(), false))
            ++vecchi_n;
        else if (nuovo == std::vector<bool>(nomi.size(), true))
            ++nuovi_n;
        else
            ++misti;
    }
    std::cout << "[ figures  ] " << uccisioni << " kills at random moments of a "
              << std::chrono::duration_cast<std::chrono::microseconds>(durata).count()
              << " us compile of 1000000 m: " << vecchi_n << " all old, " << nuovi_n << " all new, "
              << misti << " mixed" << std::endl;
    // The next run takes over whatever a killed one left, old files under hidden names too.
    ASSERT_EQ(compila(c.dir / "nuovi", out).stato, 0);
    for (size_t k = 0; k < nomi.size(); ++k) EXPECT_EQ(leggi(out / nomi[k]), nuovi[k]);
    EXPECT_TRUE(fs::exists(out / "Linea lunga_Prova_rallentamenti.txt"));
    EXPECT_EQ(std::distance(fs::directory_iterator(out), fs::directory_iterator()),
              static_cast<std::ptrdiff_t>(nomi.size()) + 1);
}

// A run killed in the profile leaves its temporary file; the next run into that folder
// removes it even when it writes no profile at all.
TEST(GuastiFile, ARunWithoutProfileRemovesAKilledRunsProfileTemporary) {
    CartellaTemporanea c;
    sostituisci_file(c.dir / nome_descrizione_linea(L), testo_da_righe(righe_linea()));
    sostituisci_file(c.dir / nome_descrizione_treno(L, T), testo_da_righe(righe_treno()));
    const std::vector<std::string> descrizioni = {nome_descrizione_linea(L),
                                                  nome_descrizione_treno(L, T)};
    std::vector<std::string> comando = {"scenario-compile"};
    comando.insert(comando.end(), descrizioni.begin(), descrizioni.end());
    auto e = compila_uccisa(c.dir, descrizioni, "_linea.dat", 500000);
    ASSERT_EQ(e.stato, stato_ucciso);
    ASSERT_EQ(temporanei(c.dir).size(), 1u);
    comando[0] = (cartella_programmi() / "scenario-compile").string();
    comando.insert(comando.begin() + 1, "--no-profile");
    e = esegui(comando, c.dir);
    EXPECT_EQ(e.stato, 0) << e.errori;
    EXPECT_TRUE(temporanei(c.dir).empty());
    EXPECT_FALSE(fs::exists(c.dir / nome_file_profilo(L)));
    EXPECT_TRUE(fs::exists(c.dir / nome_file_percorso(L, T)));
}

}  // namespace
}  // namespace scenario
