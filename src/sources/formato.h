#pragma once
// Small text helpers for the records of the description files.
#include <cstdint>
#include <string>

namespace scenario {

// `v` in decimal, padded with blanks on the left to `larghezza` characters; a number
// wider than that is written whole.
std::string allinea(int32_t v, int larghezza);

// `spazi` blanks, then `v` in decimal: a value as it follows its comma.
std::string dopo_spazi(int32_t v, int spazi);

}  // namespace scenario
