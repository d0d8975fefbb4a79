#pragma once
#include <string>
#include <string_view>

namespace scenario {

// SHA-256 of `dati` as 64 lower-case hex digits; tests and tools compare files by it.
std::string sha256_hex(std::string_view dati);

}  // namespace scenario
