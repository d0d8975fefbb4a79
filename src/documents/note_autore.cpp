/*
 * Turns an author's notes into bytes with CR LF line ends, choosing the way once for the whole
 * text. If it is not valid UTF-8 throughout, its bytes pass unchanged and only the line ends are
 * made uniform. Otherwise it is converted to Windows-1252 character by character, and what has no
 * place there becomes '?' and is reported with its line and column. Both ways share per_righe.
 */
#include "documents/note_autore.h"

#include <optional>

#include "platform/cp1252.h"

namespace scenario {

namespace {

struct Carattere {
    uint32_t codice = 0;
    std::size_t byte = 0;
};

// The UTF-8 character at the start of `s`, when it is one: no overlong form, no
// surrogate, nothing past U+10FFFF.
std::optional<Carattere> carattere_utf8(std::string_view s) {
    const auto b = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    // This reads the first byte unchecked, so `s` must not be empty; both callers stop at the end
    // of their text.
    const unsigned char c = b(0);
    if (c < 0x80) return Carattere{c, 1};
    std::size_t n = 0;
    uint32_t cp = 0, minimo = 0;
    if ((c & 0xE0) == 0xC0) {
        // `minimo` is the lowest code that needs this many bytes: C0 80 decodes to 0, below 0x80,
        // and is refused as overlong.
        n = 2, cp = c & 0x1Fu, minimo = 0x80;
    } else if ((c & 0xF0) == 0xE0) {
        n = 3, cp = c & 0x0Fu, minimo = 0x800;
    } else if ((c & 0xF8) == 0xF0) {
        n = 4, cp = c & 0x07u, minimo = 0x10000;
    } else {
        return std::nullopt;
    }
    if (s.size() < n) return std::nullopt;
    for (std::size_t i = 1; i < n; ++i) {
        if ((b(i) & 0xC0) != 0x80) return std::nullopt;
        cp = (cp << 6) | (b(i) & 0x3Fu);
    }
    if (cp < minimo || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return std::nullopt;
    return Carattere{cp, n};
}

bool utf8_valido(std::string_view s) {
    for (std::size_t i = 0; i < s.size();) {
        const auto c = carattere_utf8(s.substr(i));
        if (!c) return false;
        i += c->byte;
    }
    return true;
}

// Cuts the notes into lines and hands each on, with its number, for conversion.
template <class Converti>
std::string per_righe(std::string_view testo, Converti converti) {
    std::string out;
    int32_t numero = 1;
    std::size_t i = 0;
    while (i < testo.size()) {
        std::size_t f = testo.find_first_of("\r\n", i);
        if (f == std::string_view::npos) f = testo.size();
        out += converti(testo.substr(i, f - i), numero);
        out += "\r\n";
        ++numero;
        if (f == testo.size()) break;
        i = f + 1;
        // CR LF counts as one break, a lone CR or LF as one too. A break at the very end starts no
        // further line, so "a" and "a\n" give the same output.
        if (testo[f] == '\r' && i < testo.size() && testo[i] == '\n') ++i;
    }
    return out;
}

}  // namespace

NoteConvertite converti_note(std::string_view byte) {
    NoteConvertite n;
    std::string_view testo = byte;
    constexpr std::string_view bom = "\xEF\xBB\xBF";
    n.utf8 = utf8_valido(testo);
    if (!n.utf8) {
        n.byte = per_righe(testo, [](std::string_view riga, int32_t) { return std::string(riga); });
        return n;
    }
    if (testo.starts_with(bom)) testo.remove_prefix(bom.size());
    const std::size_t salto = byte.size() - testo.size();  // the mark shifts line 1's columns
    n.byte = per_righe(testo, [&](std::string_view riga, int32_t numero) {
        std::string out;
        for (std::size_t i = 0; i < riga.size();) {
            // The optional always holds a value here: the whole text passed utf8_valido, and a cut
            // at CR or LF cannot split a longer character.
            const Carattere c = *carattere_utf8(riga.substr(i));
            const std::string_view u = riga.substr(i, c.byte);
            if (c.byte == 1) {
                out += u;
            } else {
                try {
                    out += a_cp1252(u);
                } catch (const ErroreCodifica&) {
                    const std::size_t colonna = i + 1 + (numero == 1 ? salto : 0);
                    n.non_scrivibili.push_back(
                        {numero, static_cast<int32_t>(colonna), c.codice, std::string(u)});
                    out += '?';
                }
            }
            i += c.byte;
        }
        return out;
    });
    return n;
}

}  // namespace scenario
