#pragma once
// The five text files of a run: the two descriptions and the three documents, each
// written from its line list under the name the run state gives it.
#include <filesystem>

#include "model/stato.h"

namespace scenario {

void dati_linea(const Stato& s, const std::filesystem::path& cartella);
void dati_treno(const Stato& s, const std::filesystem::path& cartella);
void dati_note(const Stato& s, const std::filesystem::path& cartella);
void dati_rallentamenti(const Stato& s, const std::filesystem::path& cartella);
void dati_scheda(const Stato& s, const std::filesystem::path& cartella);

}  // namespace scenario
