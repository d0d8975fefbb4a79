#pragma once
// scenario-plot: the SVG picture of a compiled scenario.
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "platform/programma.h"
#include "plot/grafico.h"

namespace scenario::strumenti {

extern const char* const uso_plot;
extern const Programma programma_plot;

// The picture of three files as the program draws it, before it is written: status 0
// and the SVG (or, with `html`, the interactive page, opening on the stretch); 1 with
// the messages on `err` (a file that does not read or decode, or files of different
// scenarios); 64 for a stretch beyond the end of the line.
struct GraficoDeiFile {
    int stato = 0;
    std::string svg;
};
GraficoDeiFile grafico_dei_file(const std::filesystem::path& profilo,
                                const std::filesystem::path& celle,
                                const std::filesystem::path& voci, const TrattoDaDisegnare& tratto,
                                std::ostream& err, bool html = false);

// The program's body on its parsed command line.
int esegui_plot(const RigaComando& riga, std::ostream& out, std::ostream& err);

// The whole program, the skeleton's own answers included; `argomenti` excludes the
// program name. Exit status as scenario-dump.
int esegui_plot(const std::vector<std::string>& argomenti, std::ostream& out, std::ostream& err);

}  // namespace scenario::strumenti
