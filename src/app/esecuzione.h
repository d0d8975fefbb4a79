#pragma once
// The run around the compile core: every read, write and delete of a file and every
// message, in the program's fixed order.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "app/compila.h"
#include "platform/interfaccia.h"

namespace scenario {

struct FileBinari {
    std::filesystem::path profilo;   // written only when con_profilo is non-zero
    std::filesystem::path voci;      // .sim
    std::filesystem::path percorso;  // .dat
};

// What the compile step of one program works on.
struct PassoCompilazione {
    std::string nome_linea;
    std::string nome_treno;
    std::filesystem::path linea;  // the two descriptions
    std::filesystem::path treno;
    // The program deletes its own intermediate descriptions; a tool that compiles an
    // author's files never deletes them.
    bool elimina = true;
    FileBinari uscita;
};

// A description as the run finds it on the disk: whether it is there and its bytes.
TestoDescrizione leggi_descrizione(const std::filesystem::path& file);

// memorizza_percorso with the argument j: reads both descriptions, compiles them,
// deletes the consumed ones (when the step owns them), then writes the binary files and
// returns the report; or, for a reserved place found taken, shows errore and returns
// none: the run ends there. A file that cannot be written, read or deleted throws
// ErroreFile.
std::optional<Rapporto> memorizza_percorso(int32_t j, const PassoCompilazione& passo, Interfaccia& ui);

// The end of a run whose compile step returned `esito`: the status line, when the step
// went to its end, and the exit status (0, 1, or 2 after errore).
int fine_della_compilazione(const std::optional<Rapporto>& esito);

// Form_Load: writes the two descriptions and the three documents into `cartella`,
// then runs the compile step with j = 1. Returns the exit status.
int form_load(const std::filesystem::path& cartella, Interfaccia& ui);

// The same inside a program's main: reports a fatal file error, returns the exit status.
int esegui_programma(const std::filesystem::path& cartella, Interfaccia& ui);

}  // namespace scenario
