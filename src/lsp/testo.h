#pragma once
// A description as the editor holds it and as the compile will read its saved file, and
// the columns between the two. The editor sends UTF-8; it saves the file in the encoding
// it opened it in. A file on the disk that is Windows-1252 (bytes that are not UTF-8) is
// saved so again: its text is converted, one byte a character, a character the code page
// lacks becoming "?" as an editor's conversion would. Any other is saved as UTF-8, whose
// bytes the compile takes one a character, as the checker then says.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace scenario::lsp {

// How the editor counts a line's columns: UTF-16 code units (the protocol's default) or
// UTF-8 bytes, when both ends agreed on it.
enum class Codifica { utf16, utf8 };

// A character of the editor's text that Windows-1252 cannot hold.
struct Mancante {
    int32_t linea = 0;    // 1-based
    int32_t colonna = 0;  // 1-based byte column in the compile's bytes
    uint32_t punto = 0;   // the Unicode code point
};

struct Testo {
    std::string editor;  // UTF-8, as the editor sent it
    bool cp1252 = false;
    std::string byte;                  // what the compile reads
    std::vector<size_t> inizi_editor;  // where each line starts in `editor`
    std::vector<size_t> inizi_byte;    // and in `byte`
    std::vector<Mancante> mancanti;
};

// False when the bytes on the disk are UTF-8 or hold no byte above 0x7F, or there is no
// file: the editor saves in UTF-8 then.
bool salvato_in_cp1252(const std::optional<std::string>& su_disco);

Testo prepara(std::string editor, bool cp1252);

// Line `linea` (0-based) without its end, in the compile's bytes; empty past the last.
std::string_view riga_byte(const Testo& t, size_t linea);
size_t righe(const Testo& t);

// The editor's column of the byte column `byte` (0-based) of line `linea` (0-based).
uint32_t colonna_editor(const Testo& t, size_t linea, size_t byte, Codifica c);
// The byte column (0-based) of the editor's column `colonna` of line `linea`, up to the
// line's end.
size_t byte_della_colonna(const Testo& t, size_t linea, uint32_t colonna, Codifica c);

// The compile's bytes shown in the editor's text: UTF-8 as it is in a UTF-8 file,
// converted from the code page in a Windows-1252 one.
std::string per_editore(const Testo& t, std::string_view byte);

}  // namespace scenario::lsp
