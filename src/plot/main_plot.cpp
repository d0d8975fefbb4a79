// scenario-plot [--out FILE.svg] LINE_linea.dat LINE_TRAIN.dat LINE_TRAIN.sim
#include <iostream>

#include "plot/plot.h"

// The lambda binds the run to the standard streams; what esegui_main returns becomes the exit
// status.
int main(int argc, char** argv) {
    using namespace scenario;
    return esegui_main(strumenti::programma_plot, argc, argv, [](const RigaComando& riga) {
        return strumenti::esegui_plot(riga, std::cout, std::cerr);
    });
}
