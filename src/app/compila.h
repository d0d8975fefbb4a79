#pragma once
// The compile step: read the two descriptions, complete the signal codes, stamp the
// scenario and write the binary files.
#include <cstdint>
#include <filesystem>

#include "model/lettore.h"
#include "model/stato.h"
#include "platform/interfaccia.h"

namespace scenario {

struct FileBinari {
    std::filesystem::path profilo;   // written only when con_profilo is non-zero
    std::filesystem::path voci;      // .sim
    std::filesystem::path percorso;  // .dat
};

// memorizza_percorso with the argument j. When the reader stopped before it sized the
// tables, the completion, the stamp and the binary files are skipped.
void memorizza_percorso(Stato& s, int32_t& j, const Descrizioni& d, const FileBinari& out,
                        Interfaccia& ui);

// Exit status for a run that went to its end: 0 without a status, 1 with one.
int stato_uscita(const Stato& s);

}  // namespace scenario
