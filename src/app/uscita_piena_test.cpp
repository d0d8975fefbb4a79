// Every program on a standard output that takes no byte (/dev/full): the failure is
// reported on standard error and the exit status is 3, never 0 with the output lost.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "output/nomi_file.h"
#include "prova/cartella_temporanea.h"
#include "prova/processo.h"
#include "sources/descrizioni.h"

namespace scenario {
namespace {

namespace fs = std::filesystem;

using namespace prova;

// `argomenti` run with standard output on /dev/full.
Esito su_dev_full(const std::vector<std::string>& argomenti, const fs::path& cartella) {
    // After the script, sh takes the next argument as $0 and the rest as $@, so the program and
    // its arguments pass through unsplit, spaces included. Only standard output is redirected,
    // which leaves standard error to be examined, and exec makes the exit status the program's
    // own.
    std::vector<std::string> a = {"/bin/sh", "-c", "exec \"$0\" \"$@\" > /dev/full"};
    a.insert(a.end(), argomenti.begin(), argomenti.end());
    return esegui(a, cartella);
}

// /dev/full accepts being opened and fails each write with "no space left", so a program notices
// the loss only if it checks its writes and the final flush.
TEST(UscitaPiena, EveryProgramFailsWithStatus3WhenItsOutputIsNotWritten) {
    CartellaTemporanea c;
    const auto build = copia_programma("scenario-build", c.dir);
    // A first run with a working output. The profile, cells and entry table it leaves in the
    // folder are the inputs of the dump and plot cases below.
    ASSERT_EQ(esegui({build.string()}, c.dir).stato, 0);
    const std::string L = linea_incorporata, T = treno_incorporato;
    const std::string profilo = (c.dir / nome_file_profilo(L)).string();
    const std::string voci = (c.dir / nome_file_voci(L, T)).string();
    const std::string celle = (c.dir / nome_file_percorso(L, T)).string();
    const auto programma = [](const char* nome) { return (cartella_programmi() / nome).string(); };
    const fs::path modello = c.dir / "modello";
    const fs::path descrizioni = c.dir / "descrizioni";
    // These templates are the descriptions that scenario-check reads below. The --template case in
    // the table writes to `modello` instead, so the two do not share a folder.
    ASSERT_EQ(
        esegui({programma("scenario-compile"), "--template", descrizioni.string()}, c.dir).stato,
        0);
    // A second entry table that differs, for --diff.
    const fs::path altra = c.dir / "altra";
    fs::create_directory(altra);
    const std::string voci_altre = (altra / nome_file_voci(L, T)).string();
    fs::copy_file(voci, voci_altre);
    {
        std::string byte = leggi(voci_altre);
        // Flipping the lowest bit of the middle byte makes the copy differ for certain while its
        // size stays the same: 0x40 would become 0x41, and 0x41 would become 0x40.
        byte[byte.size() / 2] ^= 1;
        std::FILE* f = std::fopen(voci_altre.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fwrite(byte.data(), 1, byte.size(), f);
        // Closed before any program reads it, since fwrite may still hold the bytes in its buffer.
        std::fclose(f);
    }
    struct Caso {
        // The name expected at the start of the error message; the path that is run is the first
        // of `argomenti`.
        std::string programma;
        std::vector<std::string> argomenti;
    };
    const std::vector<Caso> casi = {
        {"scenario-build", {build.string(), "--version"}},
        {"scenario-compile", {programma("scenario-compile"), "--help"}},
        {"scenario-compile", {programma("scenario-compile"), "--template", modello.string()}},
        {"scenario-check", {programma("scenario-check"), "--help"}},
        {"scenario-check",
         {programma("scenario-check"), (descrizioni / nome_descrizione_linea(L)).string(),
          (descrizioni / nome_descrizione_treno(L, T)).string()}},
        {"scenario-dump", {programma("scenario-dump"), profilo, celle, voci}},
        {"scenario-dump", {programma("scenario-dump"), "--json", profilo, celle, voci}},
        {"scenario-dump", {programma("scenario-dump"), "--diff", voci, voci_altre}},
        {"scenario-plot", {programma("scenario-plot"), profilo, celle, voci}},
    };
    for (const auto& caso : casi) {
        // Index 1 is the first argument after the program's path, so each case needs at least one;
        // it tells apart the cases of one program.
        SCOPED_TRACE(caso.argomenti[1]);
        const auto e = su_dev_full(caso.argomenti, c.dir);
        EXPECT_EQ(e.stato, 3) << e.errori;
        // The status alone could come from another failure, so the message must also name the
        // program, the standard output and the full device.
        EXPECT_NE(
            e.errori.find(caso.programma + ": uscita standard: spazio esaurito sul dispositivo"),
            std::string::npos)
            << e.errori;
    }
}

}  // namespace
}  // namespace scenario
