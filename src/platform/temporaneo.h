#pragma once
// The names of the temporary files a writer makes beside its final files, the same on
// every host: "." + final name + ".tmp" + the writer's process id + "-" + 16 random
// hexadecimal digits. The process id lets a later run tell a stale one, and the fixed
// shape lets it tell this program's temporary files from any other file of the folder.
#include <cstddef>
#include <cstdint>
#include <filesystem>

namespace scenario {

inline constexpr size_t cifre_casuali = 16;

// What every temporary name of `destinazione` begins with: "." + its name + ".tmp".
std::filesystem::path::string_type prefisso_temporaneo(const std::filesystem::path& destinazione);

// A name in the folder of `destinazione` that no other writer uses at the same time, for
// the writer whose process id is `pid`.
std::filesystem::path nome_temporaneo(const std::filesystem::path& destinazione, uint64_t pid);

// The writer's process id when `nome` (a name without its folder) is a temporary name as
// nome_temporaneo makes them for `destinazione`, an id of at most `cifre_massime` digits
// without a leading zero; 0 for any other name.
uint64_t pid_del_temporaneo(const std::filesystem::path::string_type& nome,
                            const std::filesystem::path& destinazione, size_t cifre_massime);

}  // namespace scenario
