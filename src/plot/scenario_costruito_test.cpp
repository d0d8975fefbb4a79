// Both tools on the files of the built-in scenario, as scenario-build writes them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <set>
#include <sstream>

#include "dump/lettura_file.h"
#include "dump/prova_strumenti.h"
#include "output/nomi_file.h"
#include "platform/file.h"
#include "platform/testo.h"
#include "plot/altimetria.h"
#include "prova/cartella_temporanea.h"
#include "prova/processo.h"
#include "sources/descrizioni.h"

namespace scenario::strumenti {
namespace {

namespace fs = std::filesystem;

using namespace scenario::prova;
using prova::campo;
using prova::elemento;

const std::string L = "Borgo Morlacena - Lurnio";
const std::string T = "Merci";

// Runs scenario-build once for the suite. The tests all read the files of that one folder, so a
// test must not change them: the later ones would see the change. profilo, dat and sim give the
// full paths of the three files, with names derived from L and, for the last two, T.
class ScenarioCostruito : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        cartella_ = new CartellaTemporanea;
        // The program is copied into the temporary folder and started there with no arguments; the
        // tests then look for its output in that same folder.
        const auto exe = copia_programma("scenario-build", cartella_->dir);
        const auto e = esegui({exe.string()}, cartella_->dir);
        ASSERT_EQ(e.stato, 0) << e.errori;
    }
    static void TearDownTestSuite() {
        // Deleting the object removes the folder with all that the build and the tests left in it.
        delete cartella_;
        cartella_ = nullptr;
    }
    static std::string profilo() { return (cartella_->dir / nome_file_profilo(L)).string(); }
    static std::string dat() { return (cartella_->dir / nome_file_percorso(L, T)).string(); }
    static std::string sim() { return (cartella_->dir / nome_file_voci(L, T)).string(); }
    static std::string programma(const char* nome) {
        return (cartella_programmi() / nome).string();
    }

    // A pointer, so that the folder is made and removed with the suite and not during static
    // initialisation.
    static CartellaTemporanea* cartella_;
};

CartellaTemporanea* ScenarioCostruito::cartella_ = nullptr;

