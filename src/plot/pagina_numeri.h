#pragma once
// Numbers written as the page's script writes them, so that the page's first picture,
// written by scenario-plot, has the very text of the script's own redraw.
#include <string>

namespace scenario::strumenti::js {

// String(v): the shortest digits that read back as v, "0" for -0.
std::string testo(double v);
// Math.round(v): the nearest whole number, halves up.
double arrotonda(double v);
// The page's km of a metre: "12.5" for 12500, whole metres exactly.
std::string km(double m);

}  // namespace scenario::strumenti::js
