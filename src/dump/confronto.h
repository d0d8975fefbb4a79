#pragma once
// scenario-dump --diff A B: what changed between two compiled files of the same kind.
#include "dump/nodo.h"
#include "model/cella.h"
#include "model/profilo.h"
#include "model/voce.h"

#include <vector>

namespace scenario::strumenti {

// Each returns an object whose fields say what differs, and no field when nothing does:
// values by their bytes (a signed zero differs from the other), texts by their bytes,
// shown with the bytes that have no character escaped as \xNN.
// Track cells: every cell that differs, with its position and its decoded fields before
// and after (the stretch attributes included); cells that only one file has count too.
Nodo confronta_celle(const std::vector<Cella>& prima, const std::vector<Cella>& dopo);
// Entry table: every entry that differs, with the fields that differ.
Nodo confronta_voci(const Voci& prima, const Voci& dopo);
// Profile: L when it differs, the first point whose elements differ and the largest
// distance between the two plans over the metres both can draw.
Nodo confronta_profili(const Profilo& prima, const Profilo& dopo);

}  // namespace scenario::strumenti
