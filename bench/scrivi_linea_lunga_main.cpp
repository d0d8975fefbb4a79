// Writes the two descriptions of the largest accepted line into a folder, for timing
// whole runs of scenario-compile on them.
#include <exception>
#include <iostream>
#include <string>

#include "linea_lunga.h"
#include "platform/programma.h"

namespace {

const char* const uso =
    "uso: scenario-bench-linea CARTELLA\n"
    "     scenario-bench-linea --help | --version\n"
    "Scrive in CARTELLA le due descrizioni della linea piu' lunga accettata (1000000 m),\n"
    "per cronometrare scenario-compile, e stampa i loro nomi.\n"
    "Stato di uscita: 0 scritte, 1 un file non si scrive, 64 uso errato.\n";

}  // namespace

int main(int argc, char** argv) {
    const scenario::Programma programma{"scenario-bench-linea", uso, {}, 1};
    return scenario::esegui_main(
        programma, argc, argv, [&programma](const scenario::RigaComando& riga) {
            if (riga.operandi.size() != 1)
                return scenario::rispondi(scenario::uso_errato(programma, "serve una CARTELLA"));
            try {
                const auto f = scenario::banco::scrivi_linea_lunga(riga.operandi[0]);
                std::cout << f.linea.string() << '\n' << f.treno.string() << '\n';
            } catch (const std::exception& e) {
                std::cerr << e.what() << '\n';
                return 1;
            }
            return 0;
        });
}
