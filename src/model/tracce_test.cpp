// The records whose marks the tables read do not hold, from the readers' own notes: what
// each loss names, and the records that are not losses (the built-in descriptions, a
// station with no end cell, the record that set the status).
#include "model/tracce.h"

#include <optional>
#include <string>
#include <vector>

#include "model/lettore_test_comune.h"
#include "platform/testo.h"
#include "sources/descrizioni.h"

namespace scenario::prova {
namespace {

class Perdite : public CartellaDescrizioni {};

TEST_F(Perdite, TheBuiltInDescriptionsLoseNoRecord) {
    for (int32_t profilo : {1, 0}) {
        rinnova();
        s.nome_linea = linea_incorporata;
        s.nome_treno = treno_incorporato;
        s.con_profilo = profilo;
        leggi_byte(testo_da_righe(righe_linea()), testo_da_righe(righe_treno()));
        ASSERT_EQ(s.codice_errore, 0);
        EXPECT_TRUE(perdite(s).prime.empty()) << perdite(s).prime.front().linea;
    }
}

const std::string stazione_a = "stazione, 1000, 12, 300, 0,0,0, 0,0,0, 0,0,0, 0, 8,0,0, A";

TEST_F(Perdite, EachLossNamesItsRecordAndWhatTookItsPlaceOrWhy) {
    struct Caso {
        const char* nome;
        std::vector<std::string> linea, treno;
        // The one loss expected, or none.
        std::optional<Perdita> attesa;
    };
    const std::string L = "Linea_linea.txt", T = "Linea_Treno-.txt";
    const Caso casi[] = {
        {"sign on a station's end cell",
         {"cartello_indicatore, 1050, X"},
         {stazione_a},
         Perdita{L, 4, CosaTracciata::cartello, 22, AlPosto{T, 2, CosaTracciata::stazione, "A"},
                 MotivoPerdita::nessuno, 0, 0}},
        {"mountain ending before its start",
         {"montagna, 3000, 2000, 2"},
         {},
         Perdita{L, 4, CosaTracciata::montagna, 0, std::nullopt,
                 MotivoPerdita::fine_prima_dell_inizio, 3000, 2000}},
        {"speed replaced before any cell took it",
         {},
         {"velocita, 0, 60", "velocita, 10, 50"},
         Perdita{T, 2, CosaTracciata::velocita, 0, AlPosto{T, 3, CosaTracciata::velocita, ""},
                 MotivoPerdita::nessuno, 0, 0}},
        {"station with no end cell",
         {},
         {"stazione, 1000, 30, 300, 0,0,0, 0,0,0, 0,0,0, 0, 8,0,0, A"},
         std::nullopt},
        {"the record that set the status",
         {"cartello_indicatore, 1000, X", "cartello_indicatore, 1010, Y"},
         {},
         std::nullopt},
        {"a gradient waiting for its fill when a status stopped the reading",
         {"pendenza, 0, 3", "pendenza, 20000, 1"},
         {},
         std::nullopt},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        rinnova();
        leggi(linea_con(c.linea), treno_con(c.treno));
        const std::vector<Perdita> p = perdite(s).prime;
        if (!c.attesa) {
            EXPECT_TRUE(p.empty()) << p.front().linea;
            continue;
        }
        ASSERT_EQ(p.size(), 1u);
        const Perdita& a = *c.attesa;
        EXPECT_EQ(p[0].file, a.file);
        EXPECT_EQ(p[0].linea, a.linea);
        EXPECT_EQ(p[0].cosa, a.cosa);
        EXPECT_EQ(p[0].cella, a.cella);
        EXPECT_EQ(p[0].motivo, a.motivo);
        EXPECT_EQ(p[0].a, a.a);
        EXPECT_EQ(p[0].b, a.b);
        ASSERT_EQ(p[0].al_posto.has_value(), a.al_posto.has_value());
        if (!a.al_posto) continue;
        EXPECT_EQ(p[0].al_posto->file, a.al_posto->file);
        EXPECT_EQ(p[0].al_posto->linea, a.al_posto->linea);
        EXPECT_EQ(p[0].al_posto->cosa, a.al_posto->cosa);
        EXPECT_EQ(p[0].al_posto->nome, a.al_posto->nome);
    }
}

}  // namespace
}  // namespace scenario::prova

namespace scenario::prova {
namespace {

// Repeats lose a record each: the list keeps the first ones and counts the rest.
TEST_F(Perdite, ManyLossesAreListedUpToTheirBoundAndCounted) {
    const std::vector<std::string> velocita(perdite_massime + 100, "velocita, 0, 60");
    leggi(linea_con({}), treno_con(velocita));
    ASSERT_EQ(s.codice_errore, 0);
    const ElencoPerdite p = perdite(s);
    ASSERT_EQ(p.prime.size(), perdite_massime);
    EXPECT_EQ(p.prime.front().linea, 2);
    EXPECT_EQ(p.altre, 99u);  // the last one's value fills the line
}

}  // namespace
}  // namespace scenario::prova

namespace scenario::prova {
namespace {

// Past the records noted, a station and a sign are read as ever, only not noted.
TEST_F(Perdite, RecordsPastTheBoundAreReadAndNotNoted) {
    std::vector<std::string> linea(record_tracciati_massimi, "pendenza, 0, 0");
    linea.push_back("cartello_indicatore, 1050, X");
    leggi(linea_con(linea), treno_con({stazione_a}));
    ASSERT_EQ(s.codice_errore, 0);
    EXPECT_EQ(s.tracce.record.size(), record_tracciati_massimi);
    EXPECT_EQ(c(22).tipo, tipo_fine_stazione);
    const ElencoPerdite p = perdite(s);
    EXPECT_EQ(p.prime.size() + p.altre, record_tracciati_massimi - 1);  // all but the last
}

}  // namespace
}  // namespace scenario::prova
