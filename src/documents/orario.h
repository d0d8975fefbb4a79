#pragma once
// Rows of the train card's timetable.
#include <string>
#include <string_view>

namespace scenario {

// One service point of the timetable; an empty text leaves its cell blank.
struct RigaOrario {
    std::string_view vel_limite;   // "Vel. Lim."
    std::string_view vel_marcia;   // "Vel. Marc."
    std::string_view progressiva;  // "Progr Km", as "49+350"
    std::string_view localita;
    std::string_view ora_arrivo;    // the only time, or the first of two
    std::string_view ora_partenza;  // empty when the train does not stop for a while
};

// The 83-character timetable line of `r`: " |" then seven cells of widths
// 5, 5, 10, 5, 28, 16, 5, each closed by "|". Throws std::length_error when a value
// does not fit its cell, since the columns must stay aligned.
std::string riga_orario(const RigaOrario& r);

// The same for values read from an author's description: a value too long for its cell
// is cut at the cell's end, its margin kept, so the columns stay aligned all the same.
std::string riga_orario_tagliata(const RigaOrario& r);

}  // namespace scenario
