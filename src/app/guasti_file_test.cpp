// File faults during a whole run: a full disk and a writer killed in the middle of a
// file. In every case no final file is truncated or mixed with old content.
#include <gtest/gtest.h>

#include <sys/mount.h>
#include <unistd.h>
#include <filesystem>
#include <fstream>

#include <cstring>

#include "app/nomi_file.h"
#include "platform/file.h"
#include "platform/testo.h"
#include "prova/cartella_temporanea.h"
#include "prova/processo.h"
#include "sources/descrizioni.h"

namespace scenario {
namespace {

namespace fs = std::filesystem;

using namespace prova;

const std::string L = "Borgo Morlacena - Lurnio";
const std::string T = "Merci";

std::vector<std::string> temporanei(const fs::path& dir) {
    std::vector<std::string> t;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().find(".tmp") != std::string::npos)
            t.push_back(e.path().filename().string());
    return t;
}

TEST(GuastiFile, FullDiskEndsWithStatus3AndLeavesNoPartialFile) {
    if (geteuid() != 0) GTEST_SKIP() << "mounting a small tmpfs needs root";
    CartellaTemporanea c;
    // Room for the program and the text files, not for the 1.16 MB profile.
    const auto programma = fs::file_size(cartella_programmi() / "scenario-build");
    const std::string opzioni = "size=" + std::to_string(programma / 1024 + 600) + "k";
    if (mount("tmpfs", c.dir.c_str(), "tmpfs", 0, opzioni.c_str()) != 0)
        GTEST_SKIP() << "tmpfs cannot be mounted here: " << std::strerror(errno);
    struct Smonta {
        const fs::path& dir;
        ~Smonta() { umount(dir.c_str()); }
    } smonta{c.dir};
    auto exe = copia_programma("scenario-build", c.dir);
    const std::string vecchio_sim = "old entry table";
    std::ofstream(c.dir / nome_file_voci(L, T)) << vecchio_sim;
    auto e = esegui({exe.string()}, c.dir);
    EXPECT_EQ(e.stato, 3);
    EXPECT_NE(e.errori.find(nome_file_profilo(L)), std::string::npos) << e.errori;
    EXPECT_NE(e.errori.find("No space left on device"), std::string::npos) << e.errori;
    EXPECT_FALSE(fs::exists(c.dir / nome_file_profilo(L)));
    EXPECT_EQ(leggi(c.dir / nome_file_voci(L, T)),
              vecchio_sim);  // files after it stay as they were
    EXPECT_FALSE(fs::exists(c.dir / nome_file_percorso(L, T)));
    EXPECT_EQ(fs::file_size(c.dir / nome_scheda(L, T)), 3733u);  // files before it are complete
    EXPECT_TRUE(temporanei(c.dir).empty());
}

// The kill hook lives in the test variant of the program only.
const std::string con_gancio = "scenario-build-prova";

TEST(GuastiFile, WriterKilledMidFileLeavesTheOldFileWhole) {
    CartellaTemporanea c;
    auto exe = copia_programma(con_gancio, c.dir);
    const std::string vecchio = "profile of an earlier run";
    std::ofstream(c.dir / nome_file_profilo(L)) << vecchio;
    setenv("SCENARIO_INTERROMPI_SCRITTURA", "_linea.dat:500000", 1);
    auto e = esegui({exe.string()}, c.dir);
    unsetenv("SCENARIO_INTERROMPI_SCRITTURA");
    EXPECT_EQ(e.stato, 128 + SIGKILL);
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
    auto exe = copia_programma(con_gancio, c.dir);
    const std::string vecchio = "file of an earlier run";
    for (const auto& nome : {nome_file_profilo(L), nome_file_voci(L, T), nome_file_percorso(L, T)})
        std::ofstream(c.dir / nome) << vecchio;
    setenv("SCENARIO_INTERROMPI_SCRITTURA", "_Merci.dat:10000", 1);
    auto e = esegui({exe.string()}, c.dir);
    unsetenv("SCENARIO_INTERROMPI_SCRITTURA");
    EXPECT_EQ(e.stato, 128 + SIGKILL);
    for (const auto& nome : {nome_file_profilo(L), nome_file_voci(L, T), nome_file_percorso(L, T)})
        EXPECT_EQ(leggi(c.dir / nome), vecchio) << nome;
    EXPECT_EQ(fs::file_size(c.dir / nome_scheda(L, T)), 3733u);  // the documents came before
    EXPECT_EQ(temporanei(c.dir).size(), 3u);

    e = esegui({exe.string()}, c.dir);
    EXPECT_EQ(e.stato, 0) << e.errori;
    EXPECT_EQ(fs::file_size(c.dir / nome_file_percorso(L, T)), 17415u);
    EXPECT_TRUE(temporanei(c.dir).empty());
}

// A run killed in the profile leaves its temporary file; the next run into that folder
// removes it even when it writes no profile at all.
TEST(GuastiFile, ARunWithoutProfileRemovesAKilledRunsProfileTemporary) {
    CartellaTemporanea c;
    sostituisci_file(c.dir / nome_descrizione_linea(L), testo_da_righe(righe_linea()));
    sostituisci_file(c.dir / nome_descrizione_treno(L, T), testo_da_righe(righe_treno()));
    const std::vector<std::string> descrizioni = {nome_descrizione_linea(L),
                                                  nome_descrizione_treno(L, T)};
    std::vector<std::string> comando = {(cartella_programmi() / "scenario-compile-prova").string()};
    comando.insert(comando.end(), descrizioni.begin(), descrizioni.end());
    setenv("SCENARIO_INTERROMPI_SCRITTURA", "_linea.dat:500000", 1);
    auto e = esegui(comando, c.dir);
    unsetenv("SCENARIO_INTERROMPI_SCRITTURA");
    ASSERT_EQ(e.stato, 128 + SIGKILL);
    ASSERT_EQ(temporanei(c.dir).size(), 1u);
    comando.insert(comando.begin() + 1, "--no-profile");
    e = esegui(comando, c.dir);
    EXPECT_EQ(e.stato, 0) << e.errori;
    EXPECT_TRUE(temporanei(c.dir).empty());
    EXPECT_FALSE(fs::exists(c.dir / nome_file_profilo(L)));
    EXPECT_TRUE(fs::exists(c.dir / nome_file_percorso(L, T)));
}

// The programs a plain build makes, script/run's among them, hold no kill hook: the
// variable that kills their test variants in the middle of the profile changes nothing
// in them.
TEST(GuastiFile, OnlyTheTestVariantsHoldTheKillHook) {
    struct Caso {
        std::string programma;
        bool compila;  // scenario-compile on the built-in descriptions
        bool gancio;
    };
#if defined(SCENARIO_GANCIO_NEI_PROGRAMMI)
    const bool nei_programmi = true;  // SCENARIO_GANCIO_INTERRUZIONE: the programs carry it too
#else
    const bool nei_programmi = false;
#endif
    for (const Caso& k :
         {Caso{"scenario-build", false, nei_programmi}, Caso{"scenario-build-prova", false, true},
          Caso{"scenario-compile", true, nei_programmi},
          Caso{"scenario-compile-prova", true, true}}) {
        SCOPED_TRACE(k.programma);
        CartellaTemporanea c;
        auto exe = copia_programma(k.programma, c.dir);
        std::vector<std::string> comando = {exe.string()};
        if (k.compila) {
            sostituisci_file(c.dir / nome_descrizione_linea(L), testo_da_righe(righe_linea()));
            sostituisci_file(c.dir / nome_descrizione_treno(L, T), testo_da_righe(righe_treno()));
            comando.insert(comando.end(),
                           {nome_descrizione_linea(L), nome_descrizione_treno(L, T)});
        }
        setenv("SCENARIO_INTERROMPI_SCRITTURA", "_linea.dat:500000", 1);
        auto e = esegui(comando, c.dir);
        unsetenv("SCENARIO_INTERROMPI_SCRITTURA");
        EXPECT_EQ(e.stato, k.gancio ? 128 + SIGKILL : 0) << e.errori;
        EXPECT_EQ(fs::exists(c.dir / nome_file_profilo(L)), !k.gancio);
        EXPECT_EQ(temporanei(c.dir).size(), k.gancio ? 1u : 0u);
    }
}

}  // namespace
}  // namespace scenario
