#pragma once
#include <string>

#include "platform/interfaccia.h"

namespace scenario {

// Thrown to end the program at once with `stato_uscita`; only main catches it.
struct FineProgramma {
    int stato_uscita;
};

inline constexpr int uscita_completa = 0;   // codice_errore 0
inline constexpr int uscita_con_stato = 1;  // a status was recorded
inline constexpr int uscita_errore = 2;     // errore ended the run
inline constexpr int uscita_fatale = 3;     // a file could not be written, read or deleted
inline constexpr int uscita_uso = 64;       // wrong command line
inline constexpr int uscita_ingresso = 66;  // an input file missing or not readable

// Shows " Errore n. " + a in the error box, then ends the program (exit status 2).
[[noreturn]] void errore(Interfaccia& ui, const std::string& a);

}  // namespace scenario
