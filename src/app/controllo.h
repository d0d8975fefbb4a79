#pragma once
// The author's checker on two description files, as the run reads them, and the
// printing of what it finds. Shared by scenario-check and scenario-compile.
#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "app/compila.h"
#include "platform/programma.h"
#include "verifica/verifica.h"

namespace scenario {

struct OpzioniVerifica {
    bool con_profilo = true;
    bool silenzioso = false;     // --quiet: no warning lines
    bool avvisi_errori = false;  // --werror: warnings count as errors
    std::string nome_linea;
    std::string nome_treno;
    std::string file_linea;
    std::string file_treno;
};

extern const char* const uso_verifica;
extern const Programma programma_verifica;

// 0 when both files can be read, otherwise 66 after telling why on standard error as
// "<programma>: FILE: reason". Nothing is read or waited on (a FIFO is not opened).
int ingressi_leggibili(const std::string& programma, const std::string& file_linea,
                       const std::string& file_treno);

// The compile core as the checker asks it: the status and the error box of a run.
verifica::Compilatore compilatore(const std::string& nome_linea, const std::string& nome_treno,
                                  int32_t con_profilo);

// Reads both files (named in the findings as given) and checks them.
std::vector<verifica::Segnalazione> controlla_file(const OpzioniVerifica& o);

// scenario-compile's check of the descriptions its run has just read and compiled, before
// any box or file: the findings on standard error, and a checker that fails says so and
// leaves the run to go on as it would without it. The run's own compile answers the
// checker's question about the descriptions as they are, so a clean pair costs no second
// compile.
void controlla_compilato(const OpzioniVerifica& o, const IngressoCompilazione& letto,
                         const Compilato& compilato);
// The same findings as a list, for a program that shows them itself; a checker that
// fails throws.
std::vector<verifica::Segnalazione> segnalazioni_del_compilato(const OpzioniVerifica& o,
                                                               const IngressoCompilazione& letto,
                                                               const Compilato& compilato);

// One line per finding (warnings only without `silenzioso`) and, when `riepilogo`,
// the closing summary "<programma>: N errori, M avvisi".
void stampa_segnalazioni(std::ostream& out, const std::string& programma,
                         const std::vector<verifica::Segnalazione>& tutte, bool silenzioso,
                         bool riepilogo);

}  // namespace scenario
