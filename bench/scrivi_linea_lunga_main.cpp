// Writes the two descriptions of the largest accepted line, or of the same line cut
// shorter, into a folder, for timing whole runs of scenario-compile on them.
#include <cstdint>
#include <exception>
#include <iostream>
#include <string>

#include "linea_lunga.h"
#include "platform/programma.h"

namespace {

// The bounds are spelled out here and in the METRI error below, while metri() takes them from the
// constants: a change to those must reach both texts.
const char* const uso =
    "uso: scenario-bench-linea CARTELLA [METRI]\n"
    "     scenario-bench-linea --help | --version\n"
    "Scrive in CARTELLA le due descrizioni della linea piu' lunga accettata (1000000 m),\n"
    "o della stessa linea lunga METRI (da 50000 a 1000000, per esempio 250000),\n"
    "per cronometrare scenario-compile, e stampa i loro nomi.\n"
    "Stato di uscita: 0 scritte, 1 un file non si scrive, 64 uso errato.\n";

// METRI as given, or 0 when it is not a whole number in the generator's range.
int32_t metri(const std::string& testo) {
    // Seven characters are enough for 1000000, and digits alone leave std::stol nothing to throw
    // on or overflow. Signs and spaces are refused; leading zeros pass within the seven
    // characters, so 0050000 is 50000.
    if (testo.empty() || testo.size() > 7 ||
        testo.find_first_not_of("0123456789") != std::string::npos)
        return 0;
    const long m = std::stol(testo);
    return m >= scenario::banco::lunghezza_linea_minima &&
                   m <= scenario::banco::lunghezza_linea_lunga
               ? static_cast<int32_t>(m)
               : 0;
}

}  // namespace

int main(int argc, char** argv) {
    const scenario::Programma programma{"scenario-bench-linea", uso, {}, 2};
    return scenario::esegui_main(
        programma, argc, argv, [&programma](const scenario::RigaComando& riga) {
            if (riga.operandi.empty())
                return scenario::rispondi(scenario::uso_errato(programma, "serve una CARTELLA"));
            // METRI is optional: with CARTELLA alone the longest line is written.
            const int32_t lunghezza = riga.operandi.size() == 2
                                          ? metri(riga.operandi[1])
                                          : scenario::banco::lunghezza_linea_lunga;
            // Zero can only come from metri(), since the default is 1000000, so the second operand
            // exists when the message quotes it.
            if (lunghezza == 0)
                return scenario::rispondi(scenario::uso_errato(
                    programma, "METRI \"" + riga.operandi[1] +
                                   "\" non valido: serve un numero intero da 50000 a 1000000"));
            try {
                const auto f = scenario::banco::scrivi_linea_lunga(riga.operandi[0], lunghezza);
                // The names are printed only after both files are written, and errors go to the
                // other stream, so a script can read standard output as two paths.
                std::cout << f.linea.string() << '\n' << f.treno.string() << '\n';
            } catch (const std::exception& e) {
                std::cerr << e.what() << '\n';
                return 1;
            }
            return 0;
        });
}
