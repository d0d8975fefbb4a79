#include "lsp/testo.h"

#include <algorithm>

#include "platform/cp1252.h"

namespace scenario::lsp {

namespace {

// The character at `i` of the editor's text; a byte that starts none counts as one.
CarattereUtf8 carattere_a(std::string_view t, size_t i) {
    return carattere_utf8(t.substr(i)).value_or(CarattereUtf8{static_cast<unsigned char>(t[i]), 1});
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

uint32_t unita(const CarattereUtf8& p, Codifica c) {
    if (c == Codifica::utf8) return static_cast<uint32_t>(p.byte);
    return p.punto > 0xFFFF ? 2 : 1;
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
        const CarattereUtf8 p = carattere_a(e, i);
        byte += t.cp1252 ? 1 : p.byte;
        colonna += unita(p, c);
        i += p.byte;
    }
    fine(byte, colonna);
}

}  // namespace

bool salvato_in_cp1252(const std::optional<std::string>& su_disco) {
    return su_disco && !utf8_valido(*su_disco);
}

Testo prepara(std::string editor, bool cp1252) {
    Testo t;
    t.editor = std::move(editor);
    t.cp1252 = cp1252;
    t.inizi_editor = inizi(t.editor);
    std::vector<size_t> posti;  // where each "?" stands in the bytes
    std::vector<uint32_t> punti;
    t.byte =
        !cp1252 ? t.editor : a_cp1252_con_segnaposto(t.editor, [&](const CarattereMancante& c) {
            posti.push_back(c.nei_byte);
            punti.push_back(c.punto);
        });
    t.inizi_byte = inizi(t.byte);
    for (size_t k = 0; k < posti.size(); ++k) {
        const size_t linea = static_cast<size_t>(std::upper_bound(t.inizi_byte.begin(),
                                                                  t.inizi_byte.end(), posti[k]) -
                                                 t.inizi_byte.begin()) -
                             1;
        t.mancanti.push_back({static_cast<int32_t>(linea + 1),
                              static_cast<int32_t>(posti[k] - t.inizi_byte[linea]) + 1, punti[k]});
    }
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
