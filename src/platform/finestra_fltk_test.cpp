// The window and the message boxes on an X server of the test's own.
// GoogleTest comes before Xlib, whose macros None and Bool would break it.
#include <gtest/gtest.h>

#include <FL/Fl.H>
#include <FL/Fl_Return_Button.H>
#include <FL/x.H>

#include "platform/finestra_fltk.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <thread>

#include "platform/modulo_finestra.h"
#include "platform/riquadro_messaggio.h"
#include "prova/cartella_temporanea.h"
#include "prova/processo.h"
#include "prova/server_x.h"

namespace scenario {
namespace {

using namespace prova;
using namespace std::chrono_literals;
namespace fs = std::filesystem;

// One server for the whole test program, stopped at its end.
ServerX& server() {
    static ServerX s;
    return s;
}

class SuServerX : public ::testing::Test {
protected:
    void SetUp() override { setenv("DISPLAY", server().nome().c_str(), 1); }
    void TearDown() override { unsetenv("DISPLAY"); }
};

bool dentro(const Rettangolo& r, int x, int y) {
    return x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h;
}

TEST_F(SuServerX, AttesaPaintsForm1AndItsLabelBeforeItReturns) {
    auto ui = crea_interfaccia();
    ASSERT_NE(dynamic_cast<InterfacciaFinestra*>(ui.get()), nullptr);
    ui->mostra_attesa();
    // No event is handled from here on, as in a run: the screen must already show the label.
    Schermo s;
    const Window w = s.cerca("Form1");
    ASSERT_NE(w, 0u) << "no window with the caption Form1 on the screen";
    const Immagine img = s.cattura(w);
    ASSERT_EQ(img.w, 280);
    ASSERT_EQ(img.h, 179);

    const Colore sfondo = img.at(0, 0);
    EXPECT_GT(sfondo.luminosita(), 150) << "the window was not painted";
    int fuori = 0, scuri = 0;
    int x0 = img.w, x1 = -1, y0 = img.h, y1 = -1;
    for (int y = 0; y < img.h; ++y)
        for (int x = 0; x < img.w; ++x) {
            const Colore c = img.at(x, y);
            if (!dentro(riquadro_etichetta, x, y)) {
                fuori += !(c == sfondo);
            } else if (c.luminosita() < 80) {
                ++scuri;
                x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y),
                y1 = std::max(y1, y);
            }
        }
    EXPECT_EQ(fuori, 0) << "pixels other than the background outside the label";
    EXPECT_GT(scuri, 400) << "the label's text was not painted";
    // "Attendere" in a bold face of about 32 pixels, from the label's left edge.
    EXPECT_LE(x0, riquadro_etichetta.x + 6);
    EXPECT_GE(x1 - x0, 130) << x0 << ".." << x1;
    EXPECT_GE(y1 - y0, 20) << y0 << ".." << y1;
}

// The box for `testo` as this process draws it, to compare with a child's.
struct Riferimento {
    Immagine img;
    int pulsante_x, pulsante_y;  // centre of the OK button
};

Riferimento riferimento(const std::string& testo, const std::string& titolo) {
    auto ui = crea_interfaccia();  // opens the toolkit's display
    auto r = crea_riquadro(testo, titolo);
    Riferimento rif{};
    for (int i = 0; i < r->children(); ++i)
        if (auto* b = dynamic_cast<Fl_Return_Button*>(r->child(i)))
            rif.pulsante_x = b->x() + b->w() / 2, rif.pulsante_y = b->y() + b->h() / 2;
    r->show();
    r->wait_for_expose();
    Fl::flush();
    XSync(fl_display, False);
    rif.img = Schermo().cattura(fl_xid(r.get()));
    r->hide();
    Fl::flush();
    XSync(fl_display, False);
    return rif;
}

struct CasoRiquadro {
    std::vector<std::string> argomenti;
    std::string testo;  // what the box must show
    std::string altro;  // a near text whose box must differ
    bool con_tasto;     // closed with Return instead of a click on OK
    int stato;
};

TEST_F(SuServerX, ErrorBoxesShowTheirTextAndEndTheChildWhenClosed) {
    const std::string prova = (cartella_programmi() / "finestra_prova").string();
    const std::vector<CasoRiquadro> casi = {
        {{prova, "errore", "1250"}, " Errore n. 1250", " Errore n. 1251", false, 2},
        {{prova, "errore", "1250"}, " Errore n. 1250", "Errore n. 1250", true, 2},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.testo);
        const Riferimento atteso = riferimento(c.testo, "finestra_prova");
        ASSERT_FALSE(atteso.img == riferimento(c.altro, "finestra_prova").img);

        Figlio f(c.argomenti, server().nome());
        Schermo s;
        // The box's caption is the platform's default: the program's name.
        const Window w = s.attendi("finestra_prova", 20);
        ASSERT_NE(w, 0u) << "no box appeared; standard error: " << f.errori();
        Immagine mostrata;
        for (int i = 0; i < 500 && !(mostrata == atteso.img); ++i) {
            std::this_thread::sleep_for(20ms);
            mostrata = s.cattura(w);
        }
        EXPECT_TRUE(mostrata == atteso.img) << "the box does not show exactly the text";
        EXPECT_TRUE(f.in_corso()) << "the box did not wait to be closed";

        const std::string id = std::to_string(w);
        const std::string comando = c.con_tasto
                                        ? "xdotool windowfocus --sync " + id + " key Return"
                                        : "xdotool mousemove --window " + id + " " +
                                              std::to_string(atteso.pulsante_x) + " " +
                                              std::to_string(atteso.pulsante_y) + " click 1";
        ASSERT_EQ(std::system((comando + " >/dev/null 2>&1").c_str()), 0) << comando;
        EXPECT_EQ(f.attendi(20s), std::optional<int>(c.stato));
        EXPECT_EQ(f.errori(), "");
    }
}

