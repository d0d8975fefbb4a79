#pragma once
// The built-in scenario content: the line lists of the two descriptions.
#include <string>
#include <vector>

namespace scenario {

inline constexpr const char* linea_incorporata = "Borgo Morlacena - Lurnio";
inline constexpr const char* treno_incorporato = "Merci";

// Line lists, each ending with the end marker.
std::vector<std::string> righe_linea();
std::vector<std::string> righe_treno();

}  // namespace scenario
