#pragma once
// scenario-dump: the binary scenario files printed readably or as JSON.
#include <ostream>
#include <string>
#include <vector>

#include "tools/file_scenario.h"
#include "tools/nodo.h"

namespace scenario::strumenti {

inline constexpr int uscita_ok = 0;
inline constexpr int uscita_file_difettoso = 1;
inline constexpr int uscita_uso = 64;  // EX_USAGE
// --diff answers as diff does: 0 equal, 1 different, 2 trouble.
inline constexpr int uscita_diversi = 1;
inline constexpr int uscita_confronto_difettoso = 2;

extern const char* const uso_dump;

// The document of one decoded file: file, tipo_file, byte and the view of its table.
// `voci` (from a .sim of the same call) names the stations and signs of track cells.
Nodo documento(const FileScenario& f, const Voci* voci);

// The whole program; `argomenti` excludes the program name. Nothing goes to `out`
// unless every file decodes.
int esegui_dump(const std::vector<std::string>& argomenti, std::ostream& out, std::ostream& err);

}  // namespace scenario::strumenti
