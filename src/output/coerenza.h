#pragma once
// Whether a profile, a track-cell file and an entry table come from one compile: the
// route length of the entry table fixes the number of cells and the profile's L, and
// the station and sign cells name entries that the table holds. The plan itself is not
// compared with the cells: it comes from the curves and the length alone, and nothing in
// the cells or the table comes from the curves, so a profile of earlier curves of the same
// length fits them as well as its own (the files carry no stamp, and a compile without the
// profile keeps the one in the folder on purpose).
#include <optional>
#include <string>
#include <vector>

#include "model/cella.h"
#include "model/voce.h"

namespace scenario {

struct FileDelloScenario {
    std::string profilo, percorso, voci;  // the names, for the messages
};

// One message per disagreement, naming the two files and the figures that differ;
// empty when the files fit together. L_profilo is -1 for an unsized profile.
std::vector<std::string> disaccordi(const FileDelloScenario& nomi, int32_t L_profilo,
                                    const std::vector<Cella>& celle, const Voci& voci);

// The files of one scenario that a tool was given: any of the three may be missing, and
// only the pairs that are there are compared.
struct PartiDelloScenario {
    std::optional<int32_t> L_profilo;  // -1 for an unsized profile
    const std::vector<Cella>* celle = nullptr;
    const Voci* voci = nullptr;
};
std::vector<std::string> disaccordi(const FileDelloScenario& nomi, const PartiDelloScenario& parti);

// numero_celle for a route length: round((lunghezza + 7000) / 50), half to even.
int64_t numero_celle_per(int64_t lunghezza_percorso);

}  // namespace scenario
