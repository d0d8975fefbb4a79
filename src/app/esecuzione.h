#pragma once
// Form_Load: the whole run of the program, in its fixed order.
#include <filesystem>

#include "model/stato.h"
#include "platform/interfaccia.h"

namespace scenario {

// Writes the two descriptions and the three documents into `cartella`, compiles the
// descriptions with j = 1, writes the binary files there. Returns the exit status
// (0 or 1); errore and fatal file errors end it by exception.
int form_load(Stato& s, const std::filesystem::path& cartella, Interfaccia& ui);

// The same inside a program's main: catches the endings, prints the status line,
// reports fatal errors, returns the exit status.
int esegui_programma(const std::filesystem::path& cartella, Interfaccia& ui);

}  // namespace scenario
