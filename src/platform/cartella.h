#pragma once
#include <filesystem>
#include <string>

#include "platform/percorso.h"

namespace scenario {

// The folder that holds the running executable (/proc/self/exe, GetModuleFileNameW).
std::filesystem::path cartella_eseguibile();

// A file of a folder: the folder, the host separator and the name, given in UTF-8.
inline std::filesystem::path nel_cartella(const std::filesystem::path& cartella,
                                          const std::string& nome) {
    return cartella / percorso_utf8(nome);
}

}  // namespace scenario
