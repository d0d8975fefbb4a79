#pragma once
// scenario-dump: the binary scenario files printed readably or as JSON.
#include <ostream>
#include <string>
#include <vector>

#include "dump/nodo.h"
#include "output/file_scenario.h"
#include "platform/programma.h"

namespace scenario::strumenti {

extern const char* const uso_dump;
extern const Programma programma_dump;

// The document of one decoded file: file, tipo_file, byte and the parts of its table (parti.h).
// `voci` (from a .sim of the same call) names the stations and signs of track cells.
Nodo documento(const FileScenario& f, const Voci* voci);

// The program's body on its parsed command line. Nothing goes to `out` unless every file
// decodes.
int esegui_dump(const RigaComando& riga, std::ostream& out, std::ostream& err);

// The whole program, the skeleton's own answers included; `argomenti` excludes the
// program name.
int esegui_dump(const std::vector<std::string>& argomenti, std::ostream& out, std::ostream& err);

}  // namespace scenario::strumenti