// A file failure shows no box, even with a display: its message goes to standard error
// and the run ends at once, with nobody to answer.
TEST_F(SuServerX, AFileFailureIsAMessageOnStandardErrorAndNothingWaits) {
    const std::string prova = (cartella_programmi() / "finestra_prova").string();
    Figlio f({prova, "fatale", "Errore sul file /x/@y: permesso negato"}, server().nome());
    EXPECT_EQ(f.attendi(20s), std::optional<int>(3));
    EXPECT_EQ(f.errori(), "Errore sul file /x/@y: permesso negato\n");
    Schermo s;
    EXPECT_EQ(s.cerca("finestra_prova"), 0u);
}

TEST(SenzaDisplay, TheConsoleReportsAndNothingWaits) {
    const std::string prova = (cartella_programmi() / "finestra_prova").string();
    // Unset, empty, and a display with no server behind it.
    for (const std::optional<std::string>& d :
         {std::optional<std::string>(), std::optional<std::string>(""),
          std::optional<std::string>(":4091")}) {
        SCOPED_TRACE(d.value_or("(unset)"));
        Figlio f({prova, "errore", "1250"}, d);
        EXPECT_EQ(f.attendi(20s), std::optional<int>(2));
        EXPECT_EQ(f.errori(), " Errore n. 1250\n");
        Figlio a({prova, "fatale", "Errore sul file x: y"}, d);
        EXPECT_EQ(a.attendi(20s), std::optional<int>(3));
        EXPECT_EQ(a.errori(), "Errore sul file x: y\n");
    }
    unsetenv("DISPLAY");
    EXPECT_NE(dynamic_cast<InterfacciaConsole*>(crea_interfaccia().get()), nullptr);
}

// scenario-build copied into `cartella`, where it writes its files, with its window
// module beside it or alone.
fs::path copia_build(const fs::path& cartella, bool con_modulo) {
    const fs::path exe = cartella / "scenario-build";
    fs::copy_file(cartella_programmi() / "scenario-build", exe);
    if (con_modulo)
        fs::copy_file(cartella_programmi() / file_modulo_finestra, cartella / file_modulo_finestra);
    return exe;
}

