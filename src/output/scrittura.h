#pragma once
// The three binary files, little-endian, each the image of one table.
#include <filesystem>
#include <string>
#include <vector>

#include "model/cella.h"
#include "model/profilo.h"
#include "model/tracciato_profilo.h"
#include "model/voce.h"
#include "platform/file.h"

namespace scenario {

std::string codifica_profilo(const Profilo& p);
// The bytes of the table the plan makes, computed from its runs without the table.
std::string codifica_profilo(const TracciatoProfilo& t);
std::string codifica_voci(const Voci& v);
std::string codifica_percorso(const std::vector<Cella>& percorso);

// The same bytes handed on in pieces of at most 1 MiB, in order, as the files get them.
void codifica_profilo(const Profilo& p, const ScriviPezzo& consegna);
void codifica_profilo(const TracciatoProfilo& t, const ScriviPezzo& consegna);
void codifica_voci(const Voci& v, const ScriviPezzo& consegna);
void codifica_percorso(const std::vector<Cella>& percorso, const ScriviPezzo& consegna);

void scrivi_file_profilo(const std::filesystem::path& file, const Profilo& p);
void scrivi_file_voci(const std::filesystem::path& file, const Voci& v);
void scrivi_file_percorso(const std::filesystem::path& file, const std::vector<Cella>& percorso);

// The same as files of `gruppo`: written now, replaced when the group is confirmed.
void scrivi_file_profilo(SostituzioneInsieme& gruppo, const std::filesystem::path& file,
                         const Profilo& p);
void scrivi_file_profilo(SostituzioneInsieme& gruppo, const std::filesystem::path& file,
                         const TracciatoProfilo& t);
void scrivi_file_voci(SostituzioneInsieme& gruppo, const std::filesystem::path& file,
                      const Voci& v);
void scrivi_file_percorso(SostituzioneInsieme& gruppo, const std::filesystem::path& file,
                          const std::vector<Cella>& percorso);

}  // namespace scenario
