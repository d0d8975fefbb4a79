// The plot as a browser lays it out: headless Chromium loads the SVG of a line inline in
// a page whose script measures every text and writes what it found into the page; the
// boxes are the browser's own. No two texts may overlap, and each stays inside the
// frame of its panel. Skipped, with a message, where the browser is not installed.
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>

#include <cstdlib>
#include <regex>

#include "output/nomi_file.h"
#include "platform/file.h"
#include "prova/cartella_temporanea.h"
#include "prova/descrizioni_di_prova.h"
#include "prova/processo.h"

namespace scenario::strumenti {
namespace {

namespace fs = std::filesystem;

using namespace scenario::prova;
using prova::LineaDiProva;

// The browser, from SCENARIO_CHROMIUM or the usual places of Debian's package.
std::optional<fs::path> chromium() {
    if (const char* c = std::getenv("SCENARIO_CHROMIUM")) return fs::path(c);
    for (const char* c : {"/usr/bin/chromium", "/usr/bin/chromium-browser"})
        if (fs::exists(c)) return fs::path(c);
    return std::nullopt;
}

// Measures the texts of the inline SVG. Overlaps of less than half a pixel are rounding.
const char* const misura = R"js(
const testi = [...document.querySelectorAll('svg text')];
const r = testi.map(t => t.getBoundingClientRect());
const problemi = [];
let sovrapposti = 0, fuori = 0;
const nome = i => JSON.stringify(testi[i].textContent.slice(0, 40));
const ordine = r.map((_, i) => i).sort((a, b) => r[a].left - r[b].left);
for (let a = 0; a < ordine.length; ++a) {
  const i = ordine[a];
  for (let b = a + 1; b < ordine.length && r[ordine[b]].left < r[i].right - 0.5; ++b) {
    const j = ordine[b];
    if (r[j].top < r[i].bottom - 0.5 && r[i].top < r[j].bottom - 0.5) {
      ++sovrapposti;
      if (problemi.length < 20) problemi.push('overlap ' + nome(i) + ' ' + nome(j));
    }
  }
}
testi.forEach((t, i) => {
  const g = t.closest('g.pannello-grafico');
  const l = g && g.querySelector(':scope > rect.limite').getBoundingClientRect();
  if (!l || r[i].left < l.left - 0.5 || r[i].right > l.right + 0.5 || r[i].top < l.top - 0.5 ||
      r[i].bottom > l.bottom + 0.5) {
    ++fuori;
    if (problemi.length < 20) problemi.push('outside its panel ' + nome(i) + ' in ' + (g ? g.id : 'none'));
  }
});
const p = document.createElement('pre');
p.id = 'esito';
p.textContent = 'testi ' + testi.length + ' sovrapposti ' + sovrapposti + ' fuori ' + fuori + '\n' + problemi.join('\n');
document.body.appendChild(p);
)js";

struct Misura {
    int testi = -1, sovrapposti = -1, fuori = -1;
    std::string problemi;
};

Misura nel_browser(const fs::path& chrome, const std::string& svg, const fs::path& cartella) {
    const fs::path pagina = cartella / "pagina.html";
    sostituisci_file(
        pagina,
        "<!DOCTYPE html><html><head><meta charset=\"utf-8\"></head><body style=\"margin:0\">" +
            svg.substr(svg.find("<svg")) + "<script>" + misura + "</script></body></html>");
    const fs::path profilo = cartella / "profilo-browser";
    fs::create_directories(profilo);
    std::vector<std::string> a = {"/usr/bin/timeout",
                                  "120",
                                  chrome.string(),
                                  "--headless",
                                  "--disable-gpu",
                                  "--disable-quic",
                                  "--no-first-run",
                                  "--disable-background-networking",
                                  "--disable-component-update",
                                  "--disable-sync",
                                  "--user-data-dir=" + profilo.string()};
    if (geteuid() == 0) a.push_back("--no-sandbox");
    a.push_back("--dump-dom");
    a.push_back("file://" + pagina.string());
    const auto e = esegui(a, cartella);
    Misura m;
    std::smatch s;
    const std::regex esito(
        "<pre id=\"esito\">testi (\\d+) sovrapposti (\\d+) fuori (\\d+)\\n?([^<]*)</pre>");
    if (!std::regex_search(e.uscita, s, esito)) {
        m.problemi = "no result from the browser (status " + std::to_string(e.stato) +
                     "): " + e.errori.substr(0, 400);
        return m;
    }
    m.testi = std::stoi(s[1]);
    m.sovrapposti = std::stoi(s[2]);
    m.fuori = std::stoi(s[3]);
    m.problemi = s[4];
    return m;
}

// The labels the plot counted: "N etichette collocate" or "tutte le N etichette collocate",
// and "M lasciate fuori" (or one of each, in the singular).
struct Conteggi {
    int collocate = -1, tralasciate = 0;
};
Conteggi conteggi(const std::string& svg) {
    Conteggi c;
    std::smatch s;
    if (std::regex_search(
            svg, s, std::regex("(\\d+) etichett[ae] collocat[ae](, (\\d+) lasciat[ae] fuori)?"))) {
        c.collocate = std::stoi(s[1]);
        if (s[3].matched) c.tralasciate = std::stoi(s[3]);
    }
    return c;
}

int etichette_nel_svg(const std::string& svg) {
    int n = 0;
    const std::regex e("<text [^>]*class=\"n-");
    for (auto i = std::sregex_iterator(svg.begin(), svg.end(), e); i != std::sregex_iterator(); ++i)
        ++n;
    return n;
}

struct Caso {
    const char* nome;
    std::optional<LineaDiProva> linea;  // empty: the built-in scenario
    std::vector<std::string> opzioni;
    bool affollata = false;
};

void PrintTo(const Caso& c, std::ostream* os) {
    *os << c.nome;
}

class Browser : public ::testing::TestWithParam<Caso> {};

TEST_P(Browser, NoTwoTextsOverlapAndNoneLeavesItsPanel) {
    const auto chrome = chromium();
    if (!chrome)
        GTEST_SKIP() << "chromium is not installed (script/setup installs Debian's chromium): "
                        "browser test skipped";
    const Caso& k = GetParam();
    CartellaTemporanea c;
    std::string profilo, dat, sim;
    if (!k.linea) {
        const auto e = esegui({copia_programma("scenario-build", c.dir).string()}, c.dir);
        ASSERT_EQ(e.stato, 0) << e.errori;
        const std::string L = "Borgo Morlacena - Lurnio", T = "Merci";
        profilo = (c.dir / nome_file_profilo(L)).string();
        dat = (c.dir / nome_file_percorso(L, T)).string();
        sim = (c.dir / nome_file_voci(L, T)).string();
    } else {
        const auto linea = c.dir / nome_descrizione_linea(k.linea->nome);
        const auto treno = c.dir / nome_descrizione_treno(k.linea->nome, "T");
        const auto testi = testi_di_prova(*k.linea);
        sostituisci_file(linea, testi.linea);
        sostituisci_file(treno, testi.treno);
        const auto e = esegui({(cartella_programmi() / "scenario-compile").string(), "--out",
                               c.dir.string(), linea.string(), treno.string()},
                              c.dir);
        ASSERT_EQ(e.stato, 0) << e.errori << e.uscita;
        profilo = (c.dir / nome_file_profilo(k.linea->nome)).string();
        dat = (c.dir / nome_file_percorso(k.linea->nome, "T")).string();
        sim = (c.dir / nome_file_voci(k.linea->nome, "T")).string();
    }
    const std::string svg_file = (c.dir / "grafico.svg").string();
    std::vector<std::string> a = {(cartella_programmi() / "scenario-plot").string(), "--out",
                                  svg_file};
    a.insert(a.end(), k.opzioni.begin(), k.opzioni.end());
    a.insert(a.end(), {profilo, dat, sim});
    const auto e = esegui(a, c.dir);
    ASSERT_EQ(e.stato, 0) << e.errori;
    const std::string svg = leggi_file(svg_file);

    const Misura m = nel_browser(*chrome, svg, c.dir);
    EXPECT_GT(m.testi, 40) << m.problemi;
    EXPECT_EQ(m.sovrapposti, 0) << m.problemi;
    EXPECT_EQ(m.fuori, 0) << m.problemi;
    // The subtitle's count is the labels drawn; a crowded line leaves some out and says so.
    const Conteggi n = conteggi(svg);
    EXPECT_EQ(n.collocate, etichette_nel_svg(svg));
    if (k.affollata) {
        EXPECT_GT(n.tralasciate, 0);
        EXPECT_NE(svg.find(std::to_string(n.tralasciate) +
                           (n.tralasciate == 1 ? " lasciata" : " lasciate") +
                           " fuori per mancanza di spazio"),
                  std::string::npos);
    }
    // The plan has its km labels at every scale (every case shows more than 2 km).
    int km = 0;
    for (size_t i = svg.find("class=\"n-km\""); i != std::string::npos;
         i = svg.find("class=\"n-km\"", i + 1))
        ++km;
    EXPECT_GE(km, 3);
    // However crowded the line, the station strip names every station the subtitle counts.
    std::smatch quante;
    ASSERT_TRUE(std::regex_search(svg, quante, std::regex(": (\\d+) stazion[ei],")));
    const size_t striscia = svg.find("<g id=\"nomi-stazioni\"");
    const std::string gruppo = svg.substr(striscia, svg.find("</g>", striscia) - striscia);
    int nomi = 0;
    for (size_t i = gruppo.find("n-stazione-piccolo"); i != std::string::npos;
         i = gruppo.find("n-stazione-piccolo", i + 1))
        ++nomi;
    EXPECT_EQ(nomi, std::stoi(quante[1]));
}

LineaDiProva dieci_km() {
    LineaDiProva l;
    l.nome = "Dieci";
    l.lunghezza = 10000;
    l.passo_curve = 400;
    l.passo_segnali = 1000;
    l.passo_cartelli = 700;
    l.passo_tabelle = 2000;
    l.passo_stazioni = 4000;
    return l;
}

// As long as the reader accepts, with a curve every 250 m, a signal every 1200 m and a
// station every 20 km.
LineaDiProva la_piu_lunga() {
    LineaDiProva l;
    l.nome = "Lunga";
    l.lunghezza = 1000000;
    l.passo_curve = 250;
    l.passo_segnali = 1200;
    l.passo_cartelli = 100000;
    l.passo_tabelle = 20000;
    l.passo_stazioni = 20000;
    return l;
}

LineaDiProva affollata() {
    LineaDiProva l;
    l.nome = "Affollata";
    l.lunghezza = 3500;
    l.passo_curve = 600;
    l.passo_cartelli = 50;
    return l;
}

INSTANTIATE_TEST_SUITE_P(
    Linee, Browser,
    ::testing::Values(
        Caso{"incorporata", std::nullopt, {}},
        Caso{"incorporata_larga_1000", std::nullopt, {"--width", "1000"}},
        Caso{"incorporata_larga_2560", std::nullopt, {"--width", "2560"}},
        Caso{"dieci_km", dieci_km(), {}}, Caso{"un_milione_di_metri", la_piu_lunga(), {}},
        Caso{"un_tratto_della_piu_lunga", la_piu_lunga(), {"--da", "400", "--a", "412.5"}},
        Caso{"un_cartello_ogni_50_m", affollata(), {}, true}),
    [](const auto& i) { return std::string(i.param.nome); });

}  // namespace
}  // namespace scenario::strumenti
