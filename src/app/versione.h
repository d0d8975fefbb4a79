#pragma once
// The answer of every program to --version; the number is the project's, set once in
// the top CMakeLists.txt.
#include <string>

namespace scenario {

inline std::string riga_versione(const std::string& programma) {
    return programma + " " + SCENARIO_VERSIONE + "\n";
}

}  // namespace scenario
