// Two runs at once in one folder: the second waits for the first (or, with --no-wait,
// leaves at once), and after every pair the three binary files are one scenario with
// its train, whole, of one run, and a compile's card and order are of that run too.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <string>

#include "output/lettura.h"
#include "output/nomi_file.h"
#include "platform/blocco.h"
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

#if defined(__SANITIZE_ADDRESS__)
constexpr int coppie = 12;  // each run is many times slower under the sanitizers
#else
constexpr int coppie = 80;
#endif

// The binary files and the driver's card and order beside them.
struct Insieme {
    std::string profilo, voci, percorso, scheda, rallentamenti;
    bool operator==(const Insieme&) const = default;
};

Insieme leggi_insieme(const fs::path& dir) {
    return {leggi(dir / nome_file_profilo(L)), leggi(dir / nome_file_voci(L, T)),
            leggi(dir / nome_file_percorso(L, T)), leggi(dir / nome_scheda(L, T)),
            leggi(dir / nome_rallentamenti(L, T))};
}

// Empty when the three files decode as one scenario whose train was read: the route
// length of the entry table fixes the profile's last point and the number of cells,
// and the stations of the train are in the table and on the track.
std::string perche_non_uno_scenario(const Insieme& s) {
    try {
        const Voci voci = decodifica_voci(s.voci);
        const auto celle = decodifica_percorso(s.percorso);
        const Profilo profilo = decodifica_profilo(s.profilo);
        const int64_t lunghezza = voci[voce_treno_percorso].fine_zona;
        if (profilo.ultimo_punto() != lunghezza + 7000)
            return "profile to point " + std::to_string(profilo.ultimo_punto()) +
                   ", route length " + std::to_string(lunghezza);
        const auto attese = static_cast<int64_t>(std::nearbyint((lunghezza + 7000) / 50.0));
        if (static_cast<int64_t>(celle.size()) - 1 != attese)
            return std::to_string(celle.size()) + " cells, route length " +
                   std::to_string(lunghezza);
        int stazioni = 0, fine_stazioni = 0;
        for (int i = 1; i <= primo_cartello; ++i) stazioni += voci[i].tipo_stazione != 0;
        for (const Cella& c : celle) fine_stazioni += c.tipo == tipo_fine_stazione;
        if (stazioni == 0 || fine_stazioni == 0) return "no station: the train was not read";
        if (voci[voce_ripetizione].nome != T) return "train name " + voci[voce_ripetizione].nome;
    } catch (const ErroreDecodifica& e) {
        return std::string("does not decode: ") + e.what();
    }
    return "";
}

// What a folder must hold besides the three binary files after a pair: no description,
// no temporary, no lock file.
std::vector<std::string> avanzi(const fs::path& dir) {
    std::vector<std::string> a;
    for (const auto& e : fs::directory_iterator(dir)) {
        const std::string n = e.path().filename().string();
        if (n.starts_with(".") || n.ends_with("_linea.txt") || n.ends_with("-.txt")) a.push_back(n);
    }
    return a;
}

struct Coppia {
    int primo = -1, secondo = -1;
    std::string errori_primo, errori_secondo;
};

Coppia esegui_coppia(const std::vector<std::string>& primo, const std::vector<std::string>& secondo,
                     const fs::path& dir) {
    Figlio a(primo, std::nullopt, dir);
    Figlio b(secondo, std::nullopt, dir);
    Coppia c;
    c.primo = a.attendi(std::chrono::seconds(120)).value_or(-1);
    c.secondo = b.attendi(std::chrono::seconds(120)).value_or(-1);
    c.errori_primo = a.errori();
    c.errori_secondo = b.errori();
    return c;
}

bool ha_atteso(const std::string& errori) {
    return errori.find("Attendere: la cartella ") != std::string::npos;
}

TEST(DueEsecuzioni, TwoBuildsInOneFolderLeaveOneWholeScenarioWithItsTrain) {
    CartellaTemporanea solo, c;
    const auto exe_solo = copia_programma("scenario-build", solo.dir);
    ASSERT_EQ(esegui({exe_solo.string()}, solo.dir).stato, 0);
    const Insieme atteso = leggi_insieme(solo.dir);
    ASSERT_EQ(perche_non_uno_scenario(atteso), "");

    const auto exe = copia_programma("scenario-build", c.dir);
    const std::string riga_stato = "codice_errore 0 posizione_errore 0: nessun errore\n";
    int attese = 0;
    for (int i = 0; i < coppie; ++i) {
        SCOPED_TRACE("pair " + std::to_string(i));
        const Coppia p = esegui_coppia({exe.string()}, {exe.string()}, c.dir);
        EXPECT_EQ(p.primo, 0) << p.errori_primo;
        EXPECT_EQ(p.secondo, 0) << p.errori_secondo;
        for (const std::string* e : {&p.errori_primo, &p.errori_secondo}) {
            EXPECT_TRUE(e->starts_with("Attendere\n")) << *e;
            EXPECT_TRUE(e->ends_with(riga_stato)) << *e;
            if (ha_atteso(*e)) {
                ++attese;
                EXPECT_NE(e->find(c.dir.string()), std::string::npos) << *e;
            }
        }
        const Insieme ora = leggi_insieme(c.dir);
        EXPECT_EQ(perche_non_uno_scenario(ora), "");
        EXPECT_TRUE(ora == atteso);
        EXPECT_EQ(avanzi(c.dir), std::vector<std::string>{});
        if (HasFailure()) break;
    }
    std::cout << "[ figures  ] " << coppie << " pairs of scenario-build, in " << attese
              << " the second waited for the first" << std::endl;
}

