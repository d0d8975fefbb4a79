// Descriptions against their bound: one larger than any accepted line needs is refused
// unread, by scenario-compile and by the run's own reading; a length record repeated
// many times reads as one.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "app/esecuzione.h"
#include "model/limite_descrizione.h"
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

const std::string L = linea_incorporata;
const std::string T = treno_incorporato;

const std::string troppo_grande =
    "file di 315621377 byte, oltre i 315621376 che bastano alla descrizione della linea piu' "
    "lunga accettata (1000000 m) e del suo treno: indicare il file giusto, o togliere le righe "
    "vuote e i record ripetuti";

// A sparse file one byte over the bound: no disk and no time to make, and it would take
// 301 MiB of memory if anything read it.
void scrivi_oltre_il_limite(const fs::path& file) {
    sostituisci_file(file, "[generale]\r\n");
    fs::resize_file(file, byte_massimi_descrizione + 1);
}

void scrivi_descrizioni(const fs::path& dir, const std::vector<std::string>& linea) {
    sostituisci_file(dir / nome_descrizione_linea(L), testo_da_righe(linea));
    sostituisci_file(dir / nome_descrizione_treno(L, T), testo_da_righe(righe_treno()));
}

// Over the bound, or endless bytes behind a name: refused at once, before a byte is
// read, exit 66 with the name and the reason, nothing written.
TEST(LimiteDescrizione, ScenarioCompileRefusesADescriptionOverTheBoundWith66) {
    struct Caso {
        const char* nome;
        void (*prepara)(const fs::path&);
        std::string motivo;
    };
    const std::vector<Caso> casi = {
        {"one byte over the bound", scrivi_oltre_il_limite, troppo_grande},
#ifndef _WIN32  // /dev/zero is POSIX's
        {"/dev/zero behind a name",
         [](const fs::path& f) {
             fs::remove(f);
             fs::create_symlink("/dev/zero", f);
         },
         "non e' un file ordinario"},
#endif
    };
    for (const Caso& caso : casi)
        for (const bool linea : {true, false}) {
            SCOPED_TRACE(std::string(caso.nome) + (linea ? ", line" : ", train"));
            CartellaTemporanea c;
            scrivi_descrizioni(c.dir, righe_linea());
            const std::string cattivo =
                linea ? nome_descrizione_linea(L) : nome_descrizione_treno(L, T);
            caso.prepara(c.dir / cattivo);
            std::vector<std::string> comando = {
                (cartella_programmi() / "scenario-compile").string(), nome_descrizione_linea(L),
                nome_descrizione_treno(L, T)};
#ifndef _WIN32  // a read of /dev/zero would never end: the test ends it
            comando.insert(comando.begin(), {"/usr/bin/timeout", "20"});
#endif
            const auto e = esegui(comando, c.dir);
            EXPECT_EQ(e.stato, 66);
            EXPECT_EQ(e.errori, "scenario-compile: " + cattivo + ": " + caso.motivo + "\n");
            EXPECT_FALSE(fs::exists(c.dir / nome_file_voci(L, T)));
        }
}

// The run's own reading refuses it too, unread, as a file it cannot read (exit status 3
// in a program); one within the bound is read.
TEST(LimiteDescrizione, TheRunsReadingRefusesADescriptionOverTheBound) {
    CartellaTemporanea c;
    const auto f = c.dir / "X_linea.txt";
    scrivi_oltre_il_limite(f);
    try {
        leggi_descrizione(f);
        ADD_FAILURE() << "no error";
    } catch (const ErroreFile& e) {
        EXPECT_EQ(e.file(), f);
        EXPECT_EQ(e.motivo(), troppo_grande);
    }
    EXPECT_EQ(motivo_descrizione_rifiutata(f), troppo_grande);
    sostituisci_file(f, "[generale]\r\n");
    EXPECT_EQ(motivo_descrizione_rifiutata(f), std::nullopt);
    EXPECT_EQ(leggi_descrizione(f).byte, "[generale]\r\n");
}

// The built-in line with its length record 20000 times gives the same three files.
TEST(LimiteDescrizione, ARepeatedLengthRecordGivesTheSameFilesAsOne) {
    auto ripetuta = righe_linea();
    const auto lunghezza = std::find_if(ripetuta.begin(), ripetuta.end(), [](const std::string& r) {
        return r.starts_with("lunghezza percorso");
    });
    ASSERT_NE(lunghezza, ripetuta.end());
    ripetuta.insert(lunghezza, 19999, *lunghezza);
    CartellaTemporanea c;
    for (const auto& [cartella, linea] :
         {std::pair{"una", righe_linea()}, std::pair{"ripetuta", ripetuta}}) {
        fs::create_directory(c.dir / cartella);
        scrivi_descrizioni(c.dir / cartella, linea);
        const auto e = esegui({(cartella_programmi() / "scenario-compile").string(),
                               nome_descrizione_linea(L), nome_descrizione_treno(L, T)},
                              c.dir / cartella);
        EXPECT_EQ(e.stato, 0) << e.errori;
    }
    for (const auto& nome : {nome_file_profilo(L), nome_file_voci(L, T), nome_file_percorso(L, T)})
        EXPECT_EQ(leggi(c.dir / "ripetuta" / nome), leggi(c.dir / "una" / nome)) << nome;
}

}  // namespace
}  // namespace scenario
