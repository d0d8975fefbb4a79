#include "model/lettore.h"

#include "model/codici.h"
#include "model/guasto.h"
#include "model/lettore_comune.h"
#include "platform/cp1252.h"

namespace scenario {

namespace {

// Every failure of reading ends here: both descriptions are consumed and status 25
// points at the record under way, if there was one. Only the reader's own failures
// (GuastoLettura: a value that does not fit its field, a cell or point outside the
// tables, a text too long) and a name the code page cannot hold are caught; anything
// else, a broken invariant or an allocation that failed, goes on to the caller.
Consumo gestisci_guasto(Stato& s, const lettura::Contesto& contesto) noexcept {
    s.codice_errore = codice_guasto_lettura;
    s.sorgente_errore = contesto.record().value_or(SorgenteErrore{});
    lettura::nota_cella_riservata(s, contesto.record());
    return {true, true, true};
}

}  // namespace

Consumo memorizza_dati(Stato& s, const Descrizioni& d) {
    lettura::Contesto contesto;
    try {
        s.voci[voce_linea].nome = a_cp1252(s.nome_linea);
        s.voci[voce_ripetizione].nome = a_cp1252(s.nome_treno);
        if (!d.linea.esiste) {
            s.codice_errore = codice_linea_mancante;
            s.sorgente_errore = {};
            return {};
        }
        Consumo consumo;
        int32_t indice_cartello = primo_cartello;
        const bool leggi_il_treno = lettura::leggi_linea(s, d.linea, contesto, indice_cartello);
        consumo.linea = true;
        if (leggi_il_treno) {
            lettura::leggi_treno(s, d.treno, contesto, indice_cartello);
            consumo.treno = true;
        }
        return consumo;
    } catch (const GuastoLettura&) {
        return gestisci_guasto(s, contesto);
    } catch (const ErroreCodifica&) {
        return gestisci_guasto(s, contesto);
    }
}

}  // namespace scenario
