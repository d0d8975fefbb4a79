// Writes the two descriptions of the largest accepted line into a folder, for timing
// whole runs of scenario-compile on them.
#include <exception>
#include <iostream>
#include <string>

#include "app/versione.h"
#include "linea_lunga.h"

namespace {

const char* const uso =
    "uso: scenario-bench-linea CARTELLA\n"
    "     scenario-bench-linea --help | --version\n"
    "Scrive in CARTELLA le due descrizioni della linea piu' lunga accettata (1000000 m),\n"
    "per cronometrare scenario-compile, e stampa i loro nomi.\n"
    "Stato di uscita: 0 scritte, 1 un file non si scrive, 64 uso errato.\n";

}  // namespace

int main(int argc, char** argv) {
    const std::string a = argc == 2 ? argv[1] : "";
    if (a == "--help" || a == "-h") {
        std::cout << uso;
        return 0;
    }
    if (a == "--version") {
        std::cout << scenario::riga_versione("scenario-bench-linea");
        return 0;
    }
    if (argc != 2 || (a.size() > 1 && a[0] == '-')) {
        std::cerr << "scenario-bench-linea: serve una CARTELLA\n" << uso;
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
