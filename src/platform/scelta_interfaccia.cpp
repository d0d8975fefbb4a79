#include "platform/finestra_fltk.h"

namespace scenario {

// Chosen once, at start-up: the window on a display that opens, else standard error.
std::unique_ptr<Interfaccia> crea_interfaccia() {
    if (auto finestra = InterfacciaFinestra::apri()) return finestra;
    return std::make_unique<InterfacciaConsole>();
}

}  // namespace scenario
