// scenario-plot on a small scenario built in the test: the SVG, its height profile,
// its plan, and the command line.
#include "plot/plot.h"

#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <filesystem>
#include <fstream>

#include <cmath>
#include <cstring>
#include <sstream>

#include "dump/lettura_file.h"
#include "dump/prova_strumenti.h"
#include "model/profilo_operazioni.h"
#include "output/piano.h"
#include "output/scrittura.h"
#include "platform/file.h"
#include "plot/altimetria.h"
#include "plot/etichette.h"
#include "plot/grafico.h"
#include "plot/grafico_parti.h"
#include "plot/svg.h"
#include "plot/vigore.h"
#include "prova/cartella_temporanea.h"
#include "prova/processo.h"

namespace scenario::strumenti {
namespace {

namespace fs = std::filesystem;

using namespace scenario::prova;

// Straight for 1000 m, a right-hand curve ("curvad", turn 0.002) for 500 m, then straight;
// L = 11000 for the route of 4000 m.
Profilo profilo_di_prova() {
    TracciatoProfilo p;
    p.dimensiona(11000);
    profilo_avvia(p);
    int32_t k = 2;
    profilo_estendi(p, k, 1000, 500, 0.002);
    profilo_completa(p, k);
    return p.tabella();
}

// Level to 1000 m, falling 10 per mille to 2000 m, rising 5 per mille to 3000 m, level
// after; the route is 4000 m long, the cells reach 7000 m beyond it (0 to 220).
std::vector<Cella> celle_di_prova() {
    std::vector<Cella> c(221);
    for (size_t i = 0; i < c.size(); ++i) {
        c[i].pendenza = i <= 20 ? 100 : i <= 40 ? 90 : i <= 60 ? 105 : i <= 217 ? 100 : 0;
        c[i].vel_limite = i <= 217 ? 12 : 0;
        c[i].aderenza = i <= 217 ? 100 : 0;
        c[i].montagna = i >= 30 && i <= 35 ? 2 : 0;
    }
    c[11].tipo = tipo_fine_stazione;
    c[11].par1 = 2;
    c[61].tipo = tipo_fine_stazione;
    c[61].par1 = 1;
    c[21].tipo = tipo_segnale;
    c[21].par1 = 30;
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
    c[51].tipo = tipo_indicatore_vmax;  // 75, 90 and 90 km/h
    c[51].par1 = 1500;
    c[51].par2 = c[51].par3 = 1800;
    return c;
}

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
    v[80].nome = "(PONTE SUL)(RIO A&B LUNGHISSIMO)";
    v[84].fine_zona = 4000;
    v[85].nome = "Linea di prova";
    v[86].nome = "Treno";
    return v;
}

std::vector<PuntoSvg> punti_di(const std::string& svg, const std::string& id) {
    const size_t i = svg.find("id=\"" + id + "\"");
    EXPECT_NE(i, std::string::npos) << id;
    if (i == std::string::npos) return {};
    const size_t a = svg.find("points=\"", i) + 8;
    std::istringstream in(svg.substr(a, svg.find('"', a) - a));
    std::vector<PuntoSvg> p;
    double x, y;
    char virgola;
    while (in >> x >> virgola >> y) p.push_back({x, y});
    return p;
}

TEST(Plot, AWiderPictureSpreadsTheChartsAndKeepsEveryPanelWithinIt) {
    for (const double w : {1000.0, 2560.0}) {
        TrattoDaDisegnare t;
        t.larghezza = w;
        const std::string svg =
            disegna_grafico(profilo_di_prova(), celle_di_prova(), voci_di_prova(), t);
        EXPECT_EQ(prova::tag_sbilanciati(svg), "");
        const std::string attesa = "width=\"" + std::to_string(static_cast<int>(w)) + "\"";
        EXPECT_NE(svg.find(attesa), std::string::npos) << w;
        // The height line runs from the left axis to the right end of the charts.
        const auto q = punti_di(svg, "quota");
        ASSERT_FALSE(q.empty());
        EXPECT_NEAR(q.front().x, 96, 0.01);
        EXPECT_NEAR(q.back().x, w - 28, 0.01);
    }
}

TEST(Plot, TheSpeedInForceDropsToTheSlowdownFromItsStartToItsEndCell) {
    const auto v = velocita_in_vigore(celle_di_prova());
    EXPECT_EQ(v[68], 60);  // the line's 60 km/h
    for (size_t c = 69; c <= 75; ++c) EXPECT_EQ(v[c], 30) << c;
    EXPECT_EQ(v[76], 60);
    // Drawn over the line's limit, which stays at 60 km/h along the slowdown.
    const std::string svg = disegna_grafico(profilo_di_prova(), celle_di_prova(), voci_di_prova());
    const auto vigore = punti_di(svg, "velocita"), limite = punti_di(svg, "limite-linea");
    ASSERT_FALSE(vigore.empty());
    ASSERT_FALSE(limite.empty());
    const auto y_a = [](const std::vector<PuntoSvg>& p, double x) {
        for (size_t i = 0; i + 1 < p.size(); ++i)
            if (p[i].x <= x && x <= p[i + 1].x && p[i].y == p[i + 1].y) return p[i].y;
        return -1.0;
    };
    const double x = 96 + 3550.0 / 4000 * (1372 - 96);  // within cell 72, at 3550 m
    EXPECT_GT(y_a(vigore, x), y_a(limite, x) + 10);     // lower speed, further down
    EXPECT_EQ(y_a(vigore, 96 + 1000.0 / 4000 * (1372 - 96)),
              y_a(limite, 96 + 1000.0 / 4000 * (1372 - 96)));
}

TEST(Plot, HeightsAreTheSumOfTheGradientsOverTheirCells) {
    const auto q = quote(celle_di_prova(), 4000);
    ASSERT_EQ(q.size(), 81u);  // metres 0, 50, ..., 4000
    const std::pair<int32_t, double> attese[] = {{0, 0},     {1000, 0},   {1050, -0.5},
                                                 {1500, -5}, {2000, -10}, {2500, -7.5},
                                                 {3000, -5}, {4000, -5}};
    for (const auto& [metri, quota] : attese) {
        EXPECT_EQ(q[static_cast<size_t>(metri / 50)].metri, metri);
        EXPECT_DOUBLE_EQ(q[static_cast<size_t>(metri / 50)].metri_quota, quota) << metri;
    }
}

TEST(Plot, SvgIsWellFormedWithStationsInRouteOrderAxesAndLegend) {
    const std::string svg = disegna_grafico(profilo_di_prova(), celle_di_prova(), voci_di_prova());
    EXPECT_EQ(prova::tag_sbilanciati(svg), "");
    EXPECT_EQ(svg.rfind("<?xml", 0), 0u);
    const size_t alfa = svg.find(">ALFA<"), mezzo = svg.find(">MEZZO<"), zeta = svg.find(">ZETA<");
    ASSERT_NE(zeta, std::string::npos);
    EXPECT_LT(alfa, mezzo);
    EXPECT_LT(mezzo, zeta);
    // The signal of cell 21 by its km, the sign's whole text, the board by its speeds.
    for (const char* t :
         {"progressiva lungo il percorso (km)", "quota (m)", "velocita&apos; (km/h)",
          "aderenza (%)", "1/km", "class=\"n-segnale\" text-anchor=\"middle\">1<",
          ">PONTE SUL RIO A&amp;B LUNGHISSIMO<", ">75/90/90<", "Linea di prova \u2014 Treno",
          "tutte le 19 etichette collocate",
          // the curve of points 1001 to 1500 by its radius, the gradients in per mille
          ">R 500 m<", ">-10\u2030<", ">+5\u2030<", ">0\u2030<"})
        EXPECT_NE(svg.find(t), std::string::npos) << t;
    const std::string legenda = svg.substr(svg.find("<g id=\"legenda\""));
    for (const char* t :
         {"zona di stazione", "segnale (etichetta: km)", "cartello indicatore",
          "tabella di velocita&apos;", "quota", "curva", "limite di velocita&apos; della linea",
          "aderenza", "tratto di montagna", "rallentamento", "punto di codice"})
        EXPECT_NE(legenda.find(t), std::string::npos) << t;
}

TEST(Plot, TheHeightLineFallsAndRisesWhereTheGradientsSay) {
    const auto q =
        punti_di(disegna_grafico(profilo_di_prova(), celle_di_prova(), voci_di_prova()), "quota");
    ASSERT_EQ(q.size(), 81u);
    const auto y = [&](int metri) { return q[static_cast<size_t>(metri / 50)].y; };
    // Screen y grows downwards: a fall is a larger y.
    EXPECT_NEAR(y(1000), y(0), 0.01);
    EXPECT_GT(y(2000), y(1000));
    EXPECT_LT(y(3000), y(2000));
    EXPECT_NEAR(y(2000) - y(1000), 2 * (y(2000) - y(3000)), 0.05);  // 10 m down, 5 m up
    EXPECT_NEAR(y(4000), y(3000), 0.01);
    for (size_t i = 1; i < q.size(); ++i) EXPECT_GT(q[i].x, q[i - 1].x);
}

TEST(Plot, PlanFillsItsWidthKeepsEqualAxesAndTurnsRightForARightHandCurve) {
    const Profilo p = profilo_di_prova();
    const auto linea = punti_di(disegna_grafico(p, celle_di_prova(), voci_di_prova()), "piano");
    ASSERT_GT(linea.size(), 2u);
    const Piano piano(p);
    // The samples of the route are evenly spaced in metres: find the screen points of 0, 1000 and
    // 4000 m.
    const auto metri = [&](double m) {
        return linea[static_cast<size_t>(std::lround(m / 4000 * (linea.size() - 1)))];
    };
    const PuntoSvg s0 = metri(0), s1 = metri(1000), s2 = metri(4000);
    const Punto p0 = *piano.al_metro(0), p1 = *piano.al_metro(1000), p2 = *piano.al_metro(4000);
    // The chord runs across and the line spans the panel from side to side.
    EXPECT_NEAR(s0.y, s2.y, 0.02);
    EXPECT_NEAR(s2.x - s0.x, 1372 - 96, 0.02);
    // One scale in every direction: two segments at an angle keep their ratio of lengths.
    const double schermo =
        std::hypot(s1.x - s0.x, s1.y - s0.y) / std::hypot(s2.x - s1.x, s2.y - s1.y);
    const double piano_ =
        std::hypot(p1.x - p0.x, p1.y - p0.y) / std::hypot(p2.x - p1.x, p2.y - p1.y);
    EXPECT_NEAR(schermo, piano_, 1e-3);
    // With y growing down the page a right-hand (clockwise) turn has a positive cross product.
    EXPECT_GT((s1.x - s0.x) * (s2.y - s1.y) - (s1.y - s0.y) * (s2.x - s1.x), 0);
}

TEST(Plot, ScaleBarsAndKilometresReadAsRoundFigures) {
    const std::pair<double, double> barre[] = {{3, 2},     {7.5, 5},       {10, 10},
                                               {0.9, 0.5}, {19999, 10000}, {2500, 2000}};
    for (const auto& [massimo, barra] : barre)
        EXPECT_DOUBLE_EQ(grafico::lunghezza_barra(massimo), barra) << massimo;
    const std::pair<double, const char*> chilometri[] = {
        {1100, "1.1"}, {0, "0"}, {12345, "12.345"}, {50000, "50"}};
    for (const auto& [metri, testo] : chilometri) EXPECT_EQ(grafico::km(metri), testo);
    // Coordinates: two decimals at most, no "-0", and a damaged figure stays short.
    const std::pair<double, const char*> numeri[] = {
        {1.5, "1.5"},    {2.0, "2"},        {-0.001, "0"}, {87.649, "87.65"},
        {1e300, "1e15"}, {-1e300, "-1e15"}, {NAN, "0"}};
    for (const auto& [v, testo] : numeri) EXPECT_EQ(num(v), testo) << v;
}

TEST(Plot, CurvatureOfThePlanIsTheTurnPerMetreWithItsSide) {
    const Piano piano(profilo_di_prova());
    struct Caso {
        int32_t metro;
        double turno;
    };
    // Points 1001 to 1500 are curved, each turning its step by atan(0.002).
    for (const auto& k :
         {Caso{1000, 0}, Caso{1001, std::atan(0.002)}, Caso{1500, std::atan(0.002)}, Caso{1501, 0}})
        EXPECT_NEAR(piano.curvatura(k.metro), k.turno, 1e-12) << k.metro;
    const std::string svg = disegna_grafico(piano, celle_di_prova(), voci_di_prova());
    EXPECT_NE(svg.find("<title>curva a destra da 1001 a 1500 m (dal km 1.001 al km 1.5), svolta di "
                       "2 per km (raggio di circa 500 m)"),
              std::string::npos);
}

TEST(Plot, EveryFeatureCarriesItsDecodedFieldsAsATooltip) {
    const std::string svg = disegna_grafico(profilo_di_prova(), celle_di_prova(), voci_di_prova());
    for (const char* t :
         {"<title>segnale (tipo 1), cella 21, km 1: aspetti 3/0",
          "<title>cartello indicatore (tipo 14), cella 41, km 2: testo &quot;PONTE",
          "<title>tabella di velocita&apos; massima (tipo 6), cella 51, km 2.5: categoria A 75 "
          "km/h, "
          "categoria B 90 km/h",
          "<title>punto di codice (tipo 12), cella 80, km 3.95: codice 180</title>",
          "<title>avviso del rallentamento (tipo 4), cella 45, km 2.2: velocita&apos; 30 km/h",
          "<title>stazione ZETA, voce 1, tipo 12, riferimento a 3000 m (km 3), zona da 2900 a 3100 "
          "m</title>",
          "<title>tratto di montagna di tipo 2, celle da 30 a 35",
          "<title>zona della stazione ALFA, da 400 a 600 m</title>"})
        EXPECT_NE(svg.find(t), std::string::npos) << t;
}

TEST(Plot, AStretchIsDrawnAloneOnEveryPanel) {
    const std::string svg = disegna_grafico(profilo_di_prova(), celle_di_prova(), voci_di_prova(),
                                            TrattoDaDisegnare{2000, 3500});
    EXPECT_EQ(prova::tag_sbilanciati(svg), "");
    EXPECT_NE(svg.find("mostrato dal km 2 al km 3.5: 1 stazione,"), std::string::npos);
    EXPECT_NE(svg.find(">ZETA<"), std::string::npos);
    EXPECT_EQ(svg.find(">ALFA<"), std::string::npos);
    EXPECT_EQ(svg.find("segnale (tipo 1)"), std::string::npos);  // the signal lies at 1000 m
    // The height line starts at 2000 m on the left edge of its panel.
    const auto q = punti_di(svg, "quota");
    ASSERT_FALSE(q.empty());
    EXPECT_NEAR(q.front().x, 96, 0.01);
    EXPECT_NEAR(q.back().x, 1372, 0.01);
    EXPECT_EQ(q.size(), 31u);  // 2000, 2050, ..., 3500
}

TEST(Plot, FeaturesWithinAPixelAreOneMarkOnALongLine) {
    // 200 km with a signal every 100 m: 156 m to a pixel.
    constexpr int32_t lunghezza = 200000;
    TracciatoProfilo tracciato;
    tracciato.dimensiona(lunghezza + 7000);
    profilo_avvia(tracciato);
    int32_t k = 2;
    profilo_completa(tracciato, k);
    const Profilo p = tracciato.tabella();
    std::vector<Cella> celle(static_cast<size_t>((lunghezza + 7000) / 50 + 1));
    for (size_t i = 3; i < celle.size() - 140; i += 2) {
        celle[i].tipo = tipo_segnale;
        celle[i].par1 = 30;
    }
    Voci v{};
    v[84].fine_zona = lunghezza;
    const std::string svg = disegna_grafico(p, celle, v);
    size_t segni = 0;
    for (size_t i = svg.find("class=\"segnale\""); i != std::string::npos;
         i = svg.find("class=\"segnale\"", i + 1))
        ++segni;
    EXPECT_LE(segni, 1300u);
    EXPECT_GT(segni, 600u);
    EXPECT_NE(svg.find("segnali entro un pixel:\nsegnale (tipo 1), cella "), std::string::npos);
    EXPECT_NE(svg.find("lasciate fuori per mancanza di spazio"), std::string::npos);
}

TEST(Plot, LabelsAtOnePointTakeFreePlacesOrAreLeftOut) {
    Disposizione d({0, 0, 400, 160});
    d.occupa({0, 95, 400, 105});  // the line through the point
    std::vector<Riquadro> scelti;
    int tralasciate = 0;
    for (int n = 0; n < 10; ++n) {
        std::vector<Riquadro> candidati;
        for (int livello = 0; livello < 5; ++livello)
            for (int lato : {-1, 1}) {
                const double y0 = 100 + lato * (6 + livello * 12) - (lato < 0 ? 10 : 0);
                candidati.push_back({180, y0, 240, y0 + 10});
            }
        if (const auto i = d.colloca_se_libero(candidati))
            scelti.push_back(candidati[*i]);
        else
            ++tralasciate;
    }
    // Rows 6 to 54 px away: all five fit above the point (down to y 36), four below it.
    EXPECT_EQ(scelti.size(), 9u);
    EXPECT_EQ(tralasciate, 1);
    for (size_t i = 0; i < scelti.size(); ++i) {
        EXPECT_GE(scelti[i].y0, 0);
        EXPECT_LE(scelti[i].y1, 160);
        for (size_t j = 0; j < i; ++j)
            EXPECT_FALSE(scelti[i].interseca(scelti[j])) << i << " " << j;
    }
    // Far apart, boxes in other buckets of the grid still see each other when they meet.
    Disposizione e({0, 0, 1000, 1000});
    e.occupa({10, 10, 900, 20});
    EXPECT_FALSE(e.libero({850, 15, 860, 30}));
    EXPECT_TRUE(e.libero({850, 21, 860, 30}));
    EXPECT_FALSE(e.libero({995, 21, 1001, 30}));  // past the limits
}

// The grid of cells answers as a plain list of every taken place would, also where
// places pile up on one spot and where they touch only along an edge.
TEST(Plot, TakenPlacesAnswerAsTheWholeListWould) {
    const Riquadro limiti{4, 76.3, 1396, 480.7};
    Disposizione d(limiti);
    std::vector<Riquadro> presi;
    uint64_t seme = 12345;
    const auto caso = [&](double da, double a) {
        seme = seme * 6364136223846793005ULL + 1442695040888963407ULL;
        return da + (a - da) * static_cast<double>(seme >> 11) / 9007199254740992.0;
    };
    for (int n = 0; n < 4000; ++n) {
        // Half of them stacked around one spot, the rest anywhere; a few on exact cell edges.
        const bool mucchio = n % 2 == 0;
        double x = mucchio ? caso(700, 702) : caso(-20, 1420);
        double y = mucchio ? caso(200, 201.5) : caso(60, 500);
        if (n % 7 == 0) {
            x = 4 + 4 * std::floor(x / 4);
            y = 76.3 + 4 * std::floor(y / 4);
        }
        const Riquadro r{x, y, x + caso(0, n % 3 == 0 ? 60 : 9), y + caso(0, 12)};
        if (n % 3 == 1) {
            bool libero =
                r.x0 >= limiti.x0 && r.x1 <= limiti.x1 && r.y0 >= limiti.y0 && r.y1 <= limiti.y1;
            for (const auto& p : presi) libero = libero && !p.interseca(r);
            ASSERT_EQ(d.libero(r), libero) << n;
        } else {
            d.occupa(r);
            presi.push_back({std::max(r.x0, limiti.x0), std::max(r.y0, limiti.y0),
                             std::min(r.x1, limiti.x1), std::min(r.y1, limiti.y1)});
        }
    }
}

// No step search for an axis ends in a loop, whatever width it is given.
TEST(Plot, TickStepsOfAnyWidthEnd) {
    for (double w : {HUGE_VAL, -HUGE_VAL, std::nan(""), 1e308, 1.7e308, 0.0, 4e-320})
        EXPECT_TRUE(std::isfinite(grafico::passo_tacche(w, 12))) << w;
    EXPECT_EQ(grafico::passo_tacche(1000, 12), 100);
}

TEST(Plot, EmptyOrDamagedTablesStillGiveAWellFormedPicture) {
    Voci strane = voci_di_prova();
    strane[1].inizio_zona = -2000000000;  // a zone far beyond the line
    strane[1].fine_zona = 2000000000;
    strane[84].fine_zona = -5;
    std::vector<Cella> celle = celle_di_prova();
    celle[41].par1 = 300;  // a sign whose entry does not exist
    Profilo vuoto;
    for (const auto& svg :
         {disegna_grafico(vuoto, {}, Voci{}), disegna_grafico(profilo_di_prova(), celle, strane)}) {
        EXPECT_EQ(prova::tag_sbilanciati(svg), "");
        EXPECT_NE(svg.find("progressiva lungo il percorso (km)"), std::string::npos);
    }
    EXPECT_NE(disegna_grafico(vuoto, {}, Voci{}).find("nessuna pianta"), std::string::npos);
}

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

Uscita plot(const std::vector<std::string>& argomenti) {
    std::ostringstream out, err;
    const int s = esegui_plot(argomenti, out, err);
    return {s, out.str(), err.str()};
}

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
    // The .sim or the .dat alone: the other two are found beside it by their names.
    for (const auto& solo : {s.sim, s.dat}) {
        const auto terzo = (s.c.dir / "terzo.svg").string();
        EXPECT_EQ(plot({"--out", terzo, solo}).stato, 0) << solo;
        EXPECT_EQ(leggi_file(terzo), svg);
    }
    std::filesystem::remove(s.profilo);
    const auto senza = plot({s.sim});
    EXPECT_EQ(senza.stato, 64);
    EXPECT_NE(senza.err.find("non si trova il profilo della linea accanto"), std::string::npos)
        << senza.err;
}

