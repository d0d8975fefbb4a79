// scenario-plot [--out FILE.svg] LINE_linea.dat LINE_TRAIN.dat LINE_TRAIN.sim
#include <iostream>

#include "tools/plot.h"

int main(int argc, char** argv) {
    return scenario::strumenti::esegui_plot({argv + 1, argv + argc}, std::cout, std::cerr);
}
