/*
 * Turns an author's notes into Windows-1252 lines ending in CR LF and reports each character the
 * code page lacks. Text that is not valid UTF-8 keeps its line bytes unchanged and reports
 * nothing; otherwise a leading byte order mark is dropped and each line is converted with
 * placeholders.
 */
#include "documents/note_autore.h"

#include "platform/cp1252.h"

namespace scenario {

namespace {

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
        // The last line had no break of its own, so there is no byte at f to look at below.
        if (f == testo.size()) break;
        i = f + 1;
        // CR LF counts as one break, so "a\r\nb" gives two lines, not three.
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
        return a_cp1252_con_segnaposto(riga, [&](const CarattereMancante& c) {
            const std::size_t colonna = c.nel_testo + 1 + (numero == 1 ? salto : 0);
            n.non_scrivibili.push_back(
                {numero, static_cast<int32_t>(colonna), c.punto, std::string(c.utf8)});
        });
    });
    return n;
}

}  // namespace scenario
