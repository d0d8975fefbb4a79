#pragma once
// The window module: the toolkit's code in a shared object of its own, embedded in the
// programs and loaded from memory only when a display is named, so that a run without
// one does not pay for loading the toolkit and its X libraries.
#include <span>

#include "platform/interfaccia.h"

namespace scenario {

// The module's one visible symbol: the window interface on the display that DISPLAY
// names, owned by the caller, or null when that display cannot be opened.
inline constexpr const char* nome_apertura_finestra = "scenario_apri_finestra";
using AperturaFinestra = Interfaccia* (*)();

// The module's bytes as the build linked them, embedded in the program.
std::span<const unsigned char> modulo_finestra_incorporato();

}  // namespace scenario
