// scenario-compile never writes over one of its inputs, nor two outputs on one name.
#include "app/uscite.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>

#include "app/riga_comando.h"
#include "platform/percorso.h"
#include "prova/cartella_temporanea.h"
#include "prova/processo.h"

namespace scenario {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

// D holds the author's two descriptions and a file named like the entry table of
// train T; E is a link to D (not on Windows: MinGW-w64's C++ library makes none); F is
// another folder.
struct Cartelle {
    // Declared first because the paths below are built from its folder during initialisation.
    CartellaTemporanea c;
    fs::path D = c.dir / "D", E = c.dir / "E", F = c.dir / "F";
    Cartelle() {
        fs::create_directory(D);
        fs::create_directory(F);
#ifndef _WIN32  // MinGW-w64's C++ library makes no symbolic link
        // Without the link E is just a path with nothing behind it, so the case that uses it is
        // left out on Windows too.
        fs::create_directory_symlink(D, E);
#endif
        // Each file holds its own name, so a later read can tell whether the author's content is
        // still there.
        for (const char* f : {"L_linea.txt", "L_T-.txt", "L_T.sim"})
            std::ofstream(D / f) << "file dell'autore " << f;
        std::ofstream(F / "L_T.sim") << "altro";
    }
};

TEST(UsciteInConflitto, AnOutputOverAnInputOrTwoOutputsOnOneNameIsWrongUsage) {
    struct Caso {
        // Shown in the trace when the case fails.
        const char* nome;
        // Makes what the case needs in the folders and gives the command line.
        std::function<std::vector<std::string>(const Cartelle&)> argomenti;
        // What the message must start with, right after the program's name and a colon.
        std::string motivo;  // empty: accepted
    };
    // Train T of line L into `out`, from the author's line description and `treno`.
    const auto riga = [](const fs::path& out, const fs::path& treno, const Cartelle& k,
                         std::vector<std::string> prima = {}) {
        // `prima` carries options to put ahead of the common ones. The train name is given
        // outright because inputs such as L_T.sim do not follow the naming convention, and without
        // it the command line would be refused for the missing name instead of the conflict.
        for (const std::string& a : {"--out"s, out.string(), "--train-name"s, "T"s,
                                     (k.D / "L_linea.txt").string(), treno.string()})
            prima.push_back(a);
        return prima;
    };
    // The builders run later, each on the folders of its own case, so the table itself touches no
    // file. Line L and train T make L_linea.dat, L_T.sim and L_T.dat among the outputs, and most
    // cases offer one of these names, or another way to reach it, as the train file.
    const std::vector<Caso> casi = {
        {"own descriptions", [&](const Cartelle& k) { return riga(k.D, k.D / "L_T-.txt", k); }, ""},
        {"an input named as the entry table",
         [&](const Cartelle& k) { return riga(k.D, k.D / "L_T.sim", k); },
         "la tabella delle voci "},
        {"the same file through another path",
         [&](const Cartelle& k) { return riga(k.D, k.D / ".." / "D" / "." / "L_T.sim", k); },
         "la tabella delle voci "},
#ifndef _WIN32
        {"the output folder through a link",
         [&](const Cartelle& k) { return riga(k.E, k.D / "L_T.sim", k); },
         "la tabella delle voci "},
#endif
        {"a hard link to an output",
         [&](const Cartelle& k) {
             // The output has to exist before it can be linked. The input then shares neither
             // folder nor name with it, so comparing paths would find nothing: only the identity
             // of the file gives the conflict away.
             std::ofstream(k.D / "L_T.dat") << "celle vecchie";
             fs::create_hard_link(k.D / "L_T.dat", k.F / "collegato");
             return riga(k.D, k.F / "collegato", k);
         },
         "il file delle celle "},
#ifndef _WIN32
        {"a symbolic link to an output",
         [&](const Cartelle& k) {
             // Here the input is a link in F that leads to the old profile in D, so writing the
             // profile would destroy what the input reads.
             std::ofstream(k.D / "L_linea.dat") << "profilo vecchio";
             fs::create_symlink(k.D / "L_linea.dat", k.F / "collegamento");
             return riga(k.D, k.F / "collegamento", k);
         },
         "il profilo "},
#endif
        {"a missing input under an output's name",
         [&](const Cartelle& k) { return riga(k.D, k.D / "L_T.dat", k); }, "il file delle celle "},
        {"the folder's lock file",
         [&](const Cartelle& k) {
             // The lock file is no output the author asked for, yet it is checked like one.
             std::ofstream(k.D / ".scenario.blocco") << "x";
             return riga(k.D, k.D / ".scenario.blocco", k);
         },
         "il file di blocco della cartella "},
        {"a file of that name in another folder",
         [&](const Cartelle& k) { return riga(k.D, k.F / "L_T.sim", k); }, ""},
        {"without the profile its name is free",
         [&](const Cartelle& k) {
             // The same name as the profile, accepted because --no-profile takes the profile off
             // the list of outputs.
             std::ofstream(k.D / "L_linea.dat") << "descrizione";
             return riga(k.D, k.D / "L_linea.dat", k, {"--no-profile"});
         },
         ""},
        {"a train named linea: its cells on the line's profile",
         [&](const Cartelle& k) {
             // Written out in full because `riga` gives T as the train. The profile of line L is
             // L_linea.dat, and so are the cells of train "linea"; the inputs play no part in this
             // conflict.
             return std::vector{"--out"s,
                                k.D.string(),
                                "--train-name"s,
                                "linea"s,
                                (k.D / "L_linea.txt").string(),
                                (k.D / "L_T-.txt").string()};
         },
         "il profilo e il file delle celle si chiamerebbero entrambi "},
        {"a train named linea without the profile",
         [&](const Cartelle& k) {
             // With the profile gone, L_linea.dat is the name of the cells alone.
             return std::vector{"--no-profile"s,
                                "--out"s,
                                k.D.string(),
                                "--train-name"s,
                                "linea"s,
                                (k.D / "L_linea.txt").string(),
                                (k.D / "L_T-.txt").string()};
         },
         ""},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.nome);
        // New folders for each case: the old outputs and links that one case makes would otherwise
        // be found by the next.
        Cartelle k;
        // The conflict comes out of the command line analysis itself, which is why it is answered
        // as wrong usage, with status 64 and the usage text.
        const auto e = analizza_riga_comando(caso.argomenti(k));
        if (caso.motivo.empty()) {
            EXPECT_TRUE(e.opzioni) << e.messaggio;
            continue;
        }
        EXPECT_FALSE(e.opzioni);
        EXPECT_EQ(e.stato_uscita, 64);
        // rfind from position 0 can match only at the start, so this asks that the message begin
        // with the expected text and not merely contain it.
        EXPECT_EQ(e.messaggio.rfind("scenario-compile: " + caso.motivo, 0), 0u) << e.messaggio;
        EXPECT_NE(e.messaggio.find("uso: scenario-compile"), std::string::npos);
    }
}

