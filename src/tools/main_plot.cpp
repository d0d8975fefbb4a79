// scenario-plot [--out FILE.svg] LINE_linea.dat LINE_TRAIN.dat LINE_TRAIN.sim
#include <iostream>

#include "platform/uscita_standard.h"
#include "tools/plot.h"

// Hands the arguments after the program name to esegui_plot inside con_uscita_controllata, whose
// result is the exit status.
int main(int argc, char** argv) {
    return scenario::con_uscita_controllata("scenario-plot", [&] {
        return scenario::strumenti::esegui_plot({argv + 1, argv + argc}, std::cout, std::cerr);
    });
}
