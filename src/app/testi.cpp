#include "app/testi.h"

#include "documents/documenti.h"
#include "output/nomi_file.h"
#include "platform/cartella.h"
#include "platform/testo.h"
#include "sources/descrizioni.h"

namespace scenario {

// Every file is replaced whole, so nothing of an earlier file of the same name survives,
// however long it was. A description lives only until the reader has consumed it: a
// power cut cannot lose anything a later run needs, since a run reads only the
// descriptions it wrote itself, so they skip the flush that the documents pay.
void dati_linea(const Stato& s, const std::filesystem::path& cartella) {
    scrivi_righe_intermedie(nel_cartella(cartella, nome_descrizione_linea(s.nome_linea)),
                            righe_linea());
}

void dati_treno(const Stato& s, const std::filesystem::path& cartella) {
    scrivi_righe_intermedie(
        nel_cartella(cartella, nome_descrizione_treno(s.nome_linea, s.nome_treno)), righe_treno());
}

void dati_note(const Stato& s, const std::filesystem::path& cartella,
               SostituzioneInsieme& documenti) {
    scrivi_righe(documenti, nel_cartella(cartella, nome_note(s.nome_linea, s.nome_treno)),
                 righe_note());
}

void dati_rallentamenti(const Stato& s, const std::filesystem::path& cartella,
                        SostituzioneInsieme& documenti) {
    scrivi_righe(documenti, nel_cartella(cartella, nome_rallentamenti(s.nome_linea, s.nome_treno)),
                 righe_rallentamenti());
}

void dati_scheda(const Stato& s, const std::filesystem::path& cartella,
                 SostituzioneInsieme& documenti) {
    scrivi_righe(documenti, nel_cartella(cartella, nome_scheda(s.nome_linea, s.nome_treno)),
                 righe_scheda());
}

}  // namespace scenario
