#pragma once
// Building the plan of the line, in IEEE double and in exactly this order of
// operations. k is the profile cursor, the next point to compute. The points are drawn
// as runs of the plan (tracciato_profilo.h), each run computed when the table or its
// file is made.
#include <cstdint>

#include "model/tracciato_profilo.h"

namespace scenario {

inline constexpr int32_t limite_cursore_profilo = 1000000;

// Points 0 and 1: (0, 0) and (0, 1), as 16-bit integers.
void profilo_avvia(TracciatoProfilo& p);

// A curve beginning at `inizio` for `lunghezza` metres with turn c per metre: straight
// points while k <= inizio, curved points while k <= inizio + lunghezza. Returns false
// as soon as k exceeds limite_cursore_profilo after a point. A point beyond L throws
// GuastoLettura, the points before it drawn.
bool profilo_estendi(TracciatoProfilo& p, int32_t& k, int32_t inizio, int32_t lunghezza, double c);

// The straight tail: points while k <= L - 2.
void profilo_completa(TracciatoProfilo& p, int32_t& k);

}  // namespace scenario
