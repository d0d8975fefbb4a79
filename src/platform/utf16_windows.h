#pragma once
// Windows only: the programs' UTF-8 text and the system's UTF-16, both ways, for the
// wide calls (window texts, console writes, the command line, the system's messages).
// A byte that is no UTF-8, or half of a surrogate pair, becomes U+FFFD.
#include <string>
#include <string_view>

namespace scenario {

std::wstring utf16(std::string_view utf8);
std::string utf8_di(std::wstring_view utf16);

}  // namespace scenario
