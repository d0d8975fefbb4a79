#include "app/testi.h"

#include "app/nomi_file.h"
#include "documents/documenti.h"
#include "platform/cartella.h"
#include "platform/testo.h"
#include "sources/descrizioni.h"

namespace scenario {

// scrivi_righe replaces the file whole, so nothing of an earlier file of the same name
// survives, however long it was.
void dati_linea(const Stato& s, const std::filesystem::path& cartella) {
    scrivi_righe(nel_cartella(cartella, nome_descrizione_linea(s.nome_linea)), righe_linea());
}

void dati_treno(const Stato& s, const std::filesystem::path& cartella) {
    scrivi_righe(nel_cartella(cartella, nome_descrizione_treno(s.nome_linea, s.nome_treno)),
                 righe_treno());
}

void dati_note(const Stato& s, const std::filesystem::path& cartella) {
    scrivi_righe(nel_cartella(cartella, nome_note(s.nome_linea, s.nome_treno)), righe_note());
}

void dati_rallentamenti(const Stato& s, const std::filesystem::path& cartella) {
    scrivi_righe(nel_cartella(cartella, nome_rallentamenti(s.nome_linea, s.nome_treno)),
                 righe_rallentamenti());
}

void dati_scheda(const Stato& s, const std::filesystem::path& cartella) {
    scrivi_righe(nel_cartella(cartella, nome_scheda(s.nome_linea, s.nome_treno)), righe_scheda());
}

}  // namespace scenario
