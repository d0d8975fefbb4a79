#pragma once
// The three binary files of a scenario as the tools take them: recognised by the end
// of their names, bounded in size and decoded by the decoders of the output step, with
// the messages that name the file. The bytes are the tools' to read.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "model/cella.h"
#include "model/profilo.h"
#include "model/voce.h"
#include "output/lettura.h"

namespace scenario {

enum class GenereFile { profilo, voci, percorso };

// "X_linea.dat" is a profile, "X.sim" an entry table, any other "X.dat" track cells.
std::optional<GenereFile> genere_file(const std::filesystem::path& file);

// A file that cannot be read or does not decode; what() names the file and, for a bad
// layout, the byte offset of the first byte that does not fit.
class ErroreFileScenario : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct FileScenario {
    std::filesystem::path file;
    GenereFile genere = GenereFile::percorso;
    size_t byte = 0;
    Profilo profilo;           // genere profilo
    Voci voci{};               // genere voci
    std::vector<Cella> celle;  // genere percorso
};

// The largest file of each kind that a compile can write, for the longest accepted line
// (1000000 m and the track after its end): a profile of two halves of one element a
// point, each at most a tag and a double; one 15-byte record a cell; the 87 entries
// with texts of the longest length the table can count. A larger file is no compiled
// file and is refused unread, so that no file takes the tools more memory than a
// small multiple of this.
size_t byte_massimi(GenereFile genere);

// Refuses, before a byte is read, a file of `byte` bytes larger than any compile writes.
void entro_il_limite(const std::filesystem::path& file, size_t byte, GenereFile genere);

// Decodes the bytes of `file`, whose kind must be known. Throws ErroreFileScenario.
FileScenario decodifica_file_scenario(const std::filesystem::path& file, GenereFile genere,
                                      std::string_view byte);

// No compile writes an empty file: the message for one.
ErroreFileScenario file_vuoto(const std::filesystem::path& file);

// A layout that does not decode, told with the file's name and the offset.
ErroreFileScenario file_indecifrabile(const std::filesystem::path& file, const ErroreDecodifica& e);

}  // namespace scenario
