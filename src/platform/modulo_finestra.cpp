// The entry point of the window module, the only symbol it exports.
#include "platform/modulo_finestra.h"

#include <type_traits>

#include "platform/finestra_fltk.h"

extern "C" __attribute__((visibility("default"))) scenario::Interfaccia* scenario_apri_finestra() {
    return scenario::InterfacciaFinestra::apri().release();
}

static_assert(std::is_same_v<decltype(&scenario_apri_finestra), scenario::AperturaFinestra>);