TEST(Plot, WrongUsageExits64AndABadFileExits1WithItsOffset) {
    Scena s;
    const std::vector<std::vector<std::string>> usi = {
        {},
        {s.profilo, s.dat},
        {s.profilo, s.dat, s.sim, s.sim},
        {"--out"},
        {"--bogus", s.profilo, s.dat, s.sim},
        {s.profilo, s.dat, "L_T.txt"},
        {"--da", "x", s.profilo, s.dat, s.sim},
        {"--a", "-1", s.profilo, s.dat, s.sim},
        {"--da", "3", "--a", "2", s.profilo, s.dat, s.sim},
        {s.profilo, s.dat, s.sim, "--a"},
        {"--width", "999", s.profilo, s.dat, s.sim},
        {"--width", "12a", s.profilo, s.dat, s.sim}};
    for (const auto& a : usi) {
        const auto u = plot(a);
        EXPECT_EQ(u.stato, 64);
        EXPECT_NE(u.err.find("uso: scenario-plot"), std::string::npos);
    }
    // A stretch beyond the end of the 4 km line: wrong usage, naming the length.
    for (const std::vector<std::string>& a :
         {std::vector<std::string>{"--da", "200", "--a", "205", s.profilo, s.dat, s.sim},
          {"--a", "4.5", s.profilo, s.dat, s.sim},
          {"--html", "--da", "4", s.profilo, s.dat, s.sim}}) {
        const auto u = plot(a);
        EXPECT_EQ(u.stato, 64);
        EXPECT_NE(u.err.find(": oltre la fine della linea, lunga 4 km"), std::string::npos)
            << u.err;
    }
    EXPECT_FALSE(file_esiste(s.c.dir / "L_T.html"));
    EXPECT_FALSE(file_esiste(s.c.dir / "L_T.svg"));
    EXPECT_EQ(plot({"--da", "3.9", "--a", "4", s.profilo, s.dat, s.sim}).stato, 0);
    std::filesystem::remove(s.c.dir / "L_T.svg");
    sostituisci_file(s.dat, std::string(31, '\0'));
    const auto u = plot({s.profilo, s.dat, s.sim});
    EXPECT_EQ(u.stato, 1);
    EXPECT_NE(u.err.find(s.dat + ": byte 30: "), std::string::npos) << u.err;
    EXPECT_FALSE(file_esiste(s.c.dir / "L_T.svg"));
    const auto exe = (cartella_programmi() / "scenario-plot").string();
    EXPECT_EQ(esegui({exe, s.profilo, s.dat, s.sim}, s.c.dir).stato, 1);
    EXPECT_EQ(esegui({exe, "--help"}, s.c.dir).stato, 0);
}

