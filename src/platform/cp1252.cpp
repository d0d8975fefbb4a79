/*
 * Decodes UTF-8 by hand, refusing malformed forms, and builds the whole-text check on that
 * decoder. The placeholder conversion walks the text with it too, passing multi-byte characters
 * singly to a_cp1252 and taking ErroreCodifica as "not in the code page". Lower-casing works
 * directly on Windows-1252 bytes.
 */
#include "platform/cp1252.h"

namespace scenario {

std::optional<CarattereUtf8> carattere_utf8(std::string_view s) {
    if (s.empty()) return std::nullopt;
    const auto b = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char c = b(0);
    if (c < 0x80) return CarattereUtf8{c, 1};
    size_t n = 0;
    uint32_t punto = 0, minimo = 0;
    if ((c & 0xE0) == 0xC0)
        n = 2, punto = c & 0x1Fu, minimo = 0x80;
    else if ((c & 0xF0) == 0xE0)
        n = 3, punto = c & 0x0Fu, minimo = 0x800;
    else if ((c & 0xF8) == 0xF0)
        n = 4, punto = c & 0x07u, minimo = 0x10000;
    else
        return std::nullopt;
    if (s.size() < n) return std::nullopt;
    for (size_t i = 1; i < n; ++i) {
        if ((b(i) & 0xC0) != 0x80) return std::nullopt;
        punto = (punto << 6) | (b(i) & 0x3Fu);
    }
    // minimo catches overlong forms: C0 80 decodes to 0, below the 0x80 two bytes must reach.
    if (punto < minimo || punto > 0x10FFFF || (punto >= 0xD800 && punto <= 0xDFFF))
        return std::nullopt;
    return CarattereUtf8{punto, n};
}

bool utf8_valido(std::string_view s) {
    for (size_t i = 0; i < s.size();) {
        const auto c = carattere_utf8(s.substr(i));
        if (!c) return false;
        i += c->byte;
    }
    return true;
}

size_t taglio_utf8(std::string_view s, size_t n) {
    while (n > 0 && (static_cast<unsigned char>(s[n]) & 0xC0) == 0x80) --n;
    return n;
}

std::string a_cp1252_con_segnaposto(std::string_view utf8,
                                    const std::function<void(const CarattereMancante&)>& mancante) {
    std::string out;
    out.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size();) {
        const auto c = carattere_utf8(utf8.substr(i));
        // ASCII is the same in both encodings; an undecodable byte advances by one, so decoding
        // can resume after it.
        if (!c || c->byte == 1) {
            out += utf8[i++];
            continue;
        }
        const std::string_view u = utf8.substr(i, c->byte);
        try {
            out += a_cp1252(u);
        } catch (const ErroreCodifica&) {
            // Called before the "?" is appended, so out.size() is its index; u views the caller's
            // text.
            mancante({i, out.size(), c->punto, u});
            out += '?';
        }
        i += c->byte;
    }
    return out;
}

std::string minuscolo_cp1252(std::string_view cp1252) {
    std::string r(cp1252);
    for (char& ch : r) {
        auto c = static_cast<unsigned char>(ch);
        // 0xD7 is the multiplication sign, with no lower case.
        if ((c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7))
            c = static_cast<unsigned char>(c + 0x20);
        else if (c == 0x8A || c == 0x8C || c == 0x8E)
            c = static_cast<unsigned char>(c + 0x10);
        else if (c == 0x9F)
            c = 0xFF;
        ch = static_cast<char>(c);
    }
    return r;
}

}  // namespace scenario
