#pragma once
// Form_Load: the whole run of the program, in its fixed order.
#include <filesystem>
#include <functional>

#include "model/stato.h"
#include "platform/interfaccia.h"

namespace scenario {

// Writes the two descriptions and the three documents into `cartella`, compiles the
// descriptions with j = 1, writes the binary files there. Returns the exit status
// (0 or 1); errore and fatal file errors end it by exception.
int form_load(Stato& s, const std::filesystem::path& cartella, Interfaccia& ui);

// Ends a run as every run ends: `esecuzione` (which returns 0 or 1) is run, its endings
// caught (errore: 2; a file failure, reported through `ui`: 3), and then the status line
// of `s` goes to standard error, so that an author still learns what the readers
// recorded before the run stopped. Returns the exit status.
int esegui_e_riporta(Stato& s, Interfaccia& ui, const std::function<int()>& esecuzione);

// form_load inside a program's main, ended by esegui_e_riporta.
int esegui_programma(const std::filesystem::path& cartella, Interfaccia& ui);

}  // namespace scenario