TEST(Plot, FilesOfDifferentScenariosExit1SayingWhichDisagreeAndHow) {
    struct Caso {
        const char* cosa;
        std::string profilo, celle, voci;
        std::vector<const char*> attesi;
    };
    Profilo corto;  // the profile of a route of 3000 m
    corto.dimensiona(10000);
    std::vector<Cella> poche = celle_di_prova();
    poche.resize(200);
    std::vector<Cella> orfana = celle_di_prova();
    orfana[41].par1 = 86;  // a sign whose text would be the train name
    Voci altra = voci_di_prova();
    altra[84].fine_zona = 5000;
    const std::string P = codifica_profilo(profilo_di_prova()),
                      C = codifica_percorso(celle_di_prova()), V = codifica_voci(voci_di_prova());
    const Caso casi[] = {
        {"profile of another line",
         codifica_profilo(corto),
         C,
         V,
         {"L_linea.dat e ", "L_T.sim non sono dello stesso scenario", "(voce 84) e' di 4000 m",
          "che vuole i punti del profilo da 0 a 11000, ma il profilo ha i punti da 0 a 10000",
          "L_linea.dat e ",
          "i punti del profilo da 0 a 10000 vogliono le celle da 0 a 200, ma il file delle celle "
          "ha le celle da 0 a 220"}},
        {"cells of another line",
         P,
         codifica_percorso(poche),
         V,
         {"L_T.dat e ",
          "che vuole le celle da 0 a 220, ma il file delle celle ha le celle da 0 a 199"}},
        {"entry table of another line",
         P,
         C,
         codifica_voci(altra),
         {"5000 m", "vuole le celle da 0 a 240"}},
        {"a cell naming an entry the table lacks",
         P,
         codifica_percorso(orfana),
         V,
         {"una cella di cartello indica la voce 86 alla cella 41, che la tabella delle voci non ha "
          "(1 cella cosi')"}},
    };
    for (const auto& k : casi) {
        Scena s;
        sostituisci_file(s.profilo, k.profilo);
        sostituisci_file(s.dat, k.celle);
        sostituisci_file(s.sim, k.voci);
        const auto u = plot({s.profilo, s.dat, s.sim});
        EXPECT_EQ(u.stato, 1) << k.cosa;
        for (const char* a : k.attesi)
            EXPECT_NE(u.err.find(a), std::string::npos) << k.cosa << ": " << a << "\n" << u.err;
        EXPECT_NE(u.err.find("indicare il profilo, le celle del percorso e la tabella delle voci "
                             "di una sola compilazione"),
                  std::string::npos);
        EXPECT_FALSE(file_esiste(s.c.dir / "L_T.svg")) << k.cosa;
    }
}