TEST_F(ScenarioCostruito, DumpFindsTheFiguresOfTheBuiltInScenario) {
    const auto e =
        esegui({programma("scenario-dump"), "--json", profilo(), dat(), sim()}, cartella_->dir);
    ASSERT_EQ(e.stato, 0) << e.errori;
    const Nodo doc = prova::leggi_json(e.uscita);
    ASSERT_EQ(doc.lista.size(), 3u);
    const Nodo &pr = doc.lista[0], &celle = doc.lista[1], &voci = doc.lista[2];

    EXPECT_EQ(campo(pr, "L").intero, 58000);
    // The three counts below must add up to this total: 4 + 115994 + 4 = 116002.
    EXPECT_EQ(campo(pr, "elementi").intero, 116002);
    EXPECT_EQ(campo(pr, "interi").intero, 4);
    EXPECT_EQ(campo(pr, "doppi").intero, 115994);
    EXPECT_EQ(campo(pr, "vuoti").intero, 4);
    EXPECT_EQ(campo(pr, "punti").lista.size(), 59u);  // metres 0, 1000, ..., 58000

    const Nodo& stazioni = campo(voci, "stazioni");
    ASSERT_EQ(stazioni.lista.size(), 13u);
    for (const auto& s : stazioni.lista)
        EXPECT_LT(campo(s, "inizio_zona").intero, campo(s, "fine_zona").intero)
            << campo(s, "nome").testo;
    const Nodo& cartelli = campo(voci, "cartelli");
    ASSERT_EQ(cartelli.lista.size(), 59u);
    EXPECT_EQ(campo(cartelli.lista.front(), "voce").intero, 80);
    EXPECT_EQ(campo(cartelli.lista.back(), "voce").intero, 22);
    const Nodo& testa = campo(voci, "intestazione");
    // Row i holds the figures of voce 81 + i: the start, the end and the progressiva field. Voce
    // 81 runs from 1500 to 51100, voce 82 from 0 to 1600, and voce 83 is all zeros.
    const int64_t progressive[3][3] = {{1500, 51100, 1}, {0, 1600, 1}, {0, 0, 0}};
    for (int i = 0; i < 3; ++i) {
        const Nodo& v = elemento(testa, "voce", 81 + i);
        EXPECT_EQ(campo(v, "inizio_zona").intero, progressive[i][0]);
        EXPECT_EQ(campo(v, "fine_zona").intero, progressive[i][1]);
        EXPECT_EQ(campo(v, "progressiva").intero, progressive[i][2]);
    }
    EXPECT_EQ(campo(elemento(testa, "voce", 84), "lunghezza_percorso").intero, 51000);
    EXPECT_EQ(campo(elemento(testa, "voce", 85), "marcatore_riservato").intero, 610);
    EXPECT_EQ(campo(elemento(testa, "voce", 85), "nome_linea").testo, L);
    EXPECT_EQ(campo(elemento(testa, "voce", 86), "nome_treno").testo, T);

    const Nodo& punti = campo(celle, "punti");
    // Cells are 50 m long and numbered from 1, so the signal at 1100 m is in cell 1100 / 50 + 1 =
    // 23.
    const Nodo& segnale = elemento(punti, "cella", 23);
    EXPECT_EQ(campo(segnale, "tipo").testo, "tipo_segnale");
    EXPECT_EQ(campo(segnale, "s1").intero, 3);
    EXPECT_EQ(campo(segnale, "d1").intero, 0);
    EXPECT_EQ(campo(segnale, "sx").intero, 2);
    EXPECT_EQ(campo(segnale, "dx").intero, 0);
    EXPECT_EQ(campo(segnale, "rapp").intero, 0);
    // The cell of marker b is at index b - 1. Cells 21, 19, 17 and 15 start at metres 1000, 900,
    // 800 and 700, so marker b lies b times 100 m before the signal.
    const int marcate[4] = {21, 19, 17, 15};
    for (int b = 1; b <= 4; ++b) {
        const Nodo& m = campo(elemento(punti, "cella", marcate[b - 1]), "marcatore");
        EXPECT_EQ(campo(m, "di").testo, "segnale");
        EXPECT_EQ(campo(m, "sx").intero, 2);
        EXPECT_EQ(campo(m, "b").intero, b);
    }
    // A set keeps each type once, so the comparison after the loop fails both for a type that is
    // missing and for one that should not be there.
    std::set<std::string> tipi;
    int fini_stazione = 0;
    for (const auto& p : punti.lista) {
        tipi.insert(campo(p, "tipo").testo);
        if (campo(p, "tipo").testo == "tipo_fine_stazione") {
            ++fini_stazione;
            EXPECT_FALSE(campo(p, "nome").testo.empty());  // named from the .sim of the same call
        }
    }
    // Only signals, indicators, station ends, mountain markers and signs (and cell 1's
    // reserved values and the markers in otherwise free cells).
    EXPECT_EQ(tipi, (std::set<std::string>{"tipo_libero", "tipo_segnale", "tipo_indicatore_vmax",
                                           "tipo_fine_stazione", "tipo_marcatore_montagna",
                                           "tipo_cartello"}));
    EXPECT_GT(fini_stazione, 0);
    // The 58000 m of the profile in cells of 50 m: 58000 / 50 = 1160.
    EXPECT_EQ(campo(celle, "numero_celle").intero, 1160);
}

TEST_F(ScenarioCostruito, ReadableDumpShowsTheSignalAndTheHeaderSlots) {
    const auto e = esegui({programma("scenario-dump"), dat(), sim()}, cartella_->dir);
    ASSERT_EQ(e.stato, 0) << e.errori;
    // Each row is sought with its indentation and its line end, so a field added at the end of a
    // row fails the test. Where the rows stand in the output is not checked.
    for (const char* riga :
         {"  cella 23, metri 1100, tipo tipo_segnale, s1 3, d1 0, s2 0, d2 0, s3 0, d3 0, sx 2, dx "
          "0, rapp 0, tempo 0\n",
          "  cella 21, metri 1000, tipo tipo_libero, marcatore (di segnale, sx 2, dx 0, b 1)\n",
          "  voce 81, inizio_zona 1500, fine_zona 51100, progressiva 1\n",
          "  voce 84, massa_frenata 80, lunghezza_percorso 51000, numero_vetture 15\n"})
        EXPECT_NE(e.uscita.find(riga), std::string::npos) << riga;
}

