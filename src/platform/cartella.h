#pragma once
#include <filesystem>
#include <string>

namespace scenario {

// The folder that holds the running executable (/proc/self/exe, GetModuleFileNameW).
std::filesystem::path cartella_eseguibile();

// A file of the program's folder: the folder, the host separator and the name.
inline std::filesystem::path nel_cartella(const std::filesystem::path& cartella,
                                          const std::string& nome) {
    return cartella / nome;
}

}  // namespace scenario
