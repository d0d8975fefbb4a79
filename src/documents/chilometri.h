#pragma once
// Kilometre progressives of route positions, counted from the line's progressive
// stretches (entries 81 to 83, in the order and with the adjustment the line reader
// gave them) as the driver reads them on the line's posts.
#include <cstdint>
#include <optional>
#include <string>

#include "model/voce.h"

namespace scenario {

// The progressive in metres of route position `p`: the stretch is the first of entries
// 81, 82, 83 (by decreasing start) that starts at or before `p`, an unused stretch
// (0, 0, 0) left out. A stretch whose third value is 1 counts down to its end, as
// written (the entry holds it plus 100): end - p; any other counts up from its start:
// p - start. None when no stretch holds `p`.
std::optional<int64_t> progressiva_km(const Voci& voci, int32_t p);

// "49+350": kilometres, "+", three digits of metres; a negative value gets a "-" first.
std::string testo_km(int64_t metri);

}  // namespace scenario
