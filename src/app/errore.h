#pragma once
#include <string>

#include "platform/interfaccia.h"

namespace scenario {

inline constexpr int uscita_completa = 0;   // codice_errore 0
inline constexpr int uscita_con_stato = 1;  // a status was recorded
inline constexpr int uscita_errore = 2;     // errore ended the run
inline constexpr int uscita_fatale = 3;     // a file could not be written, read or deleted
inline constexpr int uscita_uso = 64;       // wrong command line
inline constexpr int uscita_ingresso = 66;  // an input file missing or not readable

// --no-wait, and another run holds the output folder: nothing read or written.
inline constexpr int uscita_cartella_occupata = 75;

// Shows " Errore n. " + a in the error box and returns once it is closed. It ends the
// run: its caller does nothing more and the program exits with uscita_errore.
void errore(Interfaccia& ui, const std::string& a);

}  // namespace scenario
