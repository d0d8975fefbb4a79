// The rules scenario-check and scenario-compile share: the same names and options, the
// same short answer to wrong usage, the descriptions named as the command line gave them,
// and what --werror, --out and a failed file do to a compile.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>

#include "output/nomi_file.h"
#include "platform/testo.h"
#include "prova/cartella_temporanea.h"
#include "prova/processo.h"
#include "prova/sha256.h"
#include "sources/descrizioni.h"

namespace scenario {
namespace {

namespace fs = std::filesystem;
using namespace prova;

std::string programma(const std::string& nome) {
    return (cartella_programmi() / nome).string();
}

void scrivi(const fs::path& file, const std::string& byte) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << byte;
}

std::set<std::string> contenuto(const fs::path& dir) {
    std::set<std::string> nomi;
    for (const auto& e : fs::recursive_directory_iterator(dir))
        nomi.insert(fs::relative(e.path(), dir).string());
    return nomi;
}

Esito esegui_con(const std::string& nome, const std::vector<std::string>& argomenti,
                 const fs::path& dir) {
    std::vector<std::string> comando = {programma(nome)};
    comando.insert(comando.end(), argomenti.begin(), argomenti.end());
    return esegui(comando, dir);
}

// Each command line is refused by both programs alike, before any file is read (the
// files named are not there, which would be exit 66), with the cause, the synopsis and
// where the rest of the help is.
TEST(RegoleComuni, BothProgramsRefuseACommandLineAlikeWithAShortAnswer) {
    struct Caso {
        std::vector<std::string> argomenti;
        std::string causa;  // after "<program>: "
    };
    const std::vector<Caso> casi = {
        {{"linea.txt", "treno.txt"},
         "il nome della linea non si ricava da linea.txt, che non si chiama NOME_linea.txt: usare "
         "--line-name NOME; il nome del treno non si ricava da treno.txt, che non si chiama "
         "LINEA_NOME-.txt: usare --train-name NOME"},
        {{"--line-name", "Łódź", "--train-name", "T", "linea.txt", "treno.txt"},
         "il nome della linea \"Łódź\" contiene \"Ł\" (U+0141), che Windows-1252, il codice dei "
         "nomi nello scenario, non ha: scegliere un nome senza quel carattere"},
#ifndef _WIN32  // a Windows command line is UTF-16: no name there holds a lone byte
        {{"Citt\xE0_linea.txt", "Citt\xE0_T-.txt"},
         "il nome della linea \"Citt\\xE0\" contiene il byte 0xE0, che non e' testo UTF-8 (un "
         "nome di file scritto in Latin-1?): rinominare il file o dare il nome con --line-name "
         "NOME"},
#endif
        {{"S_T-.txt", "S_linea.txt"},
         "i due file sembrano scambiati: S_linea.txt ha il nome di una descrizione di linea, che "
         "va data per prima: S_linea.txt S_T-.txt"},
        {{"--bogus", "S_linea.txt", "S_T-.txt"}, "opzione sconosciuta --bogus"},
    };
    for (const auto& caso : casi)
        for (const std::string nome : {"scenario-check", "scenario-compile"}) {
            SCOPED_TRACE(nome + " " + caso.argomenti[0]);
            CartellaTemporanea c;
            const auto e = esegui_con(nome, caso.argomenti, c.dir);
            EXPECT_EQ(e.stato, 64);
            EXPECT_EQ(e.uscita, "");
            EXPECT_TRUE(e.errori.starts_with(nome + ": " + caso.causa + "\nuso: " + nome + " "))
                << e.errori;
            EXPECT_TRUE(e.errori.ends_with("\nPer il resto: " + nome + " --help\n")) << e.errori;
            EXPECT_EQ(e.errori.find("Stato di uscita"), std::string::npos) << e.errori;
            EXPECT_TRUE(contenuto(c.dir).empty());
        }
}

// A short line whose train inherits the line's status 15, and one whose feature takes
// the cell the stamp reserves.
const std::string linea_oltre_la_fine =
    "[generale]\r\nlunghezza percorso, 3000\r\n[curve]\r\npendenza, 0, 0\r\n"
    "pendenza, 90000, 5\r\n[fine]\r\n";
const std::string treno_con_segnale =
    "[generale]\r\nnumero vetture, 5\r\n[segnali]\r\n"
    "segnale,    1100,   2, 3, 0,  0, 0,    0,  0,0,0, 0\r\n[fine]\r\n";
const std::string linea_con_cella_1 =
    "[generale]\r\nlunghezza percorso, 3000\r\n[curve]\r\ncartello_indicatore, 20, (CASA)\r\n"
    "[fine]\r\n";

// Every line of the compile that names a description names it as given, the status line
// and the line of its origin too, as the checker's lines do.
TEST(RegoleComuni, TheCompileNamesTheDescriptionsAsGiven) {
    struct Caso {
        std::string linea, treno;
        std::vector<std::string> righe;  // lines of standard error, each whole
    };
    const std::vector<Caso> casi = {
        {linea_oltre_la_fine,
         treno_con_segnale,
         {"d/S_T-.txt:4: codice_errore 15 posizione_errore 1100: posizione oltre la fine del "
          "percorso",
          "d/S_linea.txt:5: codice_errore 15 posizione_errore 90000: qui ha origine"}},
        {linea_con_cella_1,
         "[generale]\r\n[fine]\r\n",
         {"d/S_linea.txt:4: questo record occupa la cella 1, il cui primo parametro e' riservato "
          "al timbro dello scenario: spostarlo piu' avanti"}},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.righe[0]);
        CartellaTemporanea c;
        scrivi(c.dir / "d" / "S_linea.txt", caso.linea);
        scrivi(c.dir / "d" / "S_T-.txt", caso.treno);
        const auto e = esegui_con("scenario-compile", {"d/S_linea.txt", "d/S_T-.txt"}, c.dir);
        EXPECT_NE(e.stato, 0);
        for (const auto& riga : caso.righe)
            EXPECT_NE(e.errori.find("\n" + riga + "\n"), std::string::npos) << e.errori;
        // No line names a description by its bare name.
        EXPECT_EQ(e.errori.find("\nS_"), std::string::npos) << e.errori;
        EXPECT_TRUE(e.errori.starts_with("d/S_linea.txt:")) << e.errori;
    }
}

