#pragma once
// Windows-1252, the single-byte code page of every text the simulator sees.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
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

// A UTF-8 character: its code point and how many bytes it takes.
struct CarattereUtf8 {
    uint32_t punto = 0;
    size_t byte = 0;
};

// The UTF-8 character at the start of `s`, when it is one: no overlong form, no
// surrogate, nothing past U+10FFFF.
std::optional<CarattereUtf8> carattere_utf8(std::string_view s);

// Whether the whole of `s` is UTF-8 by that rule.
bool utf8_valido(std::string_view s);

// Where to cut `s` at or before byte `n` (n < s.size()) so as not to split a UTF-8
// character: the continuation bytes go with the cut.
size_t taglio_utf8(std::string_view s, size_t n);

// A character of a UTF-8 text that Windows-1252 lacks: where it starts in the text and
// where its "?" stands in the converted bytes, its code point and its UTF-8 bytes.
struct CarattereMancante {
    size_t nel_testo = 0;
    size_t nei_byte = 0;
    uint32_t punto = 0;
    std::string_view utf8;
};

// UTF-8 to Windows-1252 as an editor saves it: a character the code page lacks becomes
// "?", and `mancante` is told of it. A byte that starts no UTF-8 character is kept as it
// is.
std::string a_cp1252_con_segnaposto(std::string_view utf8,
                                    const std::function<void(const CarattereMancante&)>& mancante);

// Lower case in Windows-1252: A..Z and the accented capitals of the code page.
std::string minuscolo_cp1252(std::string_view cp1252);

}  // namespace scenario
