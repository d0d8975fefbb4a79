#pragma once
// The page's first picture, drawn by scenario-plot as the page's script draws it, so that
// the browser shows it on opening without running the script: the script takes over later
// and redraws the same view into the same text.
#include <optional>
#include <string>

namespace scenario::strumenti {

struct PrimoDisegno {
    std::string titolo;
    std::string svg;  // the SVG's content
    std::string viewbox;
    std::string finestra;     // "km 0 – 12.5"
    std::string sottotitolo;  // the counts of what the view shows
    double larghezza = 0;
};

// The width in px at which the first picture is drawn: the script's own where the page
// has not been laid out.
inline constexpr double larghezza_primo_disegno = 1200;

// The picture of the page's data `dati` (the page's JSON) at the page's opening view and
// `larghezza`; nothing where a label holds a character whose advance the program does not
// know (then the page's script draws the first picture itself).
std::optional<PrimoDisegno> primo_disegno(const std::string& dati, double larghezza);

}  // namespace scenario::strumenti
