#pragma once
// scenario-plot: the SVG picture of a compiled scenario.
#include <ostream>
#include <string>
#include <vector>

namespace scenario::strumenti {

extern const char* const uso_plot;

// The whole program; `argomenti` excludes the program name. Exit status as scenario-dump.
int esegui_plot(const std::vector<std::string>& argomenti, std::ostream& out, std::ostream& err);

}  // namespace scenario::strumenti
