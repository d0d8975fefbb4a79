#pragma once
// The pair of descriptions an open file belongs to, by the naming rule of the compile:
// "LINEA_linea.txt" is the line LINEA, "LINEA_TRENO-.txt" the train TRENO on it, both in
// one folder.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace scenario::lsp {

enum class Ruolo { linea, treno };

struct Coppia {
    std::filesystem::path linea;  // the line description's file; empty: none found
    std::filesystem::path treno;  // the train description's; empty: none found
    std::string nome_linea;
    std::string nome_treno;
};

// Whether a file of this path is there for the pair: open in the editor or on the disk.
using Presente = std::function<bool(const std::filesystem::path&)>;
// The train descriptions of a folder: its open ones, then those on the disk.
using Treni = std::function<std::vector<std::filesystem::path>(const std::filesystem::path&)>;

std::optional<Ruolo> ruolo_di(const std::filesystem::path& file);

// The pair of `file`: for a line, its first train open in the editor, else the first on
// the disk, in the order of their names; for a train, the line whose name is the longest
// that the train's name starts with and that is there. None when the name follows neither
// form.
std::optional<Coppia> coppia_di(const std::filesystem::path& file, const Presente& presente,
                                const Treni& treni);

// The path of a "file:" URI, its %XX decoded; none for any other scheme.
std::optional<std::filesystem::path> percorso_da_uri(std::string_view uri);

}  // namespace scenario::lsp