// Values that no compile writes: the plot stops with the file and the offset (never a
// loop on an infinite width), and the dump's decoder says the same.
TEST(Plot, AProfileNoCompileWritesExits1WithItsOffset) {
    Scena s;
    const std::string buono = leggi_file(s.profilo);
    // Point 100 of coordinate 0 has its value at 8 + 10 x 98 + 2; coordinate 1 starts at
    // 109982, half the file.
    const auto con_valore = [&](size_t offset, double v) {
        std::string b = buono;
        std::memcpy(b.data() + offset, &v, sizeof v);
        return b;
    };
    struct Caso {
        std::string byte;
        const char* atteso;
    };
    const Caso casi[] = {
        {con_valore(990, HUGE_VAL), ": byte 990: coordinata del profilo infinita, NaN o oltre"},
        {con_valore(109982 + 990, -1e308), ": byte 110972: coordinata del profilo"},
        {con_valore(990, std::nan("")), ": byte 990: coordinata del profilo"},
        // Four zero bytes more: two more elements, the halves shifted by one.
        {buono + std::string(4, '\0'),
         ": byte 109990: le due meta' del profilo non si "
         "corrispondono"},
        {"", ": il file e' vuoto"},
    };
    for (const auto& k : casi) {
        sostituisci_file(s.profilo, k.byte);
        const auto u = plot({s.profilo, s.dat, s.sim});
        EXPECT_EQ(u.stato, 1) << k.atteso;
        EXPECT_NE(u.err.find(s.profilo + k.atteso), std::string::npos) << u.err;
        EXPECT_FALSE(file_esiste(s.c.dir / "L_T.svg")) << k.atteso;
        try {
            leggi_file_scenario(s.profilo, GenereFile::profilo);
            ADD_FAILURE() << k.atteso;
        } catch (const ErroreFileScenario& e) {
            EXPECT_NE(std::string(e.what()).find(k.atteso), std::string::npos) << e.what();
        }
    }
#ifndef _WIN32  // FIFOs and /dev/zero are POSIX's
    // A FIFO or a device under the profile's name is refused before it is opened.
    fs::remove(s.profilo);
    ASSERT_EQ(::mkfifo(s.profilo.c_str(), 0600), 0);
    EXPECT_NE(plot({s.profilo, s.dat, s.sim}).err.find(s.profilo + ": non e' un file ordinario"),
              std::string::npos);
    fs::remove(s.profilo);
    fs::create_symlink("/dev/zero", s.profilo);
    EXPECT_EQ(plot({s.profilo, s.dat, s.sim}).stato, 1);
#endif
}

