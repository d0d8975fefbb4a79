#pragma once
// Text files: lines of Windows-1252, CR LF after every line, written from a line list
// up to the end marker, which is never written.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/file.h"

namespace scenario {

inline constexpr const char* fine_del_file = "riferimento fine del file";

// The bytes of a text file: each line (UTF-8 in the program) converted to Windows-1252
// and followed by CR LF, from the first line up to the first line exactly equal to
// the end marker.
std::string testo_da_righe(const std::vector<std::string>& righe);

// Replaces `file` with testo_da_righe(righe).
void scrivi_righe(const std::filesystem::path& file, const std::vector<std::string>& righe);
// The same as one file of `gruppo`, replaced when the group is confirmed.
void scrivi_righe(SostituzioneInsieme& gruppo, const std::filesystem::path& file,
                  const std::vector<std::string>& righe);
// The same for a file that the run reads back and deletes (sostituisci_file_intermedio).
void scrivi_righe_intermedie(const std::filesystem::path& file,
                             const std::vector<std::string>& righe);

}  // namespace scenario
