#pragma once
// What the fields of one track cell mean: the kind's name, its parameters decoded
// through the model's own cell encodings, and the approach marker in par6.
#include <cstdint>
#include <optional>

#include "dump/nodo.h"
#include "model/cella.h"
#include "model/codifica_cella.h"
#include "model/voce.h"

namespace scenario::strumenti {

// "tipo_segnale" and so on; nullptr for a kind that no writer produces.
const char* nome_tipo(uint8_t tipo);

// A cell shows nothing when its kind, par1..par6 are all 0 (the stretch attributes
// are shown as runs, not per cell).
bool cella_vuota(const Cella& c);

// The object the dump lists for a non-empty cell: cella, metri, tipo, the kind's
// decoded parameters, any other non-zero parameter by its raw name, and the marker.
// With the entry table the station and sign entries also give their names.
Nodo descrivi_cella(const Cella& c, int32_t indice, const Voci* voci);

}  // namespace scenario::strumenti
