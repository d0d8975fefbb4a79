#pragma once
// Windows-1252, the single-byte code page of every text the simulator sees.
#include <stdexcept>
#include <string>
#include <string_view>

namespace scenario {

class ErroreCodifica : public std::runtime_error {
public:
    explicit ErroreCodifica(const std::string& cosa) : std::runtime_error(cosa) {}
};

// UTF-8 to Windows-1252, one byte per character. A character the code page cannot
// hold, or bytes that are not UTF-8, throw ErroreCodifica.
std::string a_cp1252(std::string_view utf8);

// Windows-1252 to UTF-8. The five unassigned bytes (0x81, 0x8D, 0x8F, 0x90, 0x9D)
// become U+FFFD.
std::string da_cp1252(std::string_view cp1252);

// Lower case in Windows-1252: A..Z and the accented capitals of the code page.
std::string minuscolo_cp1252(std::string_view cp1252);

}  // namespace scenario