// The built-in descriptions, as the template writes them, in `dir`.
void scrivi_incorporate(const fs::path& dir) {
    scrivi(dir / nome_descrizione_linea(linea_incorporata), testo_da_righe(righe_linea()));
    scrivi(dir / nome_descrizione_treno(linea_incorporata, treno_incorporato),
           testo_da_righe(righe_treno()));
}

std::vector<std::string> descrizioni_incorporate() {
    return {nome_descrizione_linea(linea_incorporata),
            nome_descrizione_treno(linea_incorporata, treno_incorporato)};
}

TEST(RegoleComuni, OutMakesItsFolderAndItsParents) {
    CartellaTemporanea c;
    scrivi_incorporate(c.dir);
    auto argomenti = descrizioni_incorporate();
    argomenti.insert(argomenti.begin(), {"--out", "nuova/sotto/cartella"});
    const auto e = esegui_con("scenario-compile", argomenti, c.dir);
    ASSERT_EQ(e.stato, 0) << e.errori;
    EXPECT_EQ(sha256_hex(leggi(c.dir / "nuova/sotto/cartella" /
                               nome_file_voci(linea_incorporata, treno_incorporato))),
              "0b24580cb499fdfc1e73aa04c46067acc6f7776c9bf2673dac5971a6eb0c2ad1");
}

