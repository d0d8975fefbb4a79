#include "platform/finestra_attesa.h"

#include <FL/Fl_Box.H>
#include <FL/fl_draw.H>

#include "platform/finestra_fltk.h"

namespace scenario {

namespace {
// The window accepts no input: closing it or pressing Escape does nothing.
void ignora(Fl_Widget*, void*) {}

// 24 points at 96 dots per inch, unless the host's bold sans-serif face is wider than
// the one the label was laid out for: then the largest size whose text stays inside
// the label, as the label's box is what fixes the layout.
// The toolkit draws a left-aligned label 3 pixels in from each side.
constexpr int margine_etichetta = 3;

int dimensione_che_entra(const char* testo, const Rettangolo& r) {
    int d = dimensione_etichetta;
    for (; d > dimensione_etichetta / 2; --d) {
        fl_font(FL_HELVETICA_BOLD, d);
        int w = 0, h = 0;
        fl_measure(testo, w, h, 0);
        if (w <= r.w - 2 * margine_etichetta && h <= r.h) break;
    }
    return d;
}
}  // namespace

FinestraAttesa::FinestraAttesa() : Fl_Window(larghezza_attesa, altezza_attesa, titolo_attesa) {
    const Rettangolo r = riquadro_etichetta;
    auto* etichetta = new Fl_Box(r.x, r.y, r.w, r.h, testo_attesa);  // owned by the window
    etichetta->box(FL_NO_BOX);
    etichetta->labelfont(FL_HELVETICA_BOLD);
    etichetta->labelsize(dimensione_che_entra(testo_attesa, r));
    // A label's text starts at its top left corner.
    etichetta->align(FL_ALIGN_TOP | FL_ALIGN_LEFT | FL_ALIGN_INSIDE);
    end();
    callback(ignora);
}

void FinestraAttesa::draw() {
    Fl_Window::draw();
    disegnata_ = true;
}

}  // namespace scenario
