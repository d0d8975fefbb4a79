#pragma once
// What the server answers about an open description, as the protocol's JSON: its
// diagnostics, the hover at a place, the hints beside its positions, its outline and the
// fixes of its findings. `file` is 0 for the line description of the analysis, 1 for
// the train's.
#include <nlohmann/json.hpp>

#include "lsp/analisi.h"
#include "lsp/documento.h"

namespace scenario::lsp {

nlohmann::json diagnostiche(const Documento& d, const Analisi& a, Codifica c);
nlohmann::json hover(const Documento& d, Analisi& a, int file, Posizione p, Codifica c);
nlohmann::json suggerimenti(const Documento& d, Analisi& a, int file, Posizione da, Posizione a_,
                            Codifica c);
nlohmann::json simboli(const Documento& d, Analisi& a, int file, Codifica c);
nlohmann::json azioni(const Documento& d, const Analisi& a, Posizione da, Posizione a_, Codifica c);

// The cell a record's position value falls in, by its kind: none for a value that is no
// position or writes no cell.
std::optional<int32_t> cella_del_valore(const verifica::Record& r, size_t i);

}  // namespace scenario::lsp
