#pragma once
// The window module: the toolkit's code in a shared object of its own, a file beside the
// programs, loaded by name only when a display is named, so that a run without one does
// not pay for loading the toolkit and its X libraries.
#include "platform/interfaccia.h"

namespace scenario {

// The module's file in the programs' folder (the name the build gives it, in
// src/platform/CMakeLists.txt).
inline constexpr const char* file_modulo_finestra = "scenario-finestra.so";

// The module's one visible symbol: the window interface on the display that DISPLAY
// names, owned by the caller, or null when that display cannot be opened.
inline constexpr const char* nome_apertura_finestra = "scenario_apri_finestra";
using AperturaFinestra = Interfaccia* (*)();

}  // namespace scenario
