#pragma once
// The advances of the page's font, with which scenario-plot places the labels of the
// page's first picture where the page's script would place them.
#include <vector>

namespace scenario::strumenti {

struct Avanzamento {
    unsigned codice;   // a UTF-16 code unit
    double larghezza;  // at 100 px
};
extern const std::vector<Avanzamento> avanzamenti_normale;    // sorted by code
extern const std::vector<Avanzamento> avanzamenti_grassetto;  // sorted by code

}  // namespace scenario::strumenti