TEST_F(ScenarioCostruito, PlotShowsTheStationsInOrderAndTheFallFromPergineToLurnio) {
    const std::string svg_file = (cartella_->dir / "piano.svg").string();
    const auto e = esegui({programma("scenario-plot"), "--out", svg_file, profilo(), dat(), sim()},
                          cartella_->dir);
    ASSERT_EQ(e.stato, 0) << e.errori;
    const std::string svg = leggi_file(svg_file);
    EXPECT_EQ(prova::tag_sbilanciati(svg), "");
    const char* in_ordine[] = {
        "RACCORDO ACCIAIERIA", "BORGO MORLACENA",   "RONCEGNO - BAGNI DI MARTER",
        "LEVICO TERME",        "CALDONAZZO",        "CALCERANICA AL LAGO",
        "S. CRISTOFORO",       "PERGINE MORLACENA", "RONCOGNO",
        "POVO - MESIANO",      "VILLAZZANO",        "LURNIO",
        "LURNIO SCALO"};
    // Each search starts at the previous match, so a name that comes too early in the drawing is
    // not found. The > and < around the name ask for the whole text of an element: LURNIO cannot
    // match LURNIO SCALO.
    size_t dove = 0;
    for (const char* s : in_ordine) {
        const size_t i = svg.find(std::string(">") + s + "<", dove);
        ASSERT_NE(i, std::string::npos) << s;
        dove = i;
    }
    // Pergine (km 28.8) lies higher than Lurnio (km 47.55), by the gradients between them.
    const auto celle = leggi_file_scenario(dat(), GenereFile::percorso).celle;
    // The heights are indexed by metres / 50: 28800 gives 576 and 47550 gives 951.
    const auto q = quote(celle, 51000);
    EXPECT_GT(q[28800 / 50].metri_quota, q[47550 / 50].metri_quota + 50);
    double somma = 0;
    // Adds up the gradients again without quote. They are stored with 100 added, in per mille, and
    // a cell is 50 m long: a stored 90 means -10 per mille, so (90 - 100) * 0.05 = -0.5 m. The sum
    // starts at index 577, because the height at 576 already includes the gradient of its own
    // cell.
    for (size_t c = 28800 / 50 + 1; c <= 47550 / 50; ++c) somma += (celle[c].pendenza - 100) * 0.05;
    EXPECT_NEAR(q[47550 / 50].metri_quota - q[28800 / 50].metri_quota, somma, 1e-9);
    // And the drawn line: one point per cell, lower on the page at Lurnio.
    const size_t i = svg.find("id=\"quota\""), a = svg.find("points=\"", i) + 8;
    // The index a stands just after the 8 characters that open the points attribute, and the next
    // quote ends the list. The loop below reads pairs "x,y" separated by blanks, and virgola
    // swallows the comma.
    std::istringstream in(svg.substr(a, svg.find('"', a) - a));
    std::vector<double> y;
    double px, py;
    char virgola;
    while (in >> px >> virgola >> py) y.push_back(py);
    // Stops the test here if the counts differ, since the next line indexes y with the cell
    // numbers of q.
    ASSERT_EQ(y.size(), q.size());
    // In SVG y grows downwards, so the lower place has the larger y.
    EXPECT_GT(y[47550 / 50], y[28800 / 50] + 20);
}

TEST_F(ScenarioCostruito, DiffOfTheBuiltInFilesAgainstThemselvesIsEmptyAndExits0) {
    for (const auto& f : {profilo(), dat(), sim()}) {
        const auto e = esegui({programma("scenario-dump"), "--diff", f, f}, cartella_->dir);
        // Status 0 means that no difference was found; the test with the moved signal expects 1.
        EXPECT_EQ(e.stato, 0) << f << e.errori;
        EXPECT_EQ(e.uscita, "") << f;
        EXPECT_EQ(e.errori, "") << f;
    }
}