// A whole run of the program with a display: the window replaces "Attendere" on
// standard error, the status line stays. Needs the whole compiler.
TEST_F(SuServerX, ScenarioBuildShowsTheWindowAndEndsOnItsOwn) {
    CartellaTemporanea c;
    const fs::path exe = copia_build(c.dir, true);
    Schermo s;
    XSelectInput(s.d(), DefaultRootWindow(s.d()), SubstructureNotifyMask);
    XSync(s.d(), False);
    Figlio f({exe.string()}, server().nome(), c.dir);
    ASSERT_EQ(f.attendi(300s), std::optional<int>(0)) << f.errori();
    const std::string errori = f.errori();
    EXPECT_EQ(errori.rfind("codice_errore 0 ", 0), 0u) << errori;
    EXPECT_EQ(errori.find('\n'), errori.size() - 1) << errori;
    int mappate = 0;
    XSync(s.d(), False);
    while (XPending(s.d())) {
        XEvent e;
        XNextEvent(s.d(), &e);
        mappate += e.type == MapNotify;
    }
    EXPECT_EQ(mappate, 1) << "the run did not show its window";
}

struct RunCaricata {
    std::string caricati;  // what the dynamic loader opened, from its own log
    std::string errori;    // the run's standard error
};

// A whole run of the program, with its module beside it or without.
RunCaricata run_caricata(const std::optional<std::string>& display, bool con_modulo) {
    CartellaTemporanea c, registro;
    const fs::path exe = copia_build(c.dir, con_modulo);
    setenv("LD_DEBUG", "files", 1);
    setenv("LD_DEBUG_OUTPUT", (registro.dir / "ld").c_str(), 1);  // ld.PID
    Figlio f({exe.string()}, display, c.dir);
    unsetenv("LD_DEBUG");
    unsetenv("LD_DEBUG_OUTPUT");
    EXPECT_EQ(f.attendi(300s), std::optional<int>(0)) << f.errori();
    RunCaricata r{"", f.errori()};
    for (const auto& e : fs::directory_iterator(registro.dir)) r.caricati += leggi(e.path());
    return r;
}

// Without a display named the run never loads the toolkit nor the X libraries, module
// or not; with one it loads them through the module beside it. A program without its
// module runs on the console on a display too.
TEST_F(SuServerX, TheProgramLoadsTheToolkitOnlyWhenADisplayIsNamedAndItsModuleIsThere) {
    struct Caso {
        std::optional<std::string> display;
        bool modulo;
        bool finestra;
    };
    for (const Caso& c :
         {Caso{std::nullopt, true, false}, Caso{"", true, false}, Caso{server().nome(), true, true},
          Caso{server().nome(), false, false}, Caso{std::nullopt, false, false}}) {
        SCOPED_TRACE(c.display.value_or("(unset)") + (c.modulo ? " with" : " without") +
                     " the module");
        const RunCaricata r = run_caricata(c.display, c.modulo);
        ASSERT_NE(r.caricati.find("libstdc++"), std::string::npos) << "no loader's log";
        for (const char* nome : {"libfltk", "libX11", "libfontconfig"})
            EXPECT_EQ(r.caricati.find(nome) != std::string::npos, c.finestra) << nome;
        // The module is looked for (by its path, the loader's log names it) only on a display.
        EXPECT_EQ(r.caricati.find(file_modulo_finestra) != std::string::npos,
                  c.display.value_or("") != "");
        // The console's "Attendere" line, and the status line either way.
        EXPECT_EQ(r.errori.rfind("Attendere\n", 0) == 0, !c.finestra) << r.errori;
        EXPECT_NE(r.errori.find("codice_errore 0 "), std::string::npos) << r.errori;
    }
}

}  // namespace
}  // namespace scenario
