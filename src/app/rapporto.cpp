#include "app/rapporto.h"

#include "app/codici.h"

namespace scenario {

std::string causa(int32_t codice) {
    switch (codice) {
        case codice_nessun_errore: return "nessun errore";
        case codice_lunghezza_eccessiva: return "lunghezza percorso oltre 1000000 m";
        case codice_progressive_non_multiple: return "progressiva chilometrica non multipla di 50";
        case codice_inizio_ripetizione: return "inizio ripetizione segnali non multiplo di 50";
        case codice_fine_ripetizione: return "fine ripetizione segnali non multipla di 50";
        case codice_ripetizione_codici: return "ripetizione segnali senza 4 o 9 codici";
        case codice_cartello_occupato: return "cella del cartello occupata";
        case codice_abbattimento_occupato: return "cella dell'abbattimento occupata";
        case codice_stazione_non_multipla: return "progressiva della stazione non multipla di 50";
        case codice_lunghezza_stazione: return "lunghezza della stazione non multipla di 100";
        case codice_stazioni_esaurite: return "nessuno spazio per altre stazioni";
        case codice_completamento_segnale: return "codice prima del segnale non collocabile";
        case codice_completamento_inizio: return "codice prima del rallentamento non collocabile";
        case codice_completamento_interno: return "codice nel o dopo il rallentamento non collocabile";
        case codice_fuori_percorso: return "posizione oltre la fine del percorso";
        case codice_segnale_occupato: return "cella del segnale occupata";
        case codice_avviso_occupato: return "cella di avviso del rallentamento occupata";
        case codice_inizio_rallentamento_occupato: return "cella di inizio rallentamento occupata";
        case codice_fine_rallentamento_occupato: return "cella di fine rallentamento occupata o non dopo l'inizio";
        case codice_preavviso_occupato: return "celle di preavviso del rallentamento occupate";
        case codice_indicatore_occupato: return "cella dell'indicatore di velocita' occupata";
        case codice_distanza_stazioni: return "stazione a meno di 350 m dalla precedente";
        case codice_fine_zona_iniziale: return "zona della stazione finisce entro 100 m";
        case codice_guasto_lettura: return "errore imprevisto nella lettura delle descrizioni";
        case codice_linea_mancante: return "descrizione della linea non trovata";
        case codice_generale_mancante: return "sezione [generale] non trovata";
        case codice_curva_non_valida: return "curva senza cifra da 1 a 6 o profilo oltre 1000000 m";
        default: return "codice sconosciuto";
    }
}

std::string riga_stato(const Stato& s) {
    std::string r;
    if (!s.sorgente_errore.file.empty())
        r = s.sorgente_errore.file + ":" + std::to_string(s.sorgente_errore.linea) + ": ";
    r += "codice_errore " + std::to_string(s.codice_errore) + " posizione_errore " +
         std::to_string(s.posizione_errore) + ": " + causa(s.codice_errore);
    return r;
}

}  // namespace scenario
