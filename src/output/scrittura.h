#pragma once
// The three binary files, little-endian, each the image of one table.
#include <filesystem>
#include <string>
#include <vector>

#include "model/cella.h"
#include "model/profilo.h"
#include "model/voce.h"

namespace scenario {

std::string codifica_profilo(const Profilo& p);
std::string codifica_voci(const Voci& v);
std::string codifica_percorso(const std::vector<Cella>& percorso);

void scrivi_file_profilo(const std::filesystem::path& file, const Profilo& p);
void scrivi_file_voci(const std::filesystem::path& file, const Voci& v);
void scrivi_file_percorso(const std::filesystem::path& file, const std::vector<Cella>& percorso);

}  // namespace scenario
