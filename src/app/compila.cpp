/*
 * Carries one compile through a single local state: the reader fills it, the completion and the
 * stamp work on it in place, and its tables are then moved into the result.
 */
#include "app/compila.h"

#include "route/completamento.h"

namespace scenario {

Compilato compila(const IngressoCompilazione& ingresso) {
    Stato s;
    s.nome_linea = ingresso.nome_linea;
    s.nome_treno = ingresso.nome_treno;
    s.con_profilo = ingresso.con_profilo;
    s.codice_errore = 0;
    s.voci = Voci{};

    Compilato c;
    c.con_profilo = s.con_profilo;
    c.consumo = memorizza_dati(s, ingresso.descrizioni);
    c.tabelle = s.percorso_dimensionato();
    // Before the completion, whose code points are no record's and only fill free cells.
    c.perdite = perdite(s);
    if (c.tabelle) {
        completa_codici(s);
        // Stamped after the completion, so a code point that pass put into cell 1 is found too; no
        // record wrote it, and occupante stays empty.
        c.posto_occupato = timbra(s);
        if (c.posto_occupato == PostoOccupato::valore_riservato)
            c.occupante = s.occupanti_cella_1.par1;
        if (c.posto_occupato == PostoOccupato::codice_scenario)
            c.occupante = s.occupanti_cella_1.par2;
    }
    // Taken last, because the completion can still record a status.
    c.rapporto = {s.codice_errore, s.posizione_errore, s.sorgente_errore};
    c.percorso = std::move(s.percorso);
    c.voci = std::move(s.voci);
    c.profilo = std::move(s.profilo);
    c.letture = std::move(s.letture);
    return c;
}

}  // namespace scenario
