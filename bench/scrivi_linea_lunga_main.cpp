// Writes the two descriptions of the largest accepted line, or of the same line cut
// shorter, into a folder, for timing whole runs of scenario-compile on them.
#include <exception>
#include <iostream>
#include <cstdint>
#include <string>

#include "app/versione.h"
#include "linea_lunga.h"

namespace {

const char* const uso =
    "uso: scenario-bench-linea CARTELLA [METRI]\n"
    "     scenario-bench-linea --help | --version\n"
    "Scrive in CARTELLA le due descrizioni della linea piu' lunga accettata (1000000 m),\n"
    "o della stessa linea lunga METRI (da 50000 a 1000000, per esempio 250000),\n"
    "per cronometrare scenario-compile, e stampa i loro nomi.\n"
    "Stato di uscita: 0 scritte, 1 un file non si scrive, 64 uso errato.\n";

// METRI as given, or 0 when it is not a whole number in the generator's range.
int32_t metri(const std::string& testo) {
    if (testo.empty() || testo.size() > 7 || testo.find_first_not_of("0123456789") != std::string::npos)
        return 0;
    const long m = std::stol(testo);
    return m >= scenario::banco::lunghezza_linea_minima && m <= scenario::banco::lunghezza_linea_lunga
               ? static_cast<int32_t>(m)
               : 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string a = argc >= 2 ? argv[1] : "";
    if (a == "--help" || a == "-h") {
        std::cout << uso;
        return 0;
    }
    if (a == "--version") {
        std::cout << scenario::riga_versione("scenario-bench-linea");
        return 0;
    }
    if (argc < 2 || argc > 3 || (a.size() > 1 && a[0] == '-')) {
        std::cerr << "scenario-bench-linea: serve una CARTELLA\n" << uso;
        return 64;
    }
    const int32_t lunghezza = argc == 3 ? metri(argv[2]) : scenario::banco::lunghezza_linea_lunga;
    if (lunghezza == 0) {
        std::cerr << "scenario-bench-linea: METRI \"" << argv[2]
                  << "\" non valido: serve un numero intero da 50000 a 1000000\n"
                  << uso;
        return 64;
    }
    try {
        const auto f = scenario::banco::scrivi_linea_lunga(argv[1], lunghezza);
        std::cout << f.linea.string() << '\n' << f.treno.string() << '\n';
    } catch (const std::exception& e) {
        std::cerr << e.what() << '\n';
        return 1;
    }
    return 0;
}