TEST_F(ScenarioCostruito, DiffAfterMovingOneSignalBy100MetresGivesExactlyTheCellsThatMoved) {
    // The built-in descriptions, with the signal at 1100 m moved to 1200 m.
    auto treno = righe_treno();
    // Counts the replaced records. Another spacing in the built-in text would match nothing, and
    // the check after the loop would stop the test before it compared unchanged files.
    int spostati = 0;
    for (auto& r : treno)
        if (r.rfind("segnale,    1100,", 0) == 0) {
            // The prefix and its replacement are both 17 characters long, so the rest of the
            // record stays as it was.
            r.replace(0, 17, "segnale,    1200,");
            ++spostati;
        }
    ASSERT_EQ(spostati, 1);
    // A folder of its own, so that the recompiled files, which have the same names, do not replace
    // those the suite shares.
    CartellaTemporanea c;
    const auto linea_txt = c.dir / (L + "_linea.txt"), treno_txt = c.dir / (L + "_" + T + "-.txt");
    sostituisci_file(linea_txt, testo_da_righe(righe_linea()));
    sostituisci_file(treno_txt, testo_da_righe(treno));
    const auto e = esegui({programma("scenario-compile"), "--out", c.dir.string(),
                           linea_txt.string(), treno_txt.string()},
                          c.dir);
    ASSERT_EQ(e.stato, 0) << e.errori << e.uscita;
    const std::string nuovo = (c.dir / nome_file_percorso(L, T)).string();
    const auto d =
        esegui({programma("scenario-dump"), "--json", "--diff", dat(), nuovo}, cartella_->dir);
    ASSERT_EQ(d.stato, 1) << d.errori;
    const Nodo doc = prova::leggi_json(d.uscita);
    EXPECT_EQ(campo(doc, "tipo_file").testo, "percorso");
    // The signal leaves cell 23 for cell 25, its markers 21, 19, 17, 15 become 23, 21, 19, 17.
    std::vector<int64_t> celle;
    for (const auto& x : campo(doc, "celle_cambiate").lista)
        celle.push_back(campo(x, "cella").intero);
    // Six cells: five held the signal and its markers before, five hold them now, and 17, 19, 21
    // and 23 are in both groups. The vector also fixes the ascending order.
    EXPECT_EQ(celle, (std::vector<int64_t>{15, 17, 19, 21, 23, 25}));
    const Nodo& c23 = elemento(campo(doc, "celle_cambiate"), "cella", 23);
    EXPECT_EQ(campo(c23, "metri").intero, 1100);
    EXPECT_EQ(campo(campo(c23, "prima"), "tipo").testo, "tipo_segnale");
    EXPECT_EQ(campo(campo(c23, "dopo"), "tipo").testo, "tipo_libero");
    // Cell 23 is now 100 m before the signal in cell 25, so it loses the signal type but carries
    // the first marker.
    EXPECT_EQ(campo(campo(campo(c23, "dopo"), "marcatore"), "b").intero, 1);
    const Nodo& c25 = elemento(campo(doc, "celle_cambiate"), "cella", 25);
    EXPECT_EQ(campo(campo(c25, "dopo"), "tipo").testo, "tipo_segnale");
    EXPECT_EQ(campo(campo(c25, "dopo"), "s1").intero, 3);
    // The other two files do not change; the readable form names the cells with their metres.
    for (const auto& [a, b] : {std::pair{sim(), (c.dir / nome_file_voci(L, T)).string()},
                               std::pair{profilo(), (c.dir / nome_file_profilo(L)).string()}})
        EXPECT_EQ(esegui({programma("scenario-dump"), "--diff", a, b}, cartella_->dir).stato, 0)
            << b;
    const auto testo = esegui({programma("scenario-dump"), "--diff", dat(), nuovo}, cartella_->dir);
    // The text sought stops after s1, so the fields that follow in the new cell are not fixed
    // here.
    EXPECT_NE(
        testo.uscita.find(
            "  cella 25, metri 1200, prima (tipo tipo_libero, montagna 0, km_h 30, per_mille 6, "
            "aderenza 100), dopo (tipo tipo_segnale, s1 3, "),
        std::string::npos)
        << testo.uscita;
}

}  // namespace
}  // namespace scenario::strumenti
