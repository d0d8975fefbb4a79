/*
 * Builds a modal FLTK window whose size follows its text, and runs the event loop until it is
 * hidden. The text is measured first, and the window, the text widget and the button are all
 * placed from that measure. Measuring and drawing must therefore keep the same font and the same
 * handling of symbols, or the text would no longer fit its area.
 */
#include "platform/riquadro_messaggio.h"

#include <FL/Fl.H>
#include <FL/Fl_Return_Button.H>
#include <FL/fl_ask.H>
#include <FL/fl_draw.H>

#include <algorithm>
#include <cerrno>

namespace scenario {

namespace {

constexpr Fl_Font font_testo = FL_HELVETICA;
constexpr Fl_Fontsize dimensione_testo = 14;
constexpr int margine = 20;
constexpr int larghezza_pulsante = 90;
constexpr int altezza_pulsante = 26;
constexpr int larghezza_minima = 220;

// A widget label would turn a leading '@' into a symbol; this draws the bytes as they are.
class TestoRiquadro : public Fl_Widget {
public:
    TestoRiquadro(int x, int y, int w, int h, std::string testo)
        : Fl_Widget(x, y, w, h), testo_(std::move(testo)) {}

protected:
    void draw() override {
        fl_font(font_testo, dimensione_testo);
        fl_color(FL_FOREGROUND_COLOR);
        // The final 0 turns '@' symbols off, as in fl_measure below.
        fl_draw(testo_.c_str(), x(), y(), w(), h(),
                FL_ALIGN_TOP_LEFT | FL_ALIGN_INSIDE | FL_ALIGN_WRAP, nullptr, 0);
    }

private:
    std::string testo_;
};

struct Misura {
    int w, h;
};

// The text's size on one line, or wrapped at the widest box the screen allows.
Misura misura_testo(const std::string& testo) {
    fl_font(font_testo, dimensione_testo);
    // On a screen 1920 pixels wide the text may take 1840, and the box with its margins 1880.
    const int massima = std::max(larghezza_minima, Fl::w() - 4 * margine);
    Misura m{0, 0};
    // A width of 0 asks fl_measure not to wrap; a nonzero one, as in the second call, is the width
    // to wrap at.
    fl_measure(testo.c_str(), m.w, m.h, 0);
    if (m.w > massima) {
        m.w = massima;
        m.h = 0;
        fl_measure(testo.c_str(), m.w, m.h, 0);
    }
    return m;
}

// Hiding the window is what ends the loop in mostra_riquadro; the window is destroyed later by its
// unique_ptr.
void chiudi(Fl_Widget* pulsante, void*) {
    pulsante->window()->hide();
}

}  // namespace

std::unique_ptr<Fl_Window> crea_riquadro(const std::string& testo, const std::string& titolo) {
    const Misura t = misura_testo(testo);
    const int w = std::max(larghezza_minima, t.w + 2 * margine);
    // For text 16 pixels high this is 20 + 16 + 20 + 26 + 10 = 92. The button then starts at 56,
    // one margin below the text.
    const int h = margine + t.h + margine + altezza_pulsante + margine / 2;
    auto finestra = std::make_unique<Fl_Window>(w, h);
    // The window keeps its own copy, so `titolo` need not outlive this call.
    finestra->copy_label(titolo.c_str());
    new TestoRiquadro(margine, margine, t.w, t.h, testo);  // children belong to the window
    auto* ok =
        new Fl_Return_Button((w - larghezza_pulsante) / 2, h - margine / 2 - altezza_pulsante,
                             larghezza_pulsante, altezza_pulsante, fl_ok);
    ok->callback(chiudi);
    ok->clear_visible_focus();  // Return presses it wherever the focus is
    // Without this, widgets created later would still be added to this window.
    finestra->end();
    finestra->set_modal();
    finestra->position((Fl::w() - w) / 2, (Fl::h() - h) / 2);
    return finestra;
}

void mostra_riquadro(const std::string& testo, const std::string& titolo) {
    auto finestra = crea_riquadro(testo, titolo);
    finestra->show();
    while (finestra->shown()) Fl::wait();
}

std::string titolo_applicazione() {
    return program_invocation_short_name;
}

}  // namespace scenario