// Paths relative to `dir`, at every depth. The iterator does not follow directory links by
// default, so E counts as one entry and the files of D are not listed a second time through it.
std::set<std::string> contenuto(const fs::path& dir) {
    std::set<std::string> nomi;
    for (const auto& e : fs::recursive_directory_iterator(dir))
        nomi.insert(e.path().lexically_relative(dir).string());
    return nomi;
}

// The same refusal seen from outside, with the real program: besides the status and the message,
// the folders must be as they were.
TEST(UsciteInConflitto, TheProgramRefusesBeforeWritingAnything) {
    Cartelle k;
    const auto prima = contenuto(k.c.dir);
    // Run from the temporary folder with relative paths, so that the message can be compared with
    // fixed text instead of a path that changes with the folder.
    const auto e = prova::esegui({(prova::cartella_programmi() / "scenario-compile").string(),
                                  "--out", "D", "--train-name", "T", "D/L_linea.txt", "D/L_T.sim"},
                                 k.c.dir);
    EXPECT_EQ(e.stato, 64);
    // The output's name as the compile makes it in the folder --out gives: with the
    // host's separator; the input's as given.
    const std::string uscita = utf8_del_percorso(fs::path("D") / "L_T.sim");
    EXPECT_EQ(e.errori.rfind("scenario-compile: la tabella delle voci " + uscita +
                                 " sostituirebbe il file di ingresso D/L_T.sim: ",
                             0),
              0u)
        << e.errori;
    // Compares names only, so it would reveal a new output, a lock file or a temporary file, but
    // not a file overwritten in place; the next check covers that for the input at risk.
    EXPECT_EQ(contenuto(k.c.dir), prima);
    EXPECT_EQ(prova::leggi(k.D / "L_T.sim"), "file dell'autore L_T.sim");
}

}  // namespace
}  // namespace scenario