TEST(Plot, AProfileFileReadInBlocksGivesThePlanOfTheDecoder) {
    Scena s;
    const Piano a = leggi_piano(s.profilo), b(profilo_di_prova());
    ASSERT_EQ(a.L(), 11000);
    ASSERT_EQ(a.ultimo_metro(), b.ultimo_metro());
    EXPECT_EQ(a.ultimo_metro(), 10998);
    for (int32_t m : {0, 1, 2, 1201, 5000, 10998}) {
        EXPECT_EQ(a.al_metro(m)->x, b.al_metro(m)->x) << m;
        EXPECT_EQ(a.al_metro(m)->y, b.al_metro(m)->y) << m;
    }
    // Bad layouts give the decoder's offsets.
    const std::string buono = leggi_file(s.profilo);
    struct Caso {
        std::string byte;
        const char* atteso;
    };
    ASSERT_EQ(buono.size(), 20u * 11000 - 36);
    for (const auto& k :
         {Caso{buono.substr(0, buono.size() - 1), ": byte 219962: il file finisce dentro un campo"},
          Caso{buono + std::string("\x00\x00", 2), ": byte 219964: numero dispari"},
          Caso{std::string("\x02\x00\x00\x00\x09\x00", 6),
               ": byte 4: tag del profilo sconosciuto"}}) {
        sostituisci_file(s.profilo, k.byte);
        try {
            leggi_piano(s.profilo);
            ADD_FAILURE() << k.atteso;
        } catch (const ErroreFileScenario& e) {
            EXPECT_NE(std::string(e.what()).find(k.atteso), std::string::npos) << e.what();
        }
        // The decoder of the dump says the same.
        try {
            leggi_file_scenario(s.profilo, GenereFile::profilo);
            ADD_FAILURE() << k.atteso;
        } catch (const ErroreFileScenario& e) {
            EXPECT_NE(std::string(e.what()).find(k.atteso), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace scenario::strumenti
