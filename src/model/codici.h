#pragma once
// Status codes of a build. The pair codice_errore / posizione_errore records the last
// problem found while reading and completing; no other value is ever stored.
//
// The one table of codes: each row gives the code, the name of its constant and the
// cause the status line prints. The constants, the validity test and the causes are
// all made from it, so a code cannot exist without its cause.
#include <cstdint>
#include <string_view>

#define SCENARIO_CODICI(X)                                                                    \
    X(0, codice_nessun_errore, "nessun errore")                                               \
    X(1, codice_lunghezza_eccessiva, "lunghezza percorso oltre 1000000 m")                    \
    X(2, codice_progressive_non_multiple, "progressiva chilometrica non multipla di 50")      \
    X(3, codice_inizio_ripetizione, "inizio ripetizione segnali non multiplo di 50")          \
    X(4, codice_fine_ripetizione, "fine ripetizione segnali non multipla di 50")              \
    X(5, codice_ripetizione_codici, "ripetizione segnali senza 4 o 9 codici")                 \
    X(6, codice_cartello_occupato, "cella del cartello occupata")                             \
    X(7, codice_abbattimento_occupato, "cella dell'abbattimento occupata")                    \
    X(8, codice_stazione_non_multipla, "progressiva della stazione non multipla di 50")       \
    X(9, codice_lunghezza_stazione, "lunghezza della stazione non multipla di 100")           \
    X(10, codice_stazioni_esaurite, "nessuno spazio per altre stazioni")                      \
    X(11, codice_completamento_segnale, "codice prima del segnale non collocabile")           \
    X(12, codice_completamento_inizio, "codice prima del rallentamento non collocabile")      \
    X(13, codice_completamento_interno, "codice nel o dopo il rallentamento non collocabile") \
    X(15, codice_fuori_percorso, "posizione oltre la fine del percorso")                      \
    X(16, codice_segnale_occupato, "cella del segnale occupata")                              \
    X(17, codice_avviso_occupato, "cella di avviso del rallentamento occupata")               \
    X(18, codice_inizio_rallentamento_occupato, "cella di inizio rallentamento occupata")     \
    X(19, codice_fine_rallentamento_occupato,                                                 \
      "cella di fine rallentamento occupata o non dopo l'inizio")                             \
    X(20, codice_preavviso_occupato, "celle di preavviso del rallentamento occupate")         \
    X(21, codice_indicatore_occupato, "cella dell'indicatore di velocita' occupata")          \
    X(22, codice_distanza_stazioni, "stazione a meno di 350 m dalla precedente")              \
    X(24, codice_fine_zona_iniziale, "zona della stazione finisce entro 100 m")               \
    X(25, codice_guasto_lettura, "errore imprevisto nella lettura delle descrizioni")         \
    X(101, codice_linea_mancante, "descrizione della linea non trovata")                      \
    X(102, codice_generale_mancante, "sezione [generale] non trovata")                        \
    X(103, codice_curva_non_valida, "curva senza cifra da 1 a 6 o profilo oltre 1000000 m")

namespace scenario {

#define SCENARIO_COSTANTE(numero, nome, causa) inline constexpr int32_t nome = numero;
SCENARIO_CODICI(SCENARIO_COSTANTE)
#undef SCENARIO_COSTANTE

struct VoceCodice {
    int32_t codice;
    std::string_view costante;
    std::string_view causa;
};

#define SCENARIO_RIGA(numero, nome, causa) VoceCodice{numero, #nome, causa},
inline constexpr VoceCodice tabella_codici[] = {SCENARIO_CODICI(SCENARIO_RIGA)};
#undef SCENARIO_RIGA

// True for every value that the table holds.
constexpr bool codice_valido(int32_t codice) {
    for (const auto& v : tabella_codici)
        if (v.codice == codice) return true;
    return false;
}

// The cause of a code for the status line; "codice sconosciuto" outside the table.
constexpr std::string_view causa(int32_t codice) {
    for (const auto& v : tabella_codici)
        if (v.codice == codice) return v.causa;
    return "codice sconosciuto";
}

}  // namespace scenario
