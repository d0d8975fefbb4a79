#pragma once
// The three fixed driver documents.
#include <filesystem>
#include <string>
#include <vector>

#include "model/stato.h"

namespace scenario {

// Line lists, each ending with the end marker; text in UTF-8 before conversion.
std::vector<std::string> righe_note();
std::vector<std::string> righe_rallentamenti();
std::vector<std::string> righe_scheda();

void dati_note(const Stato& s, const std::filesystem::path& cartella);
void dati_rallentamenti(const Stato& s, const std::filesystem::path& cartella);
void dati_scheda(const Stato& s, const std::filesystem::path& cartella);

}  // namespace scenario
