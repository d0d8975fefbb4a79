#pragma once
// The compiled files read from disk for the tools, within the bound of their kind, and
// decoded by the output layer with its messages.
#include <filesystem>

#include "output/file_scenario.h"
#include "output/piano.h"

namespace scenario::strumenti {

// Reads and decodes `file`, whose kind must be known. Throws ErroreFileScenario.
FileScenario leggi_file_scenario(const std::filesystem::path& file, GenereFile genere);

// Reads a profile file straight into its plan, a block at a time, with the same messages.
Piano leggi_piano(const std::filesystem::path& file);

}  // namespace scenario::strumenti
