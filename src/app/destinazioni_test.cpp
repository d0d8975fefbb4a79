// No program writes its output onto what is not an ordinary file: a device, a FIFO, a
// socket or a link to one at an output's name is a wrong command line (status 64),
// refused before anything is written, and left as it was.
#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/stat.h>
#include <sys/sysmacros.h>
#endif

#include <filesystem>
#include <fstream>
#include <functional>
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

// FIFOs, device nodes and a link to /dev/null are POSIX: a Windows folder holds none.
#ifndef _WIN32
TEST(Destinazioni, NoOutputLandsOnADeviceFifoOrALinkToOne) {
    CartellaTemporanea c;
    const auto build = copia_programma("scenario-build", c.dir);
    ASSERT_EQ(esegui({build.string()}, c.dir).stato, 0);
    const std::string L = linea_incorporata, T = treno_incorporato;
    const std::string profilo = (c.dir / nome_file_profilo(L)).string();
    const std::string voci = (c.dir / nome_file_voci(L, T)).string();
    const std::string celle = (c.dir / nome_file_percorso(L, T)).string();
    const fs::path descrizioni = c.dir / "descrizioni";
    const auto programma = [](const char* nome) { return (cartella_programmi() / nome).string(); };
    ASSERT_EQ(
        esegui({programma("scenario-compile"), "--template", descrizioni.string()}, c.dir).stato,
        0);
    const fs::path out = c.dir / "out";
    fs::create_directory(out);

    struct Speciale {
        const char* nome;
        std::function<bool(const fs::path&)> crea;  // false: cannot be made here
    };
    const std::vector<Speciale> speciali = {
        {"FIFO", [](const fs::path& f) { return mkfifo(f.c_str(), 0644) == 0; }},
        {"device",
         [](const fs::path& f) { return mknod(f.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0; }},
        {"link to /dev/null",
         [](const fs::path& f) {
             fs::create_symlink("/dev/null", f);
             return true;
         }},
    };
    struct Uscita {
        fs::path nome;
        std::vector<std::string> argomenti;
    };
    const std::vector<Uscita> uscite = {
        {out / "grafico.svg",
         {programma("scenario-plot"), "--out", (out / "grafico.svg").string(), profilo, celle,
          voci}},
        {out / nome_file_voci(L, T),
         {programma("scenario-compile"), "--quiet", "--out", out.string(),
          (descrizioni / nome_descrizione_linea(L)).string(),
          (descrizioni / nome_descrizione_treno(L, T)).string()}},
    };
    for (const auto& u : uscite)
        for (const auto& s : speciali) {
            SCOPED_TRACE(u.argomenti[0] + ", " + s.nome);
            for (const auto& e : fs::directory_iterator(out)) fs::remove(e.path());
            if (!s.crea(u.nome)) continue;
            const auto tipo = fs::symlink_status(u.nome).type();
            const auto e = esegui(u.argomenti, c.dir);
            EXPECT_EQ(e.stato, 64) << e.errori;
            EXPECT_NE(e.errori.find(u.nome.string() + ": "), std::string::npos) << e.errori;
            EXPECT_NE(e.errori.find("non un file ordinario"), std::string::npos) << e.errori;
            EXPECT_EQ(fs::symlink_status(u.nome).type(), tipo);
            EXPECT_EQ(std::distance(fs::directory_iterator(out), fs::directory_iterator()), 1);
        }
}

#endif

// The plot sweeps only the leftovers of its own output name in the folder --out names:
// an author's file there shaped like a dead writer's temporary stays.
TEST(Destinazioni, ThePlotSweepsOnlyItsOwnOutputsLeftovers) {
    CartellaTemporanea c;
    const auto build = copia_programma("scenario-build", c.dir);
    ASSERT_EQ(esegui({build.string()}, c.dir).stato, 0);
    const std::string L = linea_incorporata, T = treno_incorporato;
    const fs::path out = c.dir / "out";
    fs::create_directory(out);
    const fs::path altrui = out / ".Valle_linea.txt.tmp999999999-0123456789abcdef";
    const fs::path proprio = out / ".g.svg.tmp999999999-0123456789abcdef";
    for (const auto& f : {altrui, proprio}) std::ofstream(f) << "testo";
    const auto e = esegui(
        {(cartella_programmi() / "scenario-plot").string(), "--out", (out / "g.svg").string(),
         (c.dir / nome_file_profilo(L)).string(), (c.dir / nome_file_percorso(L, T)).string(),
         (c.dir / nome_file_voci(L, T)).string()},
        c.dir);
    EXPECT_EQ(e.stato, 0) << e.errori;
    EXPECT_TRUE(fs::exists(altrui));
    EXPECT_FALSE(fs::exists(proprio));
    EXPECT_TRUE(fs::exists(out / "g.svg"));
}

}  // namespace
}  // namespace scenario
