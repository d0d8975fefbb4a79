#pragma once
// The regions of the entry table: stations from 1 upwards, sign texts from 80 downwards.
#include "model/voce.h"

namespace scenario {

// An entry that holds a text and nothing else, as a sign entry does.
bool solo_testo(const Voce& v);

// The lowest entry of the sign region: the signs fill 80, 79, ... without a gap and
// hold only their text, so the region ends below the last such entry. 81 without signs.
int primo_della_zona_cartelli(const Voci& voci);

// Stations are the non-empty entries from 1 up to the sign region.
bool voce_vuota(const Voce& v);

}  // namespace scenario
