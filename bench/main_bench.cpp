// scenario-bench: the benchmarks, with --help and --version answered before any of
// them runs; every other argument goes to the benchmark library.
#include <benchmark/benchmark.h>

#include <iostream>
#include <string>

#include "platform/stati_uscita.h"
#include "platform/versione.h"

namespace {

const char* const uso =
    "uso: scenario-bench [--help | --version | opzioni --benchmark_...]\n"
    "Cronometra la compilazione di una linea di 1000000 m: la compilazione in\n"
    "memoria, la codifica, la scrittura dei tre file e il passo intero; e il controllo\n"
    "delle descrizioni di quella linea e di quelle incorporate; la compilazione e il\n"
    "controllo delle descrizioni al limite dei byte che costano di piu' al controllo;\n"
    "la risposta di scenario-lsp a una modifica, sulle descrizioni incorporate e su\n"
    "quella linea.\n"
    "Le opzioni --benchmark_... sono quelle della libreria Google Benchmark\n"
    "(per esempio --benchmark_filter=REGEX, --benchmark_format=json).\n";

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--help" || a == "-h") {
            std::cout << uso;
            return 0;
        }
        if (a == "--version") {
            std::cout << scenario::riga_versione("scenario-bench");
            return 0;
        }
    }
    benchmark::Initialize(&argc, argv);
    // What the library did not take, said as every program says it.
    if (argc > 1) {
        std::cerr << "scenario-bench: opzione sconosciuta " << argv[1] << "\n" << uso;
        return scenario::uscita_uso;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