void sostituisci_testo(std::string& testo, const std::string& da, const std::string& a) {
    const auto dove = testo.find(da);
    ASSERT_NE(dove, std::string::npos) << da;
    testo.replace(dove, da.size(), a);
}

// Two scenarios with the same names, that differ in all three files and in the card: the
// built-in one and the same with a route 10 km longer and a braked mass of 90 %.
void scrivi_descrizioni(const fs::path& dir, bool lunga) {
    std::string linea = testo_da_righe(righe_linea());
    std::string treno = testo_da_righe(righe_treno());
    if (lunga) {
        sostituisci_testo(linea, "lunghezza percorso,    51000", "lunghezza percorso,    61000");
        sostituisci_testo(treno, "massa frenata,    80", "massa frenata,    90");
    }
    fs::create_directories(dir);
    sostituisci_file(dir / nome_descrizione_linea(L), linea);
    sostituisci_file(dir / nome_descrizione_treno(L, T), treno);
}

std::vector<std::string> compila(const fs::path& ingresso, const fs::path& out, bool attende) {
    std::vector<std::string> a = {(cartella_programmi() / "scenario-compile").string(), "--out",
                                  out.string()};
    if (!attende) a.push_back("--no-wait");
    a.push_back((ingresso / nome_descrizione_linea(L)).string());
    a.push_back((ingresso / nome_descrizione_treno(L, T)).string());
    return a;
}

TEST(DueEsecuzioni, TwoCompilesIntoOneFolderLeaveTheWholeSetOfOne) {
    CartellaTemporanea c;
    const fs::path A = c.dir / "A", B = c.dir / "B", out = c.dir / "out";
    scrivi_descrizioni(A, false);
    scrivi_descrizioni(B, true);
    std::vector<Insieme> attesi;
    for (const fs::path& d : {A, B}) {
        const fs::path solo = d / "solo";
        fs::create_directory(solo);
        const auto e = esegui(compila(d, solo, true), c.dir);
        ASSERT_EQ(e.stato, 0) << e.errori;
        attesi.push_back(leggi_insieme(solo));
        ASSERT_EQ(perche_non_uno_scenario(attesi.back()), "");
    }
    ASSERT_FALSE(attesi[0].profilo == attesi[1].profilo || attesi[0].voci == attesi[1].voci ||
                 attesi[0].percorso == attesi[1].percorso || attesi[0].scheda == attesi[1].scheda);
    ASSERT_FALSE(attesi[0].rallentamenti.empty());
    fs::create_directory(out);

    for (const bool attende : {true, false}) {
        int attese = 0, occupate = 0;
        for (int i = 0; i < coppie; ++i) {
            SCOPED_TRACE((attende ? "waiting, pair " : "--no-wait, pair ") + std::to_string(i));
            // Each scenario starts first in turn.
            const fs::path& primo = i % 2 ? B : A;
            const fs::path& secondo = i % 2 ? A : B;
            const Coppia p =
                esegui_coppia(compila(primo, out, attende), compila(secondo, out, attende), c.dir);
            const Insieme ora = leggi_insieme(out);
            EXPECT_EQ(perche_non_uno_scenario(ora), "");
            EXPECT_TRUE(ora == attesi[0] || ora == attesi[1]) << "a mixed set";
            EXPECT_EQ(avanzi(out), std::vector<std::string>{});
            for (const auto& [stato, errori] :
                 {std::pair{p.primo, &p.errori_primo}, std::pair{p.secondo, &p.errori_secondo}}) {
                if (ha_atteso(*errori)) ++attese;
                if (stato == 75) {
                    ++occupate;
                    EXPECT_EQ(*errori, "scenario-compile: " + out.string() +
                                           ": la cartella e' in uso da un'altra esecuzione: "
                                           "riprovare quando e' finita, o senza --no-wait per "
                                           "attenderla\n");
                } else {
                    EXPECT_EQ(stato, 0) << *errori;
                }
            }
            EXPECT_FALSE(attende && (p.primo == 75 || p.secondo == 75));
            EXPECT_FALSE(p.primo == 75 && p.secondo == 75);
            // The one left alone wrote its whole set.
            const int da_solo = p.primo == 75 ? (i % 2 ? 0 : 1) : p.secondo == 75 ? i % 2 : -1;
            if (da_solo >= 0) {
                EXPECT_TRUE(ora == attesi[static_cast<size_t>(da_solo)]);
            }
            if (HasFailure()) break;
        }
        std::cout << "[ figures  ] " << coppie << " pairs of scenario-compile"
                  << (attende ? "" : " --no-wait") << " into one folder: " << attese
                  << " runs waited, " << occupate << " left with 75" << std::endl;
    }
}

}  // namespace
}  // namespace scenario
