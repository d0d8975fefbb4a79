// The Windows build's window and box under Wine's virtual desktop, on an X server of the
// test's own: the busy window as the screen shows it, the box's text and its one button,
// a click and a Return that close it, and the console wherever nobody could answer.
// It runs the Windows programs of the Windows build's bin/ (SCENARIO_BIN_WINDOWS) in a Wine
// prefix of its own (SCENARIO_PREFISSO_WINE); without them, or without Wine, it ends with
// 77, which CTest counts as skipped.
// GoogleTest comes before Xlib, whose macros None and Bool would break it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/aspetto_attesa.h"
#include "prova/cartella_temporanea.h"
#include "prova/processo.h"
#include "prova/server_x.h"

namespace scenario {
namespace {

using namespace prova;
using namespace std::chrono_literals;
namespace fs = std::filesystem;

// The virtual desktop every program of the prefix runs in, and its size.
constexpr const char* nome_desktop = "finestre";
constexpr const char* misura_desktop = "640x480";

fs::path bin_windows() {
    const char* b = std::getenv("SCENARIO_BIN_WINDOWS");
    return b != nullptr ? fs::path(b) : fs::path();
}

// A program found on PATH, or nothing.
std::optional<fs::path> sul_path(const std::string& nome) {
    const char* p = std::getenv("PATH");
    std::stringstream s(p != nullptr ? p : "");
    for (std::string d; std::getline(s, d, ':');)
        if (!d.empty() && fs::exists(fs::path(d) / nome)) return fs::path(d) / nome;
    return std::nullopt;
}

fs::path wine() {
    static const fs::path w = sul_path("wine").value_or("");
    return w;
}

fs::path programma(const std::string& nome) {
    return bin_windows() / (nome + ".exe");
}

// The name a Windows program gives a host path: Wine's drive Z: is the host's root.
std::string nome_windows(const fs::path& p) {
    std::string n = "Z:" + fs::absolute(p).string();
    std::replace(n.begin(), n.end(), '/', '\\');
    return n;
}

// A program of the Windows build under Wine.
std::vector<std::string> sotto_wine(const std::string& nome, std::vector<std::string> argomenti) {
    argomenti.insert(argomenti.begin(), {wine().string(), programma(nome).string()});
    return argomenti;
}

// One Wine command run to its end, with no display.
int wine_fino_alla_fine(const std::vector<std::string>& argomenti) {
    std::vector<std::string> a = argomenti;
    a.insert(a.begin(), wine().string());
    Figlio f(a, std::nullopt);
    return f.attendi(120s).value_or(-1);
}

// Stops the prefix's own wine server and waits for it to end. Every program of the
// prefix runs in one virtual desktop, made by the first program that runs after the
// server starts, on that program's display or on none: a desktop made with no display
// would leave every later program without windows.
void ferma_server() {
    if (auto server = sul_path("wineserver")) {
        Figlio({server->string(), "-k"}, std::nullopt).attendi(60s);
        Figlio({server->string(), "-w"}, std::nullopt).attendi(60s);
    }
}

// The prefix of this test alone, made on the first run, its programs all in one virtual
// desktop. Its server is stopped before and after the tests (one left by a run that
// crashed would hold a desktop on an X server that is gone); no other prefix is touched.
void prepara_prefisso() {
    const char* p = std::getenv("SCENARIO_PREFISSO_WINE");
    if (p == nullptr || *p == '\0') throw std::runtime_error("SCENARIO_PREFISSO_WINE not set");
    setenv("WINEPREFIX", p, 1);
    setenv("WINEDEBUG", "-all", 1);
    ferma_server();
    if (!fs::exists(fs::path(p) / "system.reg") && wine_fino_alla_fine({"wineboot", "-i"}) != 0)
        throw std::runtime_error("wineboot failed in " + std::string(p));
    const std::string chiave = "HKCU\\Software\\Wine\\Explorer";
    if (wine_fino_alla_fine({"reg", "add", chiave, "/v", "Desktop", "/d", nome_desktop, "/f"}) !=
            0 ||
        wine_fino_alla_fine({"reg", "add", chiave + "\\Desktops", "/v", nome_desktop, "/d",
                             misura_desktop, "/f"}) != 0)
        throw std::runtime_error("the virtual desktop could not be set");
    ferma_server();  // the desktop those made had no display
}

ServerX& server() {
    static ServerX s;
    return s;
}

// A window of the virtual desktop as the system describes it, in the desktop's pixels.
struct Elemento {
    std::string tipo;  // "finestra" for the window itself (its client area), else a class
    std::string testo;
    Rettangolo r;
};

// The window captioned `titolo` and its visible children, once it is on the desktop;
// empty when none appears within `secondi`.
std::vector<Elemento> descrivi(const std::string& titolo, int secondi) {
    Figlio f(sotto_wine("sonda_finestre", {"attendi", titolo, std::to_string(secondi)}),
             server().nome());
    std::vector<Elemento> e;
    if (f.attendi(std::chrono::seconds(secondi + 60)) != std::optional<int>(0)) return e;
    std::stringstream righe(f.uscita());
    for (std::string riga; std::getline(righe, riga);) {
        if (riga.ends_with('\r')) riga.pop_back();
        std::vector<std::string> c;
        std::stringstream campi(riga);
        for (std::string x; std::getline(campi, x, '\t');) c.push_back(x);
        if (c.size() != 6) throw std::runtime_error("sonda_finestre: " + riga);
        e.push_back(
            {c[0], c[1], {std::stoi(c[2]), std::stoi(c[3]), std::stoi(c[4]), std::stoi(c[5])}});
    }
    return e;
}

// The virtual desktop's X window and its place on the screen.
struct Desktop {
    Window w;
    int x, y;
};

Desktop desktop(const Schermo& s) {
    const Window w = s.attendi(std::string(nome_desktop) + " - Wine desktop", 20);
    if (w == 0) throw std::runtime_error("no virtual desktop on the screen");
    int x = 0, y = 0;
    Window figlia;
    XTranslateCoordinates(s.d(), w, DefaultRootWindow(s.d()), 0, 0, &x, &y, &figlia);
    return {w, x, y};
}

// The dark pixels of a rectangle of `img` and the box that holds them.
struct Inchiostro {
    int scuri = 0;
    int x0 = 1 << 20, x1 = -1, y0 = 1 << 20, y1 = -1;
};

Inchiostro inchiostro(const Immagine& img, const Rettangolo& r) {
    Inchiostro i;
    for (int y = r.y; y < r.y + r.h; ++y)
        for (int x = r.x; x < r.x + r.w; ++x)
            if (img.at(x, y).luminosita() < 80) {
                ++i.scuri;
                i.x0 = std::min(i.x0, x), i.x1 = std::max(i.x1, x);
                i.y0 = std::min(i.y0, y), i.y1 = std::max(i.y1, y);
            }
    return i;
}

// Standard error as a Windows program writes it, with CR LF line ends, read with LF ones.
std::string righe_lf(std::string testo) {
    for (size_t i = 0; (i = testo.find("\r\n", i)) != std::string::npos;) testo.erase(i, 1);
    return testo;
}

bool dentro(const Rettangolo& r, int x, int y) {
    return x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h;
}

class SottoWine : public ::testing::Test {
protected:
    void SetUp() override { setenv("DISPLAY", server().nome().c_str(), 1); }
    void TearDown() override { unsetenv("DISPLAY"); }
};

TEST_F(SottoWine, AttesaPaintsForm1AndItsLabelBeforeTheWorkStarts) {
    // finestra_prova keeps the window up, handling nothing, until its input closes: what
    // the screen shows was painted before mostra_attesa returned.
    Figlio f(sotto_wine("finestra_prova", {"attesa"}), server().nome());
    const std::vector<Elemento> e = descrivi(titolo_attesa, 30);
    ASSERT_EQ(e.size(), 2u) << "no window Form1 with its one label; standard error: " << f.errori();
    const Rettangolo c = e[0].r;  // the client area
    EXPECT_EQ(e[0].testo, "Form1");
    EXPECT_EQ(c.w, larghezza_attesa);
    EXPECT_EQ(c.h, altezza_attesa);
    EXPECT_EQ(e[1].tipo, "Static");
    EXPECT_EQ(e[1].testo, testo_attesa);
    const Rettangolo etichetta{c.x + riquadro_etichetta.x, c.y + riquadro_etichetta.y,
                               riquadro_etichetta.w, riquadro_etichetta.h};
    EXPECT_TRUE(e[1].r.x == etichetta.x && e[1].r.y == etichetta.y && e[1].r.w == etichetta.w &&
                e[1].r.h == etichetta.h)
        << e[1].r.x << "," << e[1].r.y << " " << e[1].r.w << "x" << e[1].r.h;

    Schermo s;
    const Desktop d = desktop(s);
    Immagine img = s.cattura(d.w);
    ASSERT_TRUE(c.x >= 0 && c.y >= 20 && c.x + c.w <= img.w && c.y + c.h <= img.h)
        << "the window is not inside the desktop";
    for (int i = 0; i < 100 && inchiostro(img, etichetta).scuri <= 400; ++i) {
        std::this_thread::sleep_for(50ms);
        img = s.cattura(d.w);
    }
    const Colore sfondo = img.at(c.x, c.y);
    EXPECT_GT(sfondo.luminosita(), 150) << "the window was not painted";
    int fuori = 0;
    for (int y = c.y; y < c.y + c.h; ++y)
        for (int x = c.x; x < c.x + c.w; ++x)
            fuori += !dentro(etichetta, x, y) && !(img.at(x, y) == sfondo);
    EXPECT_EQ(fuori, 0) << "pixels other than the background outside the label";
    const Inchiostro i = inchiostro(img, etichetta);
    EXPECT_GT(i.scuri, 400) << "the label's text was not painted";
    // "Attendere" in a bold face of about 32 pixels, from the label's left edge.
    EXPECT_LE(i.x0, etichetta.x + 6);
    EXPECT_GE(i.x1 - i.x0, 130) << i.x0 << ".." << i.x1;
    EXPECT_GE(i.y1 - i.y0, 20) << i.y0 << ".." << i.y1;
    // The caption bar the system draws above the client area: neither the window's
    // colour nor the desktop's (the window stands in its top left corner).
    const Colore barra = img.at(c.x + c.w / 2, c.y - 10);
    EXPECT_FALSE(barra == sfondo);
    EXPECT_FALSE(barra == img.at(img.w - 1, img.h - 1));
    EXPECT_TRUE(f.in_corso()) << f.errori();
}

struct Chiusura {
    const char* nome;
    bool con_tasto;  // Return instead of a click on OK
};

TEST_F(SottoWine, TheErrorBoxShowsItsTextAndOneOkAndEndsTheProgramWhenClosed) {
    for (const Chiusura& chiusura : {Chiusura{"click", false}, Chiusura{"Return", true}}) {
        SCOPED_TRACE(chiusura.nome);
        Figlio f(sotto_wine("finestra_prova", {"errore", "1250"}), server().nome());
        // The box's caption is the platform's default: the program's name.
        const std::vector<Elemento> e = descrivi("finestra_prova", 30);
        // One text and one button; the system's box may keep an empty place for an icon.
        std::vector<Elemento> testi, pulsanti, vuoti;
        for (size_t i = 1; i < e.size(); ++i)
            (e[i].tipo == "Button" ? pulsanti : e[i].testo.empty() ? vuoti : testi).push_back(e[i]);
        ASSERT_EQ(testi.size(), 1u) << "no box with one text; standard error: " << f.errori();
        ASSERT_EQ(pulsanti.size(), 1u) << "not one button";
        const auto testo = testi.begin();
        const auto ok = pulsanti.begin();
        EXPECT_EQ(testo->tipo, "Static");
        EXPECT_EQ(testo->testo, " Errore n. 1250");  // the leading blank kept
        EXPECT_EQ(ok->testo, "OK");

        Schermo s;
        const Desktop d = desktop(s);
        Immagine img = s.cattura(d.w);
        for (int i = 0; i < 100 && inchiostro(img, testo->r).scuri < 60; ++i) {
            std::this_thread::sleep_for(50ms);
            img = s.cattura(d.w);
        }
        const Inchiostro t = inchiostro(img, testo->r);
        EXPECT_GE(t.scuri, 60) << "the box's text was not painted";
        EXPECT_GE(t.x1 - t.x0, 50) << t.x0 << ".." << t.x1;
        EXPECT_GE(inchiostro(img, ok->r).scuri, 10) << "the button was not painted";
        // No icon: nothing drawn in the icon's place but where the text or the button lie.
        for (const Elemento& v : vuoti) {
            int icona = 0;
            for (int y = v.r.y; y < v.r.y + v.r.h; ++y)
                for (int x = v.r.x; x < v.r.x + v.r.w; ++x)
                    icona += img.at(x, y).luminosita() < 80 && !dentro(testo->r, x, y) &&
                             !dentro(ok->r, x, y);
            EXPECT_EQ(icona, 0) << "an icon in the box";
        }
        std::this_thread::sleep_for(200ms);
        EXPECT_TRUE(f.in_corso()) << "the box did not wait to be closed";

        // A click on the text first gives the desktop the keyboard, for Return.
        const auto centro = [&](const Rettangolo& r) {
            return std::to_string(d.x + r.x + r.w / 2) + " " + std::to_string(d.y + r.y + r.h / 2);
        };
        const std::string comando =
            chiusura.con_tasto
                ? "xdotool mousemove " + centro(testo->r) + " click 1 sleep 0.3 key Return"
                : "xdotool mousemove " + centro(ok->r) + " click 1";
        ASSERT_EQ(std::system((comando + " >/dev/null 2>&1").c_str()), 0) << comando;
        EXPECT_EQ(f.attendi(30s), std::optional<int>(2));
        EXPECT_EQ(f.errori(), "");
    }
}

// A file failure shows no box, even on a desktop: standard error, and the run ends.
TEST_F(SottoWine, AFileFailureIsAMessageOnStandardErrorAndNothingWaits) {
    Figlio f(sotto_wine("finestra_prova", {"fatale", "Errore sul file /x/@y: permesso negato"}),
             server().nome());
    EXPECT_EQ(f.attendi(60s), std::optional<int>(3));
    EXPECT_EQ(righe_lf(f.errori()), "Errore sul file /x/@y: permesso negato\n");
    EXPECT_TRUE(descrivi("finestra_prova", 1).empty());
}

// Where nobody could close the box the program never waits: without an X display (Wine
// then makes no window), and on a window station nobody sees, as a service's, even
// with a display (there the system would make the window and the box would wait for ever).
// The console's accents: console_prova.exe opens a console of its own on the desktop,
// writes "Città: più € è" in pieces that cut characters, and reads its screen back (exit
// status 0 when it shows that text, 1 when not, 2 when no console opened).
TEST_F(SottoWine, TheConsoleShowsTheProgramsAccentsWhateverItsCodePage) {
    if (!fs::exists(programma("console_prova"))) GTEST_SKIP() << "no console_prova.exe";
    Figlio f(sotto_wine("console_prova", {}), server().nome());
    EXPECT_EQ(f.attendi(60s), std::optional<int>(0)) << f.errori();
}

class SenzaDesktop : public ::testing::Test {
protected:
    // Its runs without a display make a desktop without one: on a server of their own.
    void SetUp() override { ferma_server(); }
    void TearDown() override { ferma_server(); }
};

TEST_F(SenzaDesktop, TheConsoleReportsAndNothingWaits) {
    struct Caso {
        const char* nome;
        std::optional<std::string> display;
        bool nascosta;
    };
    for (const Caso& c : {Caso{"a hidden window station", server().nome(), true},
                          Caso{"no display", std::nullopt, false}}) {
        SCOPED_TRACE(c.nome);
        const auto con = [&](std::vector<std::string> a) {
            if (!c.nascosta) return sotto_wine("finestra_prova", a);
            a.insert(a.begin(), nome_windows(programma("finestra_prova")));
            return sotto_wine("sonda_finestre", [&] {
                a.insert(a.begin(), "nascosta");
                return a;
            }());
        };
        Figlio f(con({"errore", "1250"}), c.display);
        EXPECT_EQ(f.attendi(90s), std::optional<int>(2));
        EXPECT_EQ(righe_lf(f.errori()), " Errore n. 1250\n");
        Figlio a(con({"fatale", "Errore sul file x: y"}), c.display);
        EXPECT_EQ(a.attendi(90s), std::optional<int>(3));
        EXPECT_EQ(righe_lf(a.errori()), "Errore sul file x: y\n");
    }
}

// A whole run of the program on a desktop: the window replaces "Attendere" on standard
// error, the status line stays; without a display, the console's line. Needs the whole
// compiler in the Windows build.
// The top-level windows a run showed on the virtual desktop, from the X server's own
// events: under Wine's desktop each has an X window of its size inside the desktop's.
int finestre_mostrate(const Schermo& s) {
    std::vector<Window> grandi;  // made larger than the system's 1-pixel helpers
    int mostrate = 0;
    XSync(s.d(), False);
    while (XPending(s.d())) {
        XEvent e;
        XNextEvent(s.d(), &e);
        if (e.type == CreateNotify && e.xcreatewindow.width > 100 && e.xcreatewindow.height > 100)
            grandi.push_back(e.xcreatewindow.window);
        if (e.type == MapNotify)
            mostrate += std::find(grandi.begin(), grandi.end(), e.xmap.window) != grandi.end();
    }
    return mostrate;
}

TEST_F(SottoWine, ScenarioBuildShowsTheWindowOnADesktopAndEndsOnItsOwn) {
    if (!fs::exists(programma("scenario-build"))) GTEST_SKIP() << "no scenario-build.exe";
    descrivi("(the desktop only)", 0);  // the desktop up before the run
    Schermo s;
    const Desktop d = desktop(s);
    for (const bool con_display : {true, false}) {
        SCOPED_TRACE(con_display ? "desktop" : "no display");
        XSelectInput(s.d(), d.w, SubstructureNotifyMask);
        XSync(s.d(), False);
        CartellaTemporanea c;
        fs::copy_file(programma("scenario-build"), c.dir / "scenario-build.exe");
        Figlio f({wine().string(), (c.dir / "scenario-build.exe").string()},
                 con_display ? std::optional(server().nome()) : std::nullopt, c.dir);
        ASSERT_EQ(f.attendi(300s), std::optional<int>(0)) << f.errori();
        const std::string errori = f.errori();
        EXPECT_EQ(righe_lf(errori).starts_with("Attendere\n"), !con_display) << errori;
        EXPECT_NE(errori.find("codice_errore 0 "), std::string::npos) << errori;
        EXPECT_TRUE(fs::exists(c.dir / "Borgo Morlacena - Lurnio_Merci.sim"));
        EXPECT_EQ(finestre_mostrate(s), con_display ? 1 : 0);
    }
}

}  // namespace
}  // namespace scenario

// Skipped (77) without the Windows build's programs or without Wine; else the prefix is
// made ready, the tests run and the prefix's server is stopped.
int main(int argc, char** argv) {
    using namespace scenario;
    ::testing::InitGoogleTest(&argc, argv);
    for (const char* nome : {"finestra_prova", "sonda_finestre"})
        if (bin_windows().empty() || !fs::exists(programma(nome))) {
            std::cout << "skipped: no " << nome << ".exe in " << bin_windows()
                      << " (cmake --preset windows && cmake --build --preset windows)\n";
            return 77;
        }
    if (wine().empty()) {
        std::cout << "skipped: no wine on PATH\n";
        return 77;
    }
    unsetenv("DISPLAY");
    prepara_prefisso();
    const int esito = RUN_ALL_TESTS();
    ferma_server();
    return esito;
}
