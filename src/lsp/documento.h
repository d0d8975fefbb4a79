#pragma once
// A description open in the editor.
#include <cstdint>
#include <filesystem>
#include <string>

#include "lsp/testo.h"

namespace scenario::lsp {

struct Documento {
    std::string uri;
    std::filesystem::path percorso;  // empty for a URI that names no local file
    Testo testo;
    int64_t versione = 0;
};

// A place in the editor's text: 0-based line and column in the editor's units.
struct Posizione {
    uint32_t linea = 0;
    uint32_t colonna = 0;
};

}  // namespace scenario::lsp
