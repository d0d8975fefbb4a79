// Writes the two descriptions of the largest accepted line into a folder, for timing
// whole runs of scenario-compile on them.
#include <exception>
#include <iostream>

#include "linea_lunga.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "uso: scenario-bench-linea CARTELLA\n";
        return 64;
    }
    try {
        const auto f = scenario::banco::scrivi_linea_lunga(argv[1]);
        std::cout << f.linea.string() << '\n' << f.treno.string() << '\n';
    } catch (const std::exception& e) {
        std::cerr << e.what() << '\n';
        return 1;
    }
    return 0;
}
