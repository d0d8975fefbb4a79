#include "lsp/testo.h"

#include <algorithm>

#include "platform/cp1252.h"

namespace scenario::lsp {

namespace {

struct Punto {
    uint32_t valore = 0;
    size_t lunghezza = 1;  // its bytes in UTF-8; a byte that starts no sequence is one
    bool valido = false;
};

Punto punto_a(std::string_view t, size_t i) {
    const auto b = static_cast<unsigned char>(t[i]);
    if (b < 0x80) return {b, 1, true};
    size_t n = 0;
    uint32_t v = 0;
    if ((b & 0xE0) == 0xC0)
        n = 2, v = b & 0x1F;
    else if ((b & 0xF0) == 0xE0)
        n = 3, v = b & 0x0F;
    else if ((b & 0xF8) == 0xF0)
        n = 4, v = b & 0x07;
    else
        return {b, 1, false};
    if (i + n > t.size()) return {b, 1, false};
    for (size_t k = 1; k < n; ++k) {
        const auto c = static_cast<unsigned char>(t[i + k]);
        if ((c & 0xC0) != 0x80) return {b, 1, false};
        v = (v << 6) | (c & 0x3F);
    }
    // Overlong forms, surrogates and values past Unicode are no UTF-8.
    constexpr uint32_t minimo[] = {0, 0, 0x80, 0x800, 0x10000};
    if (v < minimo[n] || v > 0x10FFFF || (v >= 0xD800 && v <= 0xDFFF)) return {b, 1, false};
    return {v, n, true};
}

// The starts of the lines, a line ending at CR LF, a lone CR or a lone LF, as the
// reader counts them.
std::vector<size_t> inizi(std::string_view t) {
    std::vector<size_t> r{0};
    for (size_t i = 0; i < t.size(); ++i) {
        if (t[i] == '\r' && i + 1 < t.size() && t[i + 1] == '\n') ++i;
        if (t[i] == '\r' || t[i] == '\n') r.push_back(i + 1);
    }
    return r;
}

std::string_view riga_di(std::string_view t, const std::vector<size_t>& inizi, size_t linea) {
    if (linea >= inizi.size()) return {};
    size_t fine = linea + 1 < inizi.size() ? inizi[linea + 1] : t.size();
    while (fine > inizi[linea] && (t[fine - 1] == '\n' || t[fine - 1] == '\r')) --fine;
    return t.substr(inizi[linea], fine - inizi[linea]);
}

uint32_t unita(const Punto& p, Codifica c) {
    if (c == Codifica::utf8) return static_cast<uint32_t>(p.lunghezza);
    return p.valido && p.valore > 0xFFFF ? 2 : 1;
}

// A line of the editor walked a character at a time, with where each stands in the
// compile's bytes and in the editor's columns.
template <typename Fine>
void percorri(const Testo& t, size_t linea, Codifica c, Fine fine) {
    const std::string_view e = riga_di(t.editor, t.inizi_editor, linea);
    size_t byte = 0;
    uint32_t colonna = 0;
    for (size_t i = 0; i < e.size();) {
        if (fine(byte, colonna)) return;
        const Punto p = punto_a(e, i);
        byte += t.cp1252 ? 1 : p.lunghezza;
        colonna += unita(p, c);
        i += p.lunghezza;
    }
    fine(byte, colonna);
}

}  // namespace

bool utf8_valido(std::string_view t) {
    for (size_t i = 0; i < t.size();) {
        const Punto p = punto_a(t, i);
        if (!p.valido) return false;
        i += p.lunghezza;
    }
    return true;
}

bool salvato_in_cp1252(const std::optional<std::string>& su_disco) {
    return su_disco && !utf8_valido(*su_disco);
}

Testo prepara(std::string editor, bool cp1252) {
    Testo t;
    t.editor = std::move(editor);
    t.cp1252 = cp1252;
    t.inizi_editor = inizi(t.editor);
    if (!cp1252) {
        t.byte = t.editor;
    } else {
        t.byte.reserve(t.editor.size());
        int32_t linea = 1;
        size_t inizio_riga = 0;
        for (size_t i = 0; i < t.editor.size();) {
            const Punto p = punto_a(t.editor, i);
            if (p.lunghezza == 1) {
                t.byte.push_back(t.editor[i]);
                const char c = t.editor[i];
                if (c == '\n' ||
                    (c == '\r' && (i + 1 >= t.editor.size() || t.editor[i + 1] != '\n')))
                    ++linea, inizio_riga = t.byte.size();
            } else {
                try {
                    t.byte += a_cp1252(std::string_view(t.editor).substr(i, p.lunghezza));
                } catch (const ErroreCodifica&) {
                    t.mancanti.push_back(
                        {linea, static_cast<int32_t>(t.byte.size() - inizio_riga) + 1, p.valore});
                    t.byte.push_back('?');
                }
            }
            i += p.lunghezza;
        }
    }
    t.inizi_byte = inizi(t.byte);
    return t;
}

std::string_view riga_byte(const Testo& t, size_t linea) {
    return riga_di(t.byte, t.inizi_byte, linea);
}

size_t righe(const Testo& t) {
    return t.inizi_byte.size();
}

uint32_t colonna_editor(const Testo& t, size_t linea, size_t byte, Codifica c) {
    uint32_t r = 0;
    percorri(t, linea, c, [&](size_t b, uint32_t colonna) {
        r = colonna;
        return b >= byte;
    });
    return r;
}

size_t byte_della_colonna(const Testo& t, size_t linea, uint32_t colonna, Codifica c) {
    size_t r = 0;
    percorri(t, linea, c, [&](size_t b, uint32_t k) {
        r = b;
        return k >= colonna;
    });
    return r;
}

std::string per_editore(const Testo& t, std::string_view byte) {
    return t.cp1252 ? da_cp1252(byte) : std::string(byte);
}

}  // namespace scenario::lsp
