#pragma once
// The command lines of scenario-compile and scenario-check.
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "app/controllo.h"
#include "platform/programma.h"

namespace scenario {

struct OpzioniCompilazione {
    bool con_profilo = true;
    bool attende = true;         // false with --no-wait: a folder in use ends the run at once
    bool silenzioso = false;     // --quiet: the checker's warnings are not printed
    bool avvisi_errori = false;  // --werror: the checker's warnings hold the files back
    bool con_documenti = true;   // false with --no-documents: no card, order or notes
    std::string nome_linea;      // from --line-name or the line file's name
    std::string nome_treno;      // from --train-name or the train file's name
    std::string cartella_uscita = ".";
    std::string file_linea;
    std::string file_treno;
    bool scrivi_con_stato = false;  // --write-on-error
    std::optional<std::string>
        cartella_modello;  // --template: write the templates there, nothing else
};

struct EsitoRigaComando {
    std::optional<OpzioniCompilazione> opzioni;  // empty: print `messaggio` and stop
    int stato_uscita = 0;                        // 0 for --help and --version, 64 for wrong usage
    std::string messaggio;
};

extern const char* const uso_compilazione;
extern const char* const uso_build;

// The command lines of the two programs, for the run skeleton: scenario-build takes no
// argument besides --help and --version.
extern const Programma programma_build;
extern const Programma programma_compilazione;

struct NomiScenario {
    std::string linea;
    std::string treno;
};

// The line and train names of a run on these two files, the same for both programs, so
// that the check passes only what the compile would take: from --line-name and
// --train-name, else from the files' names. Otherwise why not: every missing name in one
// message (two files named in each other's place are told as swapped), or a name that
// cannot name the output files or that Windows-1252, the code page of the names in the
// scenario, cannot hold (the name and the character).
std::variant<NomiScenario, std::string> nomi_scenario(const RigaComando& riga,
                                                      const std::string& file_linea,
                                                      const std::string& file_treno);

// The options of each program from its parsed command line, or why they are wrong.
std::variant<OpzioniCompilazione, std::string> opzioni_compilazione(const RigaComando& riga);
std::variant<OpzioniVerifica, std::string> opzioni_verifica(const RigaComando& riga);

// Line name of "X_linea.txt" is X; train name of "X_T-.txt" is T, given the line name X.
std::optional<std::string> linea_da_nome_file(const std::string& nome_file);
std::optional<std::string> treno_da_nome_file(const std::string& nome_file,
                                              const std::string& linea);

// The whole command line of scenario-compile: its options, or the answer to give.
EsitoRigaComando analizza_riga_comando(const std::vector<std::string>& argomenti);

}  // namespace scenario
