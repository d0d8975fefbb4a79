#include "model/lettore.h"

#include "model/codici.h"
#include "model/lettore_comune.h"
#include "platform/cp1252.h"
#include "platform/file.h"

namespace scenario {

namespace {

// Every failure while reading ends here: both descriptions go (when the run owns them)
// and status 25 points at the record under way, if there was one.
void gestisci_guasto(Stato& s, const Descrizioni& d, const lettura::Contesto& contesto) noexcept {
    if (d.elimina) {
        for (const auto* file : {&d.linea, &d.treno}) {
            try {
                elimina_se_esiste(*file);
            } catch (...) {
                // the status already reports the failure; the reader returns normally
            }
        }
    }
    s.codice_errore = codice_guasto_lettura;
    s.sorgente_errore = contesto.record().value_or(SorgenteErrore{});
}

}  // namespace

void memorizza_dati(Stato& s, const Descrizioni& d) {
    lettura::Contesto contesto;
    try {
        s.voci[voce_linea].nome = a_cp1252(s.nome_linea);
        s.voci[voce_ripetizione].nome = a_cp1252(s.nome_treno);
        if (!file_esiste(d.linea)) {
            s.codice_errore = codice_linea_mancante;
            s.sorgente_errore = {};
            return;
        }
        int32_t indice_cartello = primo_cartello;
        if (lettura::leggi_linea(s, d, contesto, indice_cartello))
            lettura::leggi_treno(s, d, contesto, indice_cartello);
    } catch (...) {
        gestisci_guasto(s, d, contesto);
    }
}

}  // namespace scenario
