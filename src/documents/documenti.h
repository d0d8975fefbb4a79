#pragma once
// The three fixed driver documents.
#include <string>
#include <vector>

namespace scenario {

// Line lists, each ending with the end marker; text in UTF-8 before conversion.
std::vector<std::string> righe_note();
std::vector<std::string> righe_rallentamenti();
std::vector<std::string> righe_scheda();

}  // namespace scenario
