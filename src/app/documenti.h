#pragma once
// The driver's documents of an author's compile: the card and the slowdown order built
// from the compiled train, and the author's notes from the file beside the train
// description, all three written in the group of the binary files.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/compila.h"
#include "documents/note_autore.h"
#include "platform/file.h"
#include "verifica/verifica.h"

namespace scenario {

// Notes longer than this are no notes a driver reads: refused, unread.
inline constexpr uintmax_t byte_massimi_note = uintmax_t{1} << 20;

// "X_T_note.txt" in the folder of the train description `file_treno`.
std::filesystem::path file_note_autore(const std::string& file_treno, const std::string& linea,
                                       const std::string& treno);

struct NoteLette {
    std::string file;   // as the author names it: beside the train file as given
    std::string letti;  // the bytes as read
    NoteConvertite note;
};

// The notes when the file is there; none when it is not. One that cannot be read, or
// larger than byte_massimi_note, throws ErroreFile naming it.
std::optional<NoteLette> leggi_note_autore(const std::filesystem::path& file);

// One warning per character of the notes that Windows-1252 cannot hold, in the checker's
// form.
std::vector<verifica::Segnalazione> segnalazioni_note(const NoteLette& n);

// The notes' findings for the checker of `file_treno`: those of segnalazioni_note, or
// one error when the notes are there and cannot be read.
std::vector<verifica::Segnalazione> controlla_note(const std::string& file_treno,
                                                   const std::string& linea,
                                                   const std::string& treno);

struct FileDocumenti {
    std::filesystem::path scheda;
    std::filesystem::path rallentamenti;
    std::filesystem::path note;
};

// The three documents' names in `cartella`.
FileDocumenti documenti_in(const std::filesystem::path& cartella, const std::string& linea,
                           const std::string& treno);

// Adds the card and the order of `c` to `gruppo`, and the notes when there are any.
// Notes read from the very file they would be written to are left as they are: the
// author's file is never replaced (a line of `programma` on standard error says so when
// its bytes are not yet what the simulator reads).
void aggiungi_documenti(SostituzioneInsieme& gruppo, const FileDocumenti& out, const Compilato& c,
                        const std::optional<NoteLette>& note,
                        const std::optional<std::filesystem::path>& file_note,
                        const std::string& programma);

}  // namespace scenario
