#pragma once
// The run around the compile core: every read, write and delete of a file and every
// message, in the program's fixed order.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "app/compila.h"
#include "platform/blocco.h"
#include "platform/file.h"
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
    // The program writes its binary files whatever the status (true). An author's
    // compile writes them only without a status, and otherwise says that the folder's
    // earlier files were left as they were.
    bool scrivi_con_stato = true;
    // After the box of a reserved place found taken, a line names the record holding it.
    bool nomina_occupante = false;
    // What an author's compile tells about its descriptions once they are compiled, before
    // any box or file: the checker, handed this compile so that it need not run it again.
    // It may hold back the files of a compile without a status, as a status does: then it
    // returns why, for the line that says nothing was written ("per ...").
    std::function<std::optional<std::string>(const IngressoCompilazione&, const Compilato&)>
        dopo_compilazione = nullptr;
    // The messages name the descriptions as the command line gave them (true), or, for
    // the program's own, which no command line names, by their file names.
    bool nomi_come_dati = false;
    // What an author's compile writes besides the binary files, added to their group so
    // that all are replaced together: the driver's documents of the compiled train.
    std::function<void(SostituzioneInsieme&, const Compilato&)> altri_file = nullptr;
};

// Why `file` cannot be taken as a description, before any byte of it is read: it is not
// an ordinary file this user may read (motivo_se_illeggibile), or it is larger than any
// description needs (byte_massimi_descrizione). None when it can.
std::optional<std::string> motivo_descrizione_rifiutata(const std::filesystem::path& file);

// A description as the run finds it on the disk: whether it is there and its bytes. One
// larger than any description needs throws ErroreFile, unread, with the reason and the
// fix; one that cannot be read otherwise has no bytes, which is the reader's failure.
TestoDescrizione leggi_descrizione(const std::filesystem::path& file);

// memorizza_percorso with the argument j: reads both descriptions, compiles them, puts
// the report in `rapporto`, deletes the consumed descriptions (when the step owns them),
// then shows errore for a reserved place found taken (exit status 2) or writes the
// binary files (0 without a status, 1 with one or with the files held back; with a
// status only when the step writes them then). A file that cannot be written, read or
// deleted throws ErroreFile.
int memorizza_percorso(int32_t j, const PassoCompilazione& passo, Interfaccia& ui,
                       Rapporto& rapporto);

// The lock of the folder a run writes, taken before the run reads or writes anything
// there, so that two runs never mix their files. When another run holds it, a run that
// `attende` says so on standard error ("Attendere: ...", naming the folder) and waits;
// one that does not gets nothing back. Throws ErroreFile naming the lock file.
std::optional<BloccoCartella> blocca_cartella(const std::filesystem::path& cartella, bool attende);

// Form_Load: writes the two descriptions and the three documents into `cartella`,
// then runs the compile step with j = 1, holding the folder's lock from before the
// first description to after the last binary file. Returns the exit status.
int form_load(const std::filesystem::path& cartella, Interfaccia& ui, Rapporto& rapporto);

// Ends a run as every run ends: `esecuzione` is run, a file failure reported through
// `ui` (exit status 3), and then the status line of `rapporto` goes to standard error,
// so that an author still learns what the readers recorded before the run stopped, and
// after a failure that the file stopped it. A run that found its folder taken
// (uscita_cartella_occupata) read nothing and has no status line. Returns the exit status.
int esegui_e_riporta(const Rapporto& rapporto, Interfaccia& ui,
                     const std::function<int()>& esecuzione);

// form_load inside a program's main, ended by esegui_e_riporta.
int esegui_programma(const std::filesystem::path& cartella, Interfaccia& ui);

}  // namespace scenario
