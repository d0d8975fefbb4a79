#include "sources/descrizioni.h"

#include "app/nomi_file.h"
#include "platform/testo.h"

namespace scenario {

// scrivi_righe replaces the file whole, so nothing of an earlier file of the same name
// survives, however long it was.
void dati_linea(const Stato& s, const std::filesystem::path& cartella) {
    scrivi_righe(cartella / nome_descrizione_linea(s.nome_linea), righe_linea());
}

void dati_treno(const Stato& s, const std::filesystem::path& cartella) {
    scrivi_righe(cartella / nome_descrizione_treno(s.nome_linea, s.nome_treno), righe_treno());
}

}  // namespace scenario
