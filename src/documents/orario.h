#pragma once
// Rows of the train card's timetable.
#include <string>

namespace scenario {

// One service point of the timetable; an empty text leaves its cell blank.
struct RigaOrario {
    const char* vel_limite;   // "Vel. Lim."
    const char* vel_marcia;   // "Vel. Marc."
    const char* progressiva;  // "Progr Km", as "49+350"
    const char* localita;
    const char* ora_arrivo;    // the only time, or the first of two
    const char* ora_partenza;  // empty when the train does not stop for a while
};

// The 83-character timetable line of `r`: " |" then seven cells of widths
// 5, 5, 10, 5, 28, 16, 5, each closed by "|". Throws std::length_error when a value
// does not fit its cell, since the columns must stay aligned.
std::string riga_orario(const RigaOrario& r);

}  // namespace scenario
