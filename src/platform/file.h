#pragma once
// Files as the host gives them. Every output file is replaced whole and atomically:
// the bytes go to a temporary file in the same folder, are flushed to the disk and
// the temporary file is renamed over the final name. A crash or a full disk never
// leaves a truncated or half-old file under a final name.
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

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

// Replaces `destinazione` with exactly `contenuto`. Throws ErroreFile; the temporary
// file is removed when the write fails.
void sostituisci_file(const std::filesystem::path& destinazione, std::string_view contenuto);

// Hands one piece of a file's content, in order, to the file being written.
using ScriviPezzo = std::function<void(std::string_view)>;

// The same, with the content handed over in pieces by `produci`, so that a large file
// needs no buffer of its whole size. A failure thrown by `produci` leaves the old file.
void sostituisci_file_a_pezzi(const std::filesystem::path& destinazione,
                              const std::function<void(const ScriviPezzo&)>& produci);

// True when `file` exists and is an ordinary file (links followed).
bool file_esiste(const std::filesystem::path& file);

// Deletes `file` when it exists; a file that is there but cannot be deleted throws ErroreFile.
void elimina_se_esiste(const std::filesystem::path& file);

// The whole content of `file`. Throws ErroreFile when it cannot be opened or read.
std::string leggi_file(const std::filesystem::path& file);

}  // namespace scenario
