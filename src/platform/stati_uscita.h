#pragma once
// The exit statuses of every program, in one place: the run's (scenario-build,
// scenario-compile, scenario-check), the tools' and those of the run skeleton that every
// program shares. The codes of wrong usage and of missing input are the ones of
// sysexits.h, so that a script tells them from the run's own outcomes.

namespace scenario {

inline constexpr int uscita_completa = 0;           // codice_errore 0, or a tool that did its work
inline constexpr int uscita_con_stato = 1;          // a status was recorded
inline constexpr int uscita_errore = 2;             // errore ended the run
inline constexpr int uscita_fatale = 3;             // a file could not be written, read or deleted
inline constexpr int uscita_uso = 64;               // wrong command line (EX_USAGE)
inline constexpr int uscita_ingresso = 66;          // an input file missing or not readable
inline constexpr int uscita_modello_presente = 73;  // a description already in the folder
// --no-wait, and another run holds the output folder: nothing read or written.
inline constexpr int uscita_cartella_occupata = 75;

// Every program: a failure to write the output, standard output included, and a run out
// of memory, are fatal failures of the run, as one on a file.
inline constexpr int uscita_scrittura_fallita = uscita_fatale;
inline constexpr int uscita_memoria_esaurita = uscita_fatale;

// The tools: a file that does not read or decode, or files of different scenarios.
inline constexpr int uscita_file_difettoso = 1;
// scenario-dump --diff answers as diff does: 0 equal, 1 different, 2 trouble.
inline constexpr int uscita_diversi = 1;
inline constexpr int uscita_confronto_difettoso = 2;
// scenario-watch: the port asked for does not open; 0 once stopped with Ctrl-C.
inline constexpr int uscita_porta_chiusa = 1;

}  // namespace scenario