// A run stopped by a file says so in its status line, not "nessun errore".
TEST(RegoleComuni, AFileFailureEndsTheStatusLine) {
    CartellaTemporanea c;
    scrivi_incorporate(c.dir);
    scrivi(c.dir / "un_file", "not a folder");
    auto argomenti = descrizioni_incorporate();
    argomenti.insert(argomenti.begin(), {"--out", "un_file"});
    const auto e = esegui_con("scenario-compile", argomenti, c.dir);
    EXPECT_EQ(e.stato, 3);
    EXPECT_TRUE(e.errori.starts_with("Errore sul file un_file: ")) << e.errori;
    EXPECT_TRUE(
        e.errori.ends_with("\ncodice_errore 0 posizione_errore 0: esecuzione interrotta "
                           "dall'errore sul file un_file (nessun codice di errore "
                           "prima)\n"))
        << e.errori;
    EXPECT_EQ(leggi(c.dir / "un_file"), "not a folder");
}

// --werror makes the checker's warnings hold the compiled files back as a status does:
// nothing written unless --write-on-error, exit 1; scenario-check exits alike.
TEST(RegoleComuni, WerrorHoldsTheCompiledFilesBack) {
    const std::string linea =
        "[generale]\r\nlunghezza percorso, 10000\r\n[pendenze]\r\npendenza, 0, 0\r\n[fine]\r\n";
    const std::string treno =
        "[generale]\r\nnumero vetture, 5\r\naderenza, 0, 100\r\nvelocita, 0, 60\r\n"
        "stazione, 1000, 12, 300, 0,0,0, 0,0,0, 0,0,0, 0, 8,0,0, A\r\n";
    const std::string avviso = "velocita, 1500, novanta\r\n";  // line 6
    const std::string riga_avviso = "S_T-.txt:6:17: avviso: ";
    const std::string trattenuti =
        "nessun file compilato scritto in out perche' con --werror gli avvisi contano come "
        "errori (0 errori, 1 avviso): i file gia' presenti restano come erano (--write-on-error "
        "li scrive lo stesso)\n";
    struct Caso {
        std::string in_piu;
        std::vector<std::string> opzioni;
        int stato;
        bool scritti;
        bool con_riga_avviso;
    };
    const std::vector<Caso> casi = {
        {avviso, {"--werror"}, 1, false, true},
        {avviso, {"--werror", "--quiet"}, 1, false, false},
        {avviso, {"--werror", "--write-on-error"}, 1, true, true},
        {avviso, {}, 0, true, true},
        {"", {"--werror"}, 0, true, false},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.in_piu + (caso.opzioni.empty() ? "" : caso.opzioni.back()));
        CartellaTemporanea c;
        scrivi(c.dir / "S_linea.txt", linea);
        scrivi(c.dir / "S_T-.txt", treno + caso.in_piu + "[fine]\r\n");
        for (const char* f : {"S_linea.dat", "S_T.sim", "S_T.dat"})
            scrivi(c.dir / "out" / f, "good");
        auto argomenti = caso.opzioni;
        argomenti.insert(argomenti.end(), {"--out", "out", "S_linea.txt", "S_T-.txt"});
        const auto e = esegui_con("scenario-compile", argomenti, c.dir);
        EXPECT_EQ(e.stato, caso.stato) << e.errori;
        EXPECT_EQ(e.errori.find(riga_avviso) != std::string::npos, caso.con_riga_avviso)
            << e.errori;
        EXPECT_EQ(e.errori.find(trattenuti) != std::string::npos, !caso.scritti) << e.errori;
        EXPECT_TRUE(e.errori.ends_with("codice_errore 0 posizione_errore 0: nessun errore\n"))
            << e.errori;
        for (const char* f : {"S_linea.dat", "S_T.sim", "S_T.dat"})
            EXPECT_EQ(leggi(c.dir / "out" / f) != "good", caso.scritti) << f;
        if (std::find(caso.opzioni.begin(), caso.opzioni.end(), "--write-on-error") ==
            caso.opzioni.end()) {
            auto per_check = caso.opzioni;
            per_check.insert(per_check.end(), {"S_linea.txt", "S_T-.txt"});
            EXPECT_EQ(esegui_con("scenario-check", per_check, c.dir).stato, caso.stato);
        }
    }
}

}  // namespace
}  // namespace scenario
