#pragma once
// The built-in scenario content and the writers of the two description files.
#include <filesystem>
#include <string>
#include <vector>

#include "model/stato.h"

namespace scenario {

inline constexpr const char* linea_incorporata = "Borgo Morlacena - Lurnio";
inline constexpr const char* treno_incorporato = "Merci";

// Line lists, each ending with the end marker.
std::vector<std::string> righe_linea();
std::vector<std::string> righe_treno();

// Write nome_linea + "_linea.txt" and nome_linea + "_" + nome_treno + "-.txt" into `cartella`.
void dati_linea(const Stato& s, const std::filesystem::path& cartella);
void dati_treno(const Stato& s, const std::filesystem::path& cartella);

}  // namespace scenario
