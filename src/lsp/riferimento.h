#pragma once
// The authors' format reference, docs/descrizioni.md, built into the server: each
// record's heading, its paragraphs and the table of its values, read from the page
// itself, so that what the editor shows on a key or a value is what the page says.
#include <string>
#include <string_view>
#include <vector>

namespace scenario::lsp {

extern const std::string_view pagina_riferimento;

// One row of a record's table: "| N. | Valore | Larghezza | Dove va | Che cosa cambia |".
struct CampoRiferimento {
    std::string valore;
    std::string larghezza;
    std::string dove;
    std::string cambia;
};

struct VoceRiferimento {
    std::string titolo;  // the heading without its marks
    std::string testo;   // the paragraphs between the heading and the table
    std::vector<CampoRiferimento> campi;
};

// The section whose heading names `canonica` (the key as the built-in descriptions write
// it) in backquotes; null when the page has none.
const VoceRiferimento* voce_riferimento(std::string_view canonica);

// A value's short name for a snippet: its name in backquotes when the row gives one,
// else its words up to the first comma.
std::string nome_breve(const CampoRiferimento& c);

}  // namespace scenario::lsp
