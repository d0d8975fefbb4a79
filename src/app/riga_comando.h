#pragma once
// The command line of scenario-compile.
#include <optional>
#include <string>
#include <vector>

namespace scenario {

struct OpzioniCompilazione {
    bool con_profilo = true;
    std::string nome_linea;  // from --line-name or the line file's name
    std::string nome_treno;  // from --train-name or the train file's name
    std::string cartella_uscita = ".";
    std::string file_linea;
    std::string file_treno;
};

struct EsitoRigaComando {
    std::optional<OpzioniCompilazione> opzioni;  // empty: print `messaggio` and stop
    int stato_uscita = 0;                        // 0 for --help and --version, 64 for wrong usage
    std::string messaggio;
};

extern const char* const uso_compilazione;
extern const char* const uso_build;

// scenario-build takes no argument besides --help and --version: their answer, or
// wrong usage (64); empty when the run goes ahead.
std::optional<EsitoRigaComando> analizza_riga_build(const std::vector<std::string>& argomenti);

// Line name of "X_linea.txt" is X; train name of "X_T-.txt" is T, given the line name X.
std::optional<std::string> linea_da_nome_file(const std::string& nome_file);
std::optional<std::string> treno_da_nome_file(const std::string& nome_file, const std::string& linea);

EsitoRigaComando analizza_riga_comando(const std::vector<std::string>& argomenti);

}  // namespace scenario
