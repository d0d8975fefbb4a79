#pragma once
// The five text files of a run: the two descriptions and the three documents, each
// written from its line list under the name the run state gives it.
#include <filesystem>

#include "model/stato.h"
#include "platform/file.h"

namespace scenario {

// The descriptions are read back and deleted by the same run: each is replaced whole
// and atomically, but not flushed to the disk.
void dati_linea(const Stato& s, const std::filesystem::path& cartella);
void dati_treno(const Stato& s, const std::filesystem::path& cartella);

// The documents stay: each joins `documenti`, which the run confirms once all three are
// written, so that the three are flushed together and their folder once.
void dati_note(const Stato& s, const std::filesystem::path& cartella,
               SostituzioneInsieme& documenti);
void dati_rallentamenti(const Stato& s, const std::filesystem::path& cartella,
                        SostituzioneInsieme& documenti);
void dati_scheda(const Stato& s, const std::filesystem::path& cartella,
                 SostituzioneInsieme& documenti);

}  // namespace scenario
