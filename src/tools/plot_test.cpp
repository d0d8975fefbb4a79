// scenario-plot on a small scenario built in the test: the SVG, its height profile,
// its plan, and the command line.
#include "tools/plot.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "app/processo_test.h"
#include "model/profilo_operazioni.h"
#include "output/scrittura.h"
#include "platform/file.h"
#include "tools/altimetria.h"
#include "tools/etichette.h"
#include "tools/grafico.h"
#include "tools/piano.h"
#include "tools/prova_strumenti.h"
#include "tools/svg.h"

namespace scenario::strumenti {
namespace {

using namespace scenario::prova;

// Straight for 1000 m, a right-hand curve ("curvad", turn 0.002) for 500 m, then straight.
Profilo profilo_di_prova() {
    Profilo p;
    p.dimensiona(6000);
    profilo_avvia(p);
    int32_t k = 2;
    profilo_estendi(p, k, 1000, 500, 0.002);
    profilo_completa(p, k);
    return p;
}

// Level to 1000 m, falling 10 per mille to 2000 m, rising 5 per mille to 3000 m, level
// after; the route is 4000 m long.
std::vector<Cella> celle_di_prova() {
    std::vector<Cella> c(100);
    for (size_t i = 0; i < c.size(); ++i) {
        // A gradient is stored as 100 plus the per mille value, so 90 falls by 10 and 105 rises by
        // 5. Cell i ends at metre 50 i, which puts the changes after cells 20, 40 and 60 at 1000,
        // 2000 and 3000 m.
        c[i].pendenza = i <= 20 ? 100 : i <= 40 ? 90 : i <= 60 ? 105 : i <= 96 ? 100 : 0;
        c[i].vel_limite = i <= 96 ? 12 : 0;
        c[i].aderenza = i <= 96 ? 100 : 0;
        c[i].montagna = i >= 30 && i <= 35 ? 2 : 0;
    }
    // par1 matches the entry numbers in voci_di_prova: 2 is ALFA and 1 is ZETA. MEZZO gets no end
    // cell, so a station without one is drawn as well.
    c[11].tipo = tipo_fine_stazione;
    c[11].par1 = 2;
    c[61].tipo = tipo_fine_stazione;
    c[61].par1 = 1;
    c[21].tipo = tipo_segnale;
    c[21].par1 = 30;
    // par1 names entry 80, whose text the sign label shows.
    c[41].tipo = tipo_cartello;
    c[41].par1 = 80;
    c[45].tipo = tipo_avviso_rallentamento;
    c[45].par1 = 30;
    c[69].tipo = tipo_inizio_rallentamento;
    c[69].par1 = 30;
    c[75].tipo = tipo_fine_rallentamento;
    c[75].par1 = 30;
    c[80].tipo = tipo_codice;
    c[80].par1 = 180;
    return c;
}

// The zone reaches mezza metres to each side of the station, so ALFA at 500 with 100 covers 400 to
// 600.
void stazione(Voce& v, const char* nome, uint8_t tipo, int32_t progressiva, int32_t mezza) {
    v.nome = nome;
    v.tipo_stazione = tipo;
    v.progressiva = progressiva;
    v.inizio_zona = progressiva - mezza;
    v.fine_zona = progressiva + mezza;
}

// The entries are not in route order: the plot orders the stations along the line.
Voci voci_di_prova() {
    Voci v{};
    stazione(v[1], "ZETA", 12, 3000, 100);
    stazione(v[2], "ALFA", 12, 500, 100);
    stazione(v[3], "MEZZO", 27, 1800, 100);
    // One text tries three things: bracketed lines joined by a space, an ampersand that the SVG
    // must escape, and a length above the 18 characters a sign label may have.
    v[80].nome = "(PONTE SUL)(RIO A&B LUNGHISSIMO)";
    // Entry 84 carries the route length, here 4000 m, which is cell 80 of the 100 cells.
    v[84].fine_zona = 4000;
    v[85].nome = "Linea di prova";
    v[86].nome = "Treno";
    return v;
}

// Finds the element by its id and reads the next points attribute as "x,y" pairs. An unknown id
// records a failure and gives an empty list, so callers check the size before using the points.
std::vector<PuntoSvg> punti_di(const std::string& svg, const std::string& id) {
    const size_t i = svg.find("id=\"" + id + "\"");
    EXPECT_NE(i, std::string::npos) << id;
    if (i == std::string::npos) return {};
    // The 8 skips the characters of the attribute name, the equals sign and the opening quote.
    const size_t a = svg.find("points=\"", i) + 8;
    std::istringstream in(svg.substr(a, svg.find('"', a) - a));
    std::vector<PuntoSvg> p;
    double x, y;
    char virgola;
    while (in >> x >> virgola >> y) p.push_back({x, y});
    return p;
}

// One cell of 50 m at -10 per mille lowers the line by 0.5 m, so twenty cells give -10 at 2000 m.
// Twenty more at +5 per mille bring it back to -5 at 3000 m.
TEST(Plot, HeightsAreTheSumOfTheGradientsOverTheirCells) {
    const auto q = quote(celle_di_prova(), 4000);
    ASSERT_EQ(q.size(), 81u);  // metres 0, 50, ..., 4000
    const std::pair<int32_t, double> attese[] = {{0, 0},    {1000, 0},    {1050, -0.5}, {1500, -5},
                                                 {2000, -10}, {2500, -7.5}, {3000, -5},   {4000, -5}};
    for (const auto& [metri, quota] : attese) {
        // Heights come every 50 m, so metre / 50 is the index.
        EXPECT_EQ(q[static_cast<size_t>(metri / 50)].metri, metri);
        EXPECT_DOUBLE_EQ(q[static_cast<size_t>(metri / 50)].metri_quota, quota) << metri;
    }
}

TEST(Plot, SvgIsWellFormedWithStationsInRouteOrderAxesAndLegend) {
    const std::string svg = disegna_grafico(profilo_di_prova(), celle_di_prova(), voci_di_prova());
    EXPECT_EQ(prova::tag_sbilanciati(svg), "");
    EXPECT_EQ(svg.rfind("<?xml", 0), 0u);
    // The positions in the text follow the drawing order. The table holds ZETA, ALFA, MEZZO, so a
    // plot that kept the table's order would fail the two comparisons below.
    const size_t alfa = svg.find(">ALFA<"), mezzo = svg.find(">MEZZO<"), zeta = svg.find(">ZETA<");
    ASSERT_NE(zeta, std::string::npos);
    EXPECT_LT(alfa, mezzo);
    EXPECT_LT(mezzo, zeta);
    for (const char* t : {"route position (km)", "height (m)", "speed (km/h)", "adhesion (%)", ">S21<",
                          "PONTE SUL RIO A&amp;B\u2026", "Linea di prova \u2014 Treno"})
        EXPECT_NE(svg.find(t), std::string::npos) << t;
    // The search starts at the legend's group, because words such as "height" and "adhesion" also
    // stand in the charts before it.
    const std::string legenda = svg.substr(svg.find("<g id=\"legenda\">"));
    for (const char* t : {"station zone", "signal S + cell", "indicator sign", "height", "line speed limit",
                          "adhesion", "mountain stretch", "slowdown", "code point"})
        EXPECT_NE(legenda.find(t), std::string::npos) << t;
}

TEST(Plot, TheHeightLineFallsAndRisesWhereTheGradientsSay) {
    const auto q = punti_di(disegna_grafico(profilo_di_prova(), celle_di_prova(), voci_di_prova()), "quota");
    ASSERT_EQ(q.size(), 81u);
    const auto y = [&](int metri) { return q[static_cast<size_t>(metri / 50)].y; };
    // Screen y grows downwards: a fall is a larger y.
    EXPECT_NEAR(y(1000), y(0), 0.01);
    EXPECT_GT(y(2000), y(1000));
    EXPECT_LT(y(3000), y(2000));
    // Compares two drops on the screen and not fixed pixels, so the test holds whatever size or
    // range the panel has.
    EXPECT_NEAR(y(2000) - y(1000), 2 * (y(2000) - y(3000)), 0.05);  // 10 m down, 5 m up
    EXPECT_NEAR(y(4000), y(3000), 0.01);
    // Strictly growing x shows that the line never turns back and that no two heights share a
    // position.
    for (size_t i = 1; i < q.size(); ++i) EXPECT_GT(q[i].x, q[i - 1].x);
}

// Works on the polyline with id "piano", which ends with the route at 4000 m; the part beyond it
// has an id of its own. The last point can therefore be compared with al_metro(4000).
TEST(Plot, PlanKeepsEqualAxesAndTurnsRightForARightHandCurve) {
    const Profilo p = profilo_di_prova();
    const auto linea = punti_di(disegna_grafico(p, celle_di_prova(), voci_di_prova()), "piano");
    ASSERT_GT(linea.size(), 2u);
    const Piano piano(p);
    const Punto a = *piano.al_metro(0), b = *piano.al_metro(4000);
    const PuntoSvg sa = linea.front(), sb = linea.back();
    // Heading across the page, a right-hand turn bends the line down the page.
    EXPECT_GT(sb.x, sa.x);
    EXPECT_GT(sb.y, sa.y);
    // One scale for both coordinates: the screen displacement keeps the plan's proportions.
    EXPECT_NEAR((sb.x - sa.x) / (sb.y - sa.y), (b.y - a.y) / (b.x - a.x), 0.01);
}

// Six labels ask for the same eight places, four rows on each of two sides, so there is room for
// all. It passes only if colloca remembers the places it has given out.
TEST(Plot, LabelsAtOnePointTakePlacesThatDoNotOverlap) {
    Disposizione d({0, 0, 400, 200});
    std::vector<Riquadro> scelti;
    for (int n = 0; n < 6; ++n) {
        std::vector<Riquadro> candidati;
        for (int livello = 0; livello < 4; ++livello)
            for (int lato : {-1, 1}) {
                // The rows are 12 apart and the boxes 10 high, so candidates never overlap each
                // other: the first row is 84 to 94 above the point and 106 to 116 below it.
                const double y0 = 100 + lato * (6 + livello * 12) - (lato < 0 ? 10 : 0);
                candidati.push_back({180, y0, 240, y0 + 10});
            }
        scelti.push_back(candidati[d.colloca(candidati)]);
    }
    for (size_t i = 0; i < scelti.size(); ++i)
        for (size_t j = 0; j < i; ++j) EXPECT_FALSE(scelti[i].interseca(scelti[j])) << i << " " << j;
}

TEST(Plot, EmptyOrDamagedTablesStillGiveAWellFormedPicture) {
    Voci strane = voci_di_prova();
    // Unless limited to the plan, this zone would make the 10 m loop of disegna_zone take some 400
    // million steps.
    strane[1].inizio_zona = -2000000000;  // a zone far beyond the line
    strane[1].fine_zona = 2000000000;
    // A length that is not positive makes the plan fall back to its own last metre.
    strane[84].fine_zona = -5;
    std::vector<Cella> celle = celle_di_prova();
    celle[41].par1 = 300;  // a sign whose entry does not exist
    Profilo vuoto;
    for (const auto& svg : {disegna_grafico(vuoto, {}, Voci{}), disegna_grafico(profilo_di_prova(), celle, strane)}) {
        EXPECT_EQ(prova::tag_sbilanciati(svg), "");
        EXPECT_NE(svg.find("route position (km)"), std::string::npos);
    }
    // An unsized profile has no samples, so disegna_piano writes its message in place of the line.
    EXPECT_NE(disegna_grafico(vuoto, {}, Voci{}).find("no plan"), std::string::npos);
}

// The three files of one scenario in a temporary folder. c must stay the first member, since
// members are initialised in order and the paths below are built from c.dir.
struct Scena {
    CartellaTemporanea c;
    std::string profilo = (c.dir / "L_linea.dat").string();
    std::string dat = (c.dir / "L_T.dat").string();
    std::string sim = (c.dir / "L_T.sim").string();
    Scena() {
        sostituisci_file(profilo, codifica_profilo(profilo_di_prova()));
        sostituisci_file(dat, codifica_percorso(celle_di_prova()));
        sostituisci_file(sim, codifica_voci(voci_di_prova()));
    }
};

struct Uscita {
    int stato;
    std::string out, err;
};

// Runs the command inside the test process and keeps its two streams apart, so that a test can
// look at the status and the messages without starting the program.
Uscita plot(const std::vector<std::string>& argomenti) {
    std::ostringstream out, err;
    const int s = esegui_plot(argomenti, out, err);
    return {s, out.str(), err.str()};
}

// The second run gives the files in another order and an explicit --out. Equal contents show that
// neither changes the picture.
TEST(Plot, WritesBesideTheSimByDefaultOrWhereOutSays) {
    Scena s;
    const auto u = plot({s.sim, s.profilo, s.dat});  // any order
    ASSERT_EQ(u.stato, 0) << u.err;
    const auto svg = leggi_file(s.c.dir / "L_T.svg");
    EXPECT_EQ(prova::tag_sbilanciati(svg), "");
    EXPECT_NE(svg.find(">ZETA<"), std::string::npos);
    const auto altro = (s.c.dir / "altro.svg").string();
    EXPECT_EQ(plot({"--out", altro, s.profilo, s.dat, s.sim}).stato, 0);
    EXPECT_EQ(leggi_file(altro), svg);
}

TEST(Plot, WrongUsageExits64AndABadFileExits1WithItsOffset) {
    Scena s;
    // In order: no arguments, a missing file, two files of one kind, --out without a name, an
    // unknown option, and a name with an unknown ending.
    const std::vector<std::vector<std::string>> usi = {
        {}, {s.profilo, s.dat}, {s.profilo, s.dat, s.sim, s.sim}, {"--out"}, {"--bogus", s.profilo, s.dat, s.sim},
        {s.profilo, s.dat, "L_T.txt"}};
    for (const auto& a : usi) {
        const auto u = plot(a);
        EXPECT_EQ(u.stato, 64);
        EXPECT_NE(u.err.find("uso: scenario-plot"), std::string::npos);
    }
    // The name is still right, so the arguments pass and it is the read that fails. The message
    // must then carry the path and the byte offset, and no picture may be left behind.
    sostituisci_file(s.dat, std::string(31, '\0'));
    const auto u = plot({s.profilo, s.dat, s.sim});
    EXPECT_EQ(u.stato, 1);
    EXPECT_NE(u.err.find(s.dat + ": byte 30: "), std::string::npos) << u.err;
    EXPECT_FALSE(file_esiste(s.c.dir / "L_T.svg"));
    // The same failure is run through the real program, to check that main passes the status on to
    // the shell.
    const auto exe = (cartella_bin() / "scenario-plot").string();
    EXPECT_EQ(esegui({exe, s.profilo, s.dat, s.sim}, s.c.dir).stato, 1);
    EXPECT_EQ(esegui({exe, "--help"}, s.c.dir).stato, 0);
}

}  // namespace
}  // namespace scenario::strumenti
