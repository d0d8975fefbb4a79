#pragma once
// Status codes of a build. The pair codice_errore / posizione_errore records the last
// problem found while reading and completing; no other value is ever stored.
#include <cstdint>

namespace scenario {

inline constexpr int32_t codice_nessun_errore = 0;
inline constexpr int32_t codice_lunghezza_eccessiva = 1;        // "lunghezza percorso" above 1000000
inline constexpr int32_t codice_progressive_non_multiple = 2;   // entries 81..83 off the 50 m grid
inline constexpr int32_t codice_inizio_ripetizione = 3;         // repetition start off the grid
inline constexpr int32_t codice_fine_ripetizione = 4;           // repetition end off the grid
inline constexpr int32_t codice_ripetizione_codici = 5;         // neither "4" nor "9" in the key
inline constexpr int32_t codice_cartello_occupato = 6;          // sign cell not free
inline constexpr int32_t codice_abbattimento_occupato = 7;      // code-record cell not free
inline constexpr int32_t codice_stazione_non_multipla = 8;      // station position off the grid
inline constexpr int32_t codice_lunghezza_stazione = 9;         // station length not a multiple of 100
inline constexpr int32_t codice_stazioni_esaurite = 10;         // no room below the sign entries
inline constexpr int32_t codice_completamento_segnale = 11;     // code point before a signal
inline constexpr int32_t codice_completamento_inizio = 12;      // code point before a slowdown start
inline constexpr int32_t codice_completamento_interno = 13;     // code point inside or after a slowdown
inline constexpr int32_t codice_fuori_percorso = 15;            // position check failed
inline constexpr int32_t codice_segnale_occupato = 16;
inline constexpr int32_t codice_avviso_occupato = 17;
inline constexpr int32_t codice_inizio_rallentamento_occupato = 18;
inline constexpr int32_t codice_fine_rallentamento_occupato = 19;
inline constexpr int32_t codice_preavviso_occupato = 20;
inline constexpr int32_t codice_indicatore_occupato = 21;
inline constexpr int32_t codice_distanza_stazioni = 22;         // zones less than 350 m apart
inline constexpr int32_t codice_fine_zona_iniziale = 24;        // zone ends at or before 100 m
inline constexpr int32_t codice_guasto_lettura = 25;            // any unexpected failure while reading
inline constexpr int32_t codice_linea_mancante = 101;
inline constexpr int32_t codice_generale_mancante = 102;
inline constexpr int32_t codice_curva_non_valida = 103;         // no digit 1..6, or cursor past 1000000

// True for every value that the status table holds.
bool codice_valido(int32_t codice);

}  // namespace scenario
