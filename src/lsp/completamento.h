#pragma once
// Completion: the keys valid in the section at the cursor, each with a snippet of its
// values named as the reference names them, and the section headers of the file.
#include <nlohmann/json.hpp>

#include "lsp/coppia.h"
#include "lsp/documento.h"

namespace scenario::lsp {

nlohmann::json completamento(const Documento& d, Ruolo r, Posizione p, Codifica c);

}  // namespace scenario::lsp
