#pragma once
// The fuzz target's run of scenario-watch's round on the same pair, as the program runs it
// on every save: the descriptions written into a folder of the run's own, checked,
// compiled and written there, the page's data made from the files written. Whatever the
// bytes, the round ends, and the findings and the data it sends the pages read as JSON.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "dump/prova_strumenti.h"
#include "osserva/osserva.h"

namespace scenario::fuzz {

inline void esigi_json(const std::string& testo, const char* cosa) {
    try {
        (void)strumenti::prova::leggi_json(testo);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "scenario_fuzz: %s non e' JSON: %s\n", cosa, e.what());
        std::abort();
    }
}

inline void verifica_osserva(std::string_view linea, std::string_view treno, bool senza_treno) {
    namespace fs = std::filesystem;
    // In the temporary folder, never the one the fuzzer is started in: a reproducer run
    // by hand from the repository left its folders there, and they were committed.
    static const fs::path cartella = [] {
        const fs::path c =
            fs::temp_directory_path() / ("scenario-osserva-" + std::to_string(::getpid()));
        fs::create_directories(c);
        return c;
    }();
    const fs::path file_linea = cartella / "Borgo Morlacena - Lurnio_linea.txt";
    const fs::path file_treno = cartella / "Borgo Morlacena - Lurnio_Merci-.txt";
    std::ofstream(file_linea, std::ios::binary | std::ios::trunc) << linea;
    if (senza_treno)
        fs::remove(file_treno);
    else
        std::ofstream(file_treno, std::ios::binary | std::ios::trunc) << treno;
    strumenti::Osservatore o(
        {file_linea.string(), file_treno.string(), "Borgo Morlacena - Lurnio", "Merci", cartella});
    (void)o.ricompila();
    const strumenti::StatoOsserva s = o.stato();
    esigi_json(s.segnalazioni, "le segnalazioni della pagina");
    if (!s.dati.empty()) esigi_json(s.dati, "i dati della pagina");
}

}  // namespace scenario::fuzz
