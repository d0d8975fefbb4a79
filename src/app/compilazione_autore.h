#pragma once
// The compile step of an author's own descriptions, one for every program that compiles
// them: the binary files and the driver's documents in the output folder, replaced
// together and only without a status, and the author's notes read with the descriptions,
// their findings handed to the program's checker with the compile. Each program says only
// where the findings go.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/compila.h"
#include "app/esecuzione.h"
#include "verifica/verifica.h"

namespace scenario {

struct CompilazioneAutore {
    std::string programma;  // names the program in its lines on standard error
    std::string nome_linea;
    std::string nome_treno;
    std::string file_linea;  // the two descriptions as the command line gave them
    std::string file_treno;
    std::filesystem::path cartella;  // where the files go
    bool con_documenti = true;       // false: no card, order or notes, and no notes read
    bool scrivi_con_stato = false;   // the binary files written whatever the status
};

// The program's checker: handed the compile and the findings of the author's notes (none
// without documents), it reports them where the program does and returns why the files
// are held back, if they are. It may throw a file failure on to the run.
using ControlloAutore = std::function<std::optional<std::string>(
    const IngressoCompilazione&, const Compilato&, const std::vector<verifica::Segnalazione>&)>;

// The step of `a`: its descriptions never deleted, named as given, a reserved place found
// taken named by its record. The notes are read when the descriptions have been compiled
// (a file failure when they cannot be), before `controlla`.
PassoCompilazione passo_autore(const CompilazioneAutore& a, ControlloAutore controlla);

// The output folder, with its parents, made when missing: the folder's lock lives in it,
// so it is made before anything is read. Throws ErroreFile naming it.
void crea_cartella_uscita(const std::filesystem::path& cartella);

}  // namespace scenario
