#pragma once
// The author's own scenario notes: a text file beside the train description, in UTF-8
// or Windows-1252 with any line ends, written for the simulator in Windows-1252 with
// CR LF after every line.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace scenario {

// A character of UTF-8 notes that Windows-1252 has no byte for.
struct CarattereNonScrivibile {
    int32_t linea = 0;    // 1-based
    int32_t colonna = 0;  // 1-based byte column of the notes as read
    uint32_t codice = 0;  // its Unicode code point
    std::string utf8;     // the character itself
};

struct NoteConvertite {
    std::string byte;   // Windows-1252, CR LF after every line
    bool utf8 = false;  // read as UTF-8 (a byte-order mark is dropped); otherwise as Windows-1252
    // Each written as "?", which the run reports with its line: never in silence.
    std::vector<CarattereNonScrivibile> non_scrivibili;
};

// Notes that are valid UTF-8 are read as UTF-8, any others as Windows-1252 byte for byte.
// Lines end at CR LF, LF or a lone CR; the last line gets its CR LF too, and empty notes
// stay empty.
NoteConvertite converti_note(std::string_view byte);

}  // namespace scenario
