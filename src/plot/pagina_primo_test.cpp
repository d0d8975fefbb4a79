// The page's first picture as scenario-plot writes it. That it is the very SVG of the
// page's own script is shown in the browser (test/browser/pagina_test.mjs); here, the
// numbers written as the script writes them, the data read back, and the page without a
// first picture where a label's characters are not in the advances' table.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "plot/pagina.h"
#include "plot/pagina_json.h"
#include "plot/pagina_numeri.h"
#include "plot/pagina_primo.h"

namespace scenario::strumenti {
namespace {

TEST(PaginaPrimo, NumbersReadAsTheScriptWritesThem) {
    const std::pair<double, const char*> casi[] = {{0, "0"},
                                                   {-0.0, "0"},
                                                   {1, "1"},
                                                   {0.1, "0.1"},
                                                   {-2.25, "-2.25"},
                                                   {1.0 / 3, "0.3333333333333333"},
                                                   {123456789012, "123456789012"},
                                                   {1e21, "1e+21"},
                                                   {1e-7, "1e-7"},
                                                   {0.000001, "0.000001"},
                                                   {1.5e-10, "1.5e-10"},
                                                   {100, "100"},
                                                   {0.1 + 0.2, "0.30000000000000004"}};
    for (const auto& [v, atteso] : casi) EXPECT_EQ(js::testo(v), atteso) << v;
    // Math.round: halves up, -0.5 to -0, and no step across a half by adding it.
    EXPECT_EQ(js::arrotonda(2.5), 3);
    EXPECT_EQ(js::arrotonda(-2.5), -2);
    EXPECT_TRUE(std::signbit(js::arrotonda(-0.5)));
    EXPECT_EQ(js::arrotonda(0.49999999999999994), 0);
    EXPECT_EQ(js::arrotonda(-7.6), -8);
    const std::pair<double, const char*> chilometri[] = {
        {0, "0"},           {12500, "12.5"},   {1000, "1"},
        {1005, "1.005"},    {-2500, "-2.5"},   {999999, "999.999"},
        {1050.5, "1.05"},   {1062.5, "1.063"}, {-1062.5, "-1.063"},
        {999999.5, "1000"}, {2000.5, "2.001"}};
    for (const auto& [m, atteso] : chilometri) EXPECT_EQ(js::km(m), atteso) << m;
}

TEST(PaginaPrimo, TheDataReadBackWithTheirEscapesOrNotAtAll) {
    const auto v = leggi_json(R"({"a":[1,-2.5e3,null,true],"s":"\u00e8\u003c\n\"\ud83d\ude00"})");
    ASSERT_TRUE(v);
    EXPECT_EQ((*v)["a"].v.size(), 4u);
    EXPECT_EQ((*v)["a"].v[1].n, -2500);
    EXPECT_EQ((*v)["a"].v[2].tipo, ValoreJson::nullo);
    EXPECT_EQ((*v)["s"].s, "\u00e8<\n\"\U0001F600");
    EXPECT_EQ((*v)["manca"].tipo, ValoreJson::nullo);
    for (const char* rotto :
         {"", "{", "[1,", "{\"a\" 1}", "[1] x", "\"aperta", "{\"a\":\"\\u12\"}"})
        EXPECT_FALSE(leggi_json(rotto)) << rotto;
}

// A line of 1 km along x, with one station named `nome`.
std::string dati(const std::string& nome) {
    std::string piano = "0,0,500,0";
    for (int i = 0; i < 19; ++i) piano += ",0,0";
    return R"({"linea":"Linea","treno":"Treno","lunghezza":1000,"pendenza":[0,1,4,10,-2,10],)"
           R"("limite":[0,1,100,20],"vigore":[0,1,80,20],"aderenza":[0,1,90,20],"montagna":[0,21],)"
           R"("curva":[0,21],"piano":[)" +
           piano + R"(],"stazioni":[{"n":")" + nome +
           R"(","m":400,"da":300,"a":500,"tipo":1,"voce":1,"fine":null}],"orari":[0],)"
           R"("segni":{"g":"","m":[],"e":[],"v":[],"d":[],"n":[],"parole":[]}})";
}

TEST(PaginaPrimo, ThePageHoldsItsFirstPictureWhereEveryLabelCanBeMeasured) {
    const auto d = primo_disegno(dati("Alfa \u00e8"), larghezza_primo_disegno);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->titolo, "Linea \u2014 Treno");
    EXPECT_EQ(d->finestra, "km 0 \u2013 1");
    for (const char* id :
         {"pianta", "nomi-stazioni", "pannello-quota", "pannello-curve", "pannello-velocita",
          "pannello-aderenza", "pannello-corsie", "asse-percorso"})
        EXPECT_NE(d->svg.find(std::string("<g id=\"") + id + "\""), std::string::npos) << id;
    EXPECT_NE(d->svg.find(">Alfa \u00e8</text>"), std::string::npos);
    const std::string pagina = pagina_html("Linea", dati("Alfa \u00e8"));
    EXPECT_NE(pagina.find("style=\"max-width:1200px\"><g id=\"pianta\""), std::string::npos);
    EXPECT_NE(pagina.find("<div id=\"sottotitolo\">percorso di 1 km: 1 stazione"),
              std::string::npos);
    // The view the page opens on, as the script sets it: within the line, 200 m at least.
    std::string vista = dati("Alfa");
    vista.insert(vista.size() - 1, R"(,"vista":[900,null])");
    ASSERT_TRUE(primo_disegno(vista, 1000));
    EXPECT_EQ(primo_disegno(vista, 1000)->finestra, "km 0.8 \u2013 1");
    EXPECT_EQ(primo_disegno(vista, 1000)->viewbox.rfind("0 0 1000 ", 0), 0u);
    // The watch's page changes on every save: its script draws it.
    EXPECT_NE(pagina_html("Linea", dati("Alfa"), true)
                  .find("<svg id=\"svg\" xmlns=\"http://www.w3.org/2000/svg\"></svg>"),
              std::string::npos);
    // A name whose characters the table does not hold: no first picture, the script draws it.
    EXPECT_FALSE(primo_disegno(dati("\u6771\u4eac"), larghezza_primo_disegno));
    EXPECT_NE(pagina_html("Linea", dati("\u6771\u4eac"))
                  .find("<svg id=\"svg\" xmlns=\"http://www.w3.org/2000/svg\"></svg>"),
              std::string::npos);
}

}  // namespace
}  // namespace scenario::strumenti
