#include "platform/finestra_fltk.h"

namespace scenario {

// The choice with the window code linked in, for the window tests: the window on a
// display that opens, else standard error. The programs load the window instead
// (caricamento_finestra.cpp).
std::unique_ptr<Interfaccia> crea_interfaccia() {
    if (auto finestra = InterfacciaFinestra::apri()) return finestra;
    return std::make_unique<InterfacciaConsole>();
}

}  // namespace scenario
