#include "platform/finestra_fltk.h"

#include <FL/Fl.H>
#include <FL/x.H>

#include <chrono>
#include <cstdlib>
#include <iostream>

#include "platform/finestra_attesa.h"
#include "platform/riquadro_messaggio.h"

namespace scenario {

namespace {
// How long the window may take to appear before the work starts without it.
constexpr std::chrono::seconds attesa_massima{2};
constexpr double passo_secondi = 0.02;
}  // namespace

std::unique_ptr<InterfacciaFinestra> InterfacciaFinestra::apri() {
    // The toolkit's own opening prints and exits when it fails: open the display first.
    const char* nome = std::getenv("DISPLAY");
    if (nome == nullptr || *nome == '\0') return nullptr;
    Display* d = XOpenDisplay(nome);
    if (d == nullptr) return nullptr;
    if (fl_display != nullptr)
        XCloseDisplay(d);  // already open in this process
    else
        fl_open_display(d);
    return std::unique_ptr<InterfacciaFinestra>(new InterfacciaFinestra);
}

InterfacciaFinestra::~InterfacciaFinestra() = default;

void InterfacciaFinestra::mostra_attesa() {
    auto finestra = std::make_unique<FinestraAttesa>();
    finestra->show();
    // No event is handled once the work starts, so the label must be painted now:
    // the toolkit paints only after the server has exposed the window.
    const auto limite = std::chrono::steady_clock::now() + attesa_massima;
    while (!finestra->disegnata() && std::chrono::steady_clock::now() < limite)
        Fl::wait(passo_secondi);
    Fl::flush();
    XSync(fl_display, False);
    attesa_ = std::move(finestra);
}

void InterfacciaFinestra::mostra_errore(const std::string& testo) {
    mostra_riquadro(testo, titolo_applicazione());
}

// A file failure needs no answer, and the window never waits for input but for the
// stamp's box: the message goes to standard error, as without a display, and the run
// ends at once (its status line follows there).
void InterfacciaFinestra::mostra_errore_fatale(const std::string& testo) {
    std::cerr << testo << std::endl;
}

}  // namespace scenario
