#pragma once
// What scenario-compile would write, checked against what it reads before anything
// happens: an output over one of the author's files, or two outputs on one name, would
// lose a file that the run cannot give back.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/riga_comando.h"

namespace scenario {

struct FileDiUscita {
    std::string cosa;  // "il profilo", for the message
    std::filesystem::path percorso;
};

// Why the outputs cannot be written beside these inputs, or nothing when they can: an
// output that is one of the inputs (the same file also through another path, a hard
// link or a symbolic link: the same device and inode when the file exists, the same
// resolved path otherwise), two outputs with one name, or an output at a name no file
// may replace (a device, FIFO or socket, or a link to one).
std::optional<std::string> uscite_in_conflitto(const std::vector<std::filesystem::path>& ingressi,
                                               const std::vector<FileDiUscita>& uscite);

// The same for the files a compile with these options reads and writes, its folder's
// lock file among them.
std::optional<std::string> uscite_in_conflitto(const OpzioniCompilazione& o);

}  // namespace scenario
