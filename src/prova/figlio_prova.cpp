// The child the tests of prova/processo.h run: it shows what it was handed, its
// arguments, its folder and its display, or waits to be killed.
//   figlio_prova argomenti ARG...  each argument on a line of its own; "errore" on
//                                  standard error; exit status 3
//   figlio_prova cartella          its working folder
//   figlio_prova display           DISPLAY, or "(nessuno)"
//   figlio_prova attendi           two minutes of sleep
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/argomenti.h"
#include "platform/percorso.h"
#include "platform/standard.h"

namespace {

using scenario::Standard;

void scrivi(Standard s, const std::string& t) {
    (void)scenario::scrivi_standard(s, t.data(), t.size());
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> a = scenario::argomenti_utf8(argc, argv);
    const std::string modo = a.empty() ? "" : a[0];
    if (modo == "argomenti") {
        for (size_t i = 1; i < a.size(); ++i) scrivi(Standard::uscita, a[i] + "\n");
        scrivi(Standard::errore, "errore\n");
        return 3;
    }
    if (modo == "cartella") {
        scrivi(Standard::uscita, scenario::utf8_del_percorso(std::filesystem::current_path()));
        return 0;
    }
    if (modo == "display") {
        const char* d = std::getenv("DISPLAY");
        scrivi(Standard::uscita, d ? d : "(nessuno)");
        return 0;
    }
    if (modo == "attendi") {
        std::this_thread::sleep_for(std::chrono::minutes(2));
        return 0;
    }
    scrivi(Standard::errore, "uso: figlio_prova argomenti|cartella|display|attendi\n");
    return 64;
}
