// What scenario-compile does for an author: the template, no binary file after a
// status unless asked, and the lines that point at the record to mend.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <vector>

#include "output/nomi_file.h"
#include "platform/percorso.h"
#include "platform/testo.h"
#include "prova/cartella_temporanea.h"
#include "prova/processo.h"
#include "prova/sha256.h"
#include "sources/descrizioni.h"

namespace scenario {
namespace {

namespace fs = std::filesystem;
using namespace prova;

const std::string L = linea_incorporata;
const std::string T = treno_incorporato;

std::string compile() {
    return (cartella_programmi() / "scenario-compile").string();
}

void scrivi(const fs::path& file, const std::string& byte) {
    std::ofstream(file, std::ios::binary) << byte;
}

// The template's train: the built-in one with one slowdown and one code point to copy.
std::string treno_del_modello() {
    std::vector<std::string> treno;
    for (const auto& r : righe_treno()) {
        treno.push_back(r);
        if (r == "[rallentamenti]") treno.push_back("rallentamento,   22300,   30,  300,  0, 0, 0");
        if (r == "[codici]") treno.push_back("abbattimento,   24000,  180");
    }
    return testo_da_righe(treno);
}

// The template is the built-in scenario with one slowdown and one code point: compiled
// unchanged it gives the built-in profile and entry table, and track cells that differ
// from the built-in ones only where the slowdown, its warning, the code point and the
// code points the completion adds around the slowdown stand.
TEST(Modello, TemplateThenCompileGivesTheBuiltInFilesWithTheSlowdown) {
    CartellaTemporanea c;
#ifdef _WIN32
    // As an author types it, the folder not there yet; the names as the author reads
    // them, as Windows has no shell that expands them.
    const auto m = esegui({compile(), "--template", "t"}, c.dir);
    ASSERT_EQ(m.stato, 0) << m.errori;
    auto e = esegui({compile(), "--out", "t", "t/" + nome_descrizione_linea(L),
                     "t/" + nome_descrizione_treno(L, T)},
                    c.dir);
    e.uscita = m.uscita + e.uscita;
#else
    // As an author types it, the folder not there yet and the names found by the shell.
    const auto e =
        esegui({"/bin/sh", "-c", "\"$0\" --template t && \"$0\" --out t t/*_linea.txt t/*-.txt",
                compile()},
               c.dir);
#endif
    ASSERT_EQ(e.stato, 0) << e.errori;
    EXPECT_EQ(e.errori, "codice_errore 0 posizione_errore 0: nessun errore\n");
    EXPECT_EQ(leggi(c.dir / "t" / nome_descrizione_linea(L)), testo_da_righe(righe_linea()));
    EXPECT_EQ(leggi(c.dir / "t" / nome_descrizione_treno(L, T)), treno_del_modello());
    EXPECT_EQ(sha256_hex(leggi(c.dir / "t" / nome_file_profilo(L))),
              "376deda4dbef6e06576931c427da47e9603b10b44a0d9d6b2a97d442148cca14");
    EXPECT_EQ(sha256_hex(leggi(c.dir / "t" / nome_file_voci(L, T))),
              "0b24580cb499fdfc1e73aa04c46067acc6f7776c9bf2673dac5971a6eb0c2ad1");
    EXPECT_NE(e.uscita.find(utf8_del_percorso(fs::path("t") / nome_descrizione_linea(L)) + "\n"),
              std::string::npos)
        << e.uscita;

    fs::create_directory(c.dir / "b");
    const auto build = copia_programma("scenario-build", c.dir / "b");
    ASSERT_EQ(esegui({build.string()}, c.dir / "b").stato, 0);
    const std::string incorporato = leggi(c.dir / "b" / nome_file_percorso(L, T));
    const std::string modello = leggi(c.dir / "t" / nome_file_percorso(L, T));
    ASSERT_EQ(modello.size(), incorporato.size());
    // Cell -> its kind in the template's compile: warning, code points before the start,
    // start, end, the code point before the signal after it, the author's code point.
    const std::map<size_t, int> cambiate = {{423, 4}, {429, 12}, {436, 12}, {442, 12},
                                            {447, 3}, {453, 2},  {460, 12}, {480, 12}};
    for (size_t n = 0; n * 15 < modello.size(); ++n) {
        SCOPED_TRACE("cella " + std::to_string(n));
        const auto a = incorporato.substr(n * 15, 15), b = modello.substr(n * 15, 15);
        if (!cambiate.contains(n)) {
            EXPECT_EQ(a, b);
            continue;
        }
        EXPECT_EQ(a[0], 0);
        EXPECT_EQ(static_cast<unsigned char>(b[0]), cambiate.at(n));
        EXPECT_EQ(a.substr(10), b.substr(10)) << "the marker and the stretch attributes stay";
    }
}

// An edited description is never replaced: with either file there, nothing is written.
TEST(Modello, RefusesToReplaceAnAuthorsDescription) {
    for (const bool linea_presente : {true, false}) {
        SCOPED_TRACE(linea_presente ? "line there" : "train there");
        CartellaTemporanea c;
        fs::create_directory(c.dir / "t");
        const fs::path presente =
            c.dir / "t" /
            (linea_presente ? nome_descrizione_linea(L) : nome_descrizione_treno(L, T));
        const fs::path assente =
            c.dir / "t" /
            (linea_presente ? nome_descrizione_treno(L, T) : nome_descrizione_linea(L));
        scrivi(presente, "edited by the author\r\n");
        const auto e = esegui({compile(), "--template", "t"}, c.dir);
        EXPECT_EQ(e.stato, 73);
        EXPECT_EQ(e.errori,
                  "scenario-compile: " + utf8_del_percorso(fs::path("t") / presente.filename()) +
                      ": esiste gia', non lo sovrascrivo: spostarlo o scegliere un'altra "
                      "cartella per --template\n");
        EXPECT_EQ(leggi(presente), "edited by the author\r\n");
        EXPECT_FALSE(fs::exists(assente));
    }
    CartellaTemporanea c;
    EXPECT_EQ(esegui({compile(), "--template", "t", "a_linea.txt", "a_T-.txt"}, c.dir).stato, 64);
    EXPECT_FALSE(fs::exists(c.dir / "t"));
}

// The sweep of killed writers' temporaries takes only those of the files the run writes,
// and never a file it reads: descriptions that happen to be named like a dead writer's
// temporary, of another file or of one of the compile's own outputs, stay, and so does
// any other file of that shape.
TEST(Modello, TheSweepNeverTakesTheAuthorsFiles) {
    CartellaTemporanea c;
    ASSERT_EQ(esegui({compile(), "--template", "t"}, c.dir).stato, 0);
    const std::string morto = "999999999", casuale = "-0123456789abcdef";
    const fs::path linea = c.dir / (".Valle_linea.txt.tmp" + morto + casuale);
    const fs::path treno = c.dir / (".Valle_linea.dat.tmp" + morto + casuale);
    const fs::path altro = c.dir / (".appunti.txt.tmp" + morto + casuale);
    fs::rename(c.dir / "t" / nome_descrizione_linea(L), linea);
    fs::rename(c.dir / "t" / nome_descrizione_treno(L, T), treno);
    scrivi(altro, "appunti");
    const fs::path orfano = c.dir / (".Valle_T.sim.tmp" + morto + casuale);
    scrivi(orfano, "un file lasciato da un'esecuzione uccisa");
    const auto e = esegui({compile(), "--quiet", "--line-name", "Valle", "--train-name", "T",
                           linea.string(), treno.string()},
                          c.dir);
    EXPECT_EQ(e.stato, 0) << e.errori;
    EXPECT_EQ(leggi(linea), testo_da_righe(righe_linea()));
    EXPECT_EQ(leggi(treno), treno_del_modello());
    EXPECT_EQ(leggi(altro), "appunti");
    EXPECT_FALSE(fs::exists(orfano));
    EXPECT_TRUE(fs::exists(c.dir / "Valle_linea.dat"));
}

// Eight templates started together into one fresh folder: one writes the two
// descriptions, the seven others find them there and exit 73, never replacing them.
TEST(Modello, OfEightTemplatesAtOnceOneWritesAndSevenRefuse) {
    for (int giro = 0; giro < 10; ++giro) {
        SCOPED_TRACE("round " + std::to_string(giro));
        CartellaTemporanea c;
        std::vector<std::unique_ptr<Figlio>> figli;
        for (int i = 0; i < 8; ++i)
            figli.push_back(std::make_unique<Figlio>(
                std::vector<std::string>{compile(), "--template", "t"}, std::nullopt, c.dir));
        int scritti = 0, rifiutati = 0;
        for (auto& f : figli) {
            const auto stato = f->attendi(std::chrono::seconds(60));
            ASSERT_TRUE(stato);
            if (*stato == 0) ++scritti;
            if (*stato == 73) ++rifiutati;
        }
        EXPECT_EQ(scritti, 1);
        EXPECT_EQ(rifiutati, 7);
        EXPECT_EQ(leggi(c.dir / "t" / nome_descrizione_linea(L)), testo_da_righe(righe_linea()));
        EXPECT_EQ(leggi(c.dir / "t" / nome_descrizione_treno(L, T)), treno_del_modello());
    }
}

// Two inputs with a status: one inherited by the train reader from the line description,
// one set where it stands. The sums are those of the files the compile wrote for them
// before it learnt to keep them back; --write-on-error must still give exactly these.
struct CasoStato {
    std::string nome;
    std::string codice;
    std::string linea;
    std::string treno;
    std::string riga_stato;
    std::string riga_origine;  // empty: the status was not inherited
    std::string profilo, voci, percorso;
};

const std::vector<CasoStato>& casi_stato() {
    static const std::vector<CasoStato> casi = {
        {"inherited 15", "15",
         "[generale]\r\nlunghezza percorso, 3000\r\n[curve]\r\npendenza, 0, 0\r\n"
         "pendenza, 90000, 5\r\n[fine]\r\n",
         "[generale]\r\nnumero vetture, 5\r\n[segnali]\r\n"
         "segnale,    1100,   2, 3, 0,  0, 0,    0,  0,0,0, 0\r\n[fine]\r\n",
         "S_T-.txt:4: codice_errore 15 posizione_errore 1100: posizione oltre la fine del "
         "percorso",
         "S_linea.txt:5: codice_errore 15 posizione_errore 90000: qui ha origine",
         "4204509c47ab9637d19fabb0e9b8800c8f55c5834988b00977e3c019b81da613",
         "925dcaa0fd9ee1a64c0260402f44987627e36e7c8576cf0fd6e777c63ea99ace",
         "d7e9345d45aac553f35f55bdcb546a5fee815ed311b0e324c9e3dde2eaee2c62"},
        {"station off the grid", "8",
         "[generale]\r\nlunghezza percorso, 10000\r\n[curve]\r\ncurvad5, 1200, 300\r\n"
         "pendenza, 0, 4\r\n[fine]\r\n",
         "[generale]\r\nvelocita, 0, 60\r\n"
         "stazione, 1000, 12, 300, 0,0,0, 1,1,0, 4,1,1, 90, 8,0,0, A\r\n"
         "stazione, 5030, 12, 300, 0,0,0, 1,1,0, 4,1,1, 90, 8,10,0, B\r\n[fine]\r\n",
         "S_T-.txt:4: codice_errore 8 posizione_errore 5030: progressiva della stazione non "
         "multipla di 50",
         "", "4bb7b2deaef373a34de5e7cec0915d9b3ba2e04e421e226a674a18b28589e785",
         "442de134d2980f86a6bc24647e76edda1855ba130f0b28ef7d4e6401b713ee25",
         "c286f387c6f7221bf118efaf6feb2ca0b01db8f2074b187f2edf123ea5cb389f"},
    };
    return casi;
}

std::string righe_rapporto(const CasoStato& caso) {
    return caso.riga_stato + "\n" + (caso.riga_origine.empty() ? "" : caso.riga_origine + "\n");
}

TEST(CompilaConStato, WritesNothingAndKeepsTheEarlierFiles) {
    for (const auto& caso : casi_stato()) {
        SCOPED_TRACE(caso.nome);
        CartellaTemporanea c;
        scrivi(c.dir / "S_linea.txt", caso.linea);
        scrivi(c.dir / "S_T-.txt", caso.treno);
        fs::create_directory(c.dir / "out");
        for (const char* f : {"S_linea.dat", "S_T.sim", "S_T.dat"})
            scrivi(c.dir / "out" / f, "good");
        const auto e = esegui({compile(), "--out", "out", "S_linea.txt", "S_T-.txt"}, c.dir);
        EXPECT_EQ(e.stato, 1);
        // After the checker's report: nothing written, then the status lines.
        EXPECT_TRUE(e.errori.ends_with(
            "\nnessun file compilato scritto in out per il codice_errore " + caso.codice +
            ": i file gia' presenti restano come erano (--write-on-error li scrive lo stesso)\n" +
            righe_rapporto(caso)))
            << e.errori;
        for (const char* f : {"S_linea.dat", "S_T.sim", "S_T.dat"})
            EXPECT_EQ(leggi(c.dir / "out" / f), "good") << f;
    }
}

TEST(CompilaConStato, WriteOnErrorWritesTheFilesAsBefore) {
    for (const auto& caso : casi_stato())
        for (const bool profilo : {true, false}) {
            SCOPED_TRACE(caso.nome + (profilo ? "" : ", no profile"));
            CartellaTemporanea c;
            scrivi(c.dir / "S_linea.txt", caso.linea);
            scrivi(c.dir / "S_T-.txt", caso.treno);
            std::vector<std::string> comando = {compile(), "--write-on-error"};
            if (!profilo) comando.push_back("--no-profile");
            comando.insert(comando.end(), {"S_linea.txt", "S_T-.txt"});
            const auto e = esegui(comando, c.dir);
            EXPECT_EQ(e.stato, 1);
            EXPECT_TRUE(e.errori.ends_with(" avvisi\n" + righe_rapporto(caso)) ||
                        e.errori.ends_with(" avviso\n" + righe_rapporto(caso)))
                << e.errori;
            EXPECT_EQ(sha256_hex(leggi(c.dir / "S_T.sim")), caso.voci);
            EXPECT_EQ(sha256_hex(leggi(c.dir / "S_T.dat")), caso.percorso);
            if (profilo)
                EXPECT_EQ(sha256_hex(leggi(c.dir / "S_linea.dat")), caso.profilo);
            else
                EXPECT_FALSE(fs::exists(c.dir / "S_linea.dat"));
        }
}

// The box keeps its text; the line after it names what holds cell 1.
TEST(CompilaConStato, TheBoxIsFollowedByTheRecordInCell1) {
    struct Caso {
        std::string linea_caratteristica;  // one record of the line's feature block
        std::string treno_record;          // records of the train description
        std::string attese;                // standard error
    };
    const std::string primo =
        "la cella 1, il cui primo parametro e' riservato al timbro dello "
        "scenario";
    const std::string secondo =
        "la cella 1, il cui secondo parametro e' riservato al timbro dello scenario";
    const std::string fine = "codice_errore 0 posizione_errore 0: nessun errore\n";
    const std::vector<Caso> casi = {
        {"cartello_indicatore, 20, (CASA)", "",
         " Errore n. 1250\nS_linea.txt:4: questo record occupa " + primo +
             ": spostarlo piu' avanti\n" + fine},
        {"indicatori_vmax, 0, 0, 60, 0, 0, 0, 0, 0, 0", "",
         " Errore n. 1251\nS_linea.txt:4: questo record occupa " + secondo +
             ": spostarlo piu' avanti\n" + fine},
        {"", "numero vetture, 3\r\nsegnale, 0, 1, 4, 0, 0, 0, 0, 0,0,0, 0\r\n",
         " Errore n. 1250\nS_T-.txt:3: questo record occupa " + primo +
             ": spostarlo piu' avanti\n" + fine},
        {"", "abbattimento, 50, 2\r\n",
         " Errore n. 1250\nS_T-.txt:2: questo record occupa " + primo +
             ": spostarlo piu' avanti\n" + fine},
        // Cells 2 and 3 taken by signals: the completion puts the slowdown's first code
        // point into cell 1, and no record wrote it.
        {"",
         "segnale, 50, 1, 4, 0, 0, 0, 0, 0,0,0, 0\r\nsegnale, 100, 1, 4, 0, 0, 0, 0, 0,0,0, 0\r\n"
         "rallentamento, 350, 30, 500, 0, 0, 0\r\n",
         " Errore n. 1250\nun punto codice del completamento occupa " + primo +
             ": spostare piu' avanti il rallentamento vicino all'inizio della linea\n" + fine},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.linea_caratteristica + caso.treno_record);
        CartellaTemporanea c;
        scrivi(c.dir / "S_linea.txt", "[generale]\r\nlunghezza percorso, 3000\r\n[curve]\r\n" +
                                          caso.linea_caratteristica + "\r\n[fine]\r\n");
        scrivi(c.dir / "S_T-.txt", "[generale]\r\n" + caso.treno_record + "[fine]\r\n");
        const auto e = esegui({compile(), "S_linea.txt", "S_T-.txt"}, c.dir);
        EXPECT_EQ(e.stato, 2);
        // After the checker's report (the record in cell 1 is an error there too).
        EXPECT_TRUE(e.errori.ends_with("\n" + caso.attese)) << e.errori;
    }
}

}  // namespace
}  // namespace scenario
