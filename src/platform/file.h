#pragma once
// Files as the host gives them. Every output file is replaced whole and atomically:
// the bytes go to a temporary file in the same folder, are flushed to the disk, the
// temporary file is renamed over the final name and the folder is flushed too. A crash,
// a power cut or a full disk never leaves a truncated or half-old file under a final name.
//
// A replaced file keeps the permission bits of the file it replaces; a new one, or one
// that replaces a link or anything but an ordinary file, gets 0666 under the umask.
// Every write starts by removing the temporary files of its folder that writers now
// dead left behind, whatever final file they were for.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/disco.h"
#include "platform/percorso.h"

namespace scenario {

// A failure of the host's file system that nothing handles: it ends the run.
class ErroreFile : public std::runtime_error {
public:
    ErroreFile(const std::filesystem::path& file, const std::string& motivo);
    const std::filesystem::path& file() const { return file_; }
    const std::string& motivo() const { return motivo_; }

private:
    std::filesystem::path file_;
    std::string motivo_;
};

// A final name that no output may take: a device, FIFO or socket, or a link to one. The
// programs refuse it as a wrong command line, before anything is written.
class ErroreDestinazione : public ErroreFile {
public:
    ErroreDestinazione(const std::filesystem::path& file, const std::string& motivo);
};

// Replaces `destinazione` with exactly `contenuto`. Throws ErroreFile; the temporary
// file is removed when the write fails.
void sostituisci_file(const std::filesystem::path& destinazione, std::string_view contenuto);

// The same, with the content handed over in pieces by `produci`, so that a large file
// needs no buffer of its whole size. A failure thrown by `produci` leaves the old file.
void sostituisci_file_a_pezzi(const std::filesystem::path& destinazione,
                              const ProduciFile& produci);

// Each of these works on the Disco in use (disco.h).

// Several files replaced together, whole or not at all: each one's bytes go to its
// temporary file as it is added, the disk starts writing them at once, a large file is
// flushed from a second thread while it is still being written, and conferma flushes
// every temporary file (by then mostly on the disk), checks every final name again,
// renames them over their final names in the order they were added and flushes each
// folder once. Each old file is kept under a hidden name (the temporary's) until the
// group is done: a rename that fails puts the old files of the ones before it back, and
// the old blocks are freed after the last rename, not inside it. Until conferma no
// final file changes; the temporary files of a group destroyed before it, or of a
// failed add, are removed. Only a kill between the first and the last rename leaves a
// mixed set, with the old files under their hidden names.
class SostituzioneInsieme {
public:
    SostituzioneInsieme();
    SostituzioneInsieme(const SostituzioneInsieme&) = delete;
    SostituzioneInsieme& operator=(const SostituzioneInsieme&) = delete;
    ~SostituzioneInsieme();

    // Throws ErroreFile naming `destinazione` (ErroreDestinazione for a name no output
    // may take); a failure thrown by `produci` goes on.
    void aggiungi(const std::filesystem::path& destinazione, const ProduciFile& produci);
    void aggiungi(const std::filesystem::path& destinazione, std::string_view contenuto);
    // The killed writers' temporaries of a name this program writes, not in this group.
    void rimuovi_orfani_di(const std::filesystem::path& destinazione);
    // Throws ErroreFile naming the file that failed; the old set is left as it was.
    void conferma();
    // The same, but a name that already holds anything is never replaced: false, and
    // none of the group's files is created, when one of them is there already.
    bool conferma_se_assenti();

private:
    std::unique_ptr<Disco::Gruppo> gruppo_;
};

// Replaces `destinazione` with `contenuto` atomically, as sostituisci_file does, but
// without flushing it or its folder: for a file that the same run reads back and then
// deletes, which no power cut has to find again. A killed writer still leaves the old
// file whole under the name.
void sostituisci_file_intermedio(const std::filesystem::path& destinazione,
                                 std::string_view contenuto);

// Creates `destinazione` with exactly `contenuto`, flushed, only when nothing is at that
// name: false, and nothing changed, when something is (also when another process puts
// it there meanwhile). Throws ErroreFile.
bool crea_file_nuovo(const std::filesystem::path& destinazione, std::string_view contenuto);

// Why no output may take `destinazione` (a device, FIFO or socket, or a link to one),
// as the writers above refuse it; none when an output may.
std::optional<std::string> destinazione_rifiutata(const std::filesystem::path& destinazione);

// True when `file` exists and is an ordinary file (links followed).
bool file_esiste(const std::filesystem::path& file);

// True when anything is at the name `nome`: a file, a folder, a dangling link.
bool voce_presente(const std::filesystem::path& nome);

// Whether `a` and `b` name one file (links followed); none when either cannot be
// looked at (missing, no permission).
std::optional<bool> stesso_file(const std::filesystem::path& a, const std::filesystem::path& b);

// Creates the folder `cartella` and those above it that are missing; one that is there
// already is kept. Throws ErroreFile.
void crea_cartella(const std::filesystem::path& cartella);

// Deletes `file` when it exists; a file that is there but cannot be deleted throws ErroreFile.
void elimina_se_esiste(const std::filesystem::path& file);

// Why `file` cannot be read as an ordinary file (missing, a folder, a FIFO or device,
// no permission), in the system's words where it has them; empty when it can. Never
// waits on a FIFO.
std::optional<std::string> motivo_se_illeggibile(const std::filesystem::path& file);

// The size of `file` when it is an ordinary file that can be opened for reading, as
// motivo_se_illeggibile finds it; none otherwise.
std::optional<uintmax_t> byte_del_file(const std::filesystem::path& file);

// `file` open for reading a piece at a time (Disco::Lettura). Throws ErroreFile when it
// is not an ordinary file or does not open.
std::unique_ptr<Disco::Lettura> apri_in_lettura(const std::filesystem::path& file);

// What tells that `file` was saved again (Disco::Impronta); none while it is absent.
std::optional<Disco::Impronta> impronta_file(const std::filesystem::path& file);

// The whole content of `file`. Throws ErroreFile when it is not an ordinary file or
// cannot be opened or read to its end: a partial content is never returned. It never
// reads beyond the size the file had when opened: one that grows meanwhile is refused.
std::string leggi_file(const std::filesystem::path& file);

// The same for a reader that takes at most `byte_massimi` bytes: a larger file is
// refused before any byte is read, and one that grows beyond while read is refused
// after at most one byte more.
std::string leggi_file(const std::filesystem::path& file, size_t byte_massimi);

}  // namespace scenario
