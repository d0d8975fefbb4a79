// A run out of memory is a fatal failure, reported with exit status 3, never a crash
// nor a status 0: scenario-check and scenario-compile under an address-space limit too
// small for their descriptions. Not under AddressSanitizer, whose shadow memory needs
// more address space than any such limit leaves.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "output/nomi_file.h"
#include "platform/file.h"
#include "platform/testo.h"
#include "prova/cartella_temporanea.h"
#include "prova/processo.h"
#include "sources/descrizioni.h"

#if defined(__SANITIZE_ADDRESS__)
#define SCENARIO_SENZA_LIMITE_DI_MEMORIA 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SCENARIO_SENZA_LIMITE_DI_MEMORIA 1
#endif
#endif

namespace scenario {
namespace {

namespace fs = std::filesystem;
using namespace prova;

// The line description padded with NUL bytes to 200 MB (a sparse file, no disk): within
// the bound, but read, copied and compiled it needs more than the 300 MB the run gets.
constexpr uintmax_t byte_linea = 200'000'000;
constexpr const char* limite_kib = "300000";

TEST(MemoriaEsaurita, IsAFatalReportWithExitStatusThree) {
#ifdef SCENARIO_SENZA_LIMITE_DI_MEMORIA
    GTEST_SKIP() << "address-space limit and AddressSanitizer do not mix";
#endif
    CartellaTemporanea dir;
    const std::string L = linea_incorporata, T = treno_incorporato;
    const fs::path linea = dir.dir / nome_descrizione_linea(L);
    const fs::path treno = dir.dir / nome_descrizione_treno(L, T);
    sostituisci_file(linea, testo_da_righe(righe_linea()));
    fs::resize_file(linea, byte_linea);
    sostituisci_file(treno, testo_da_righe(righe_treno()));
    for (const std::string programma : {"scenario-check", "scenario-compile"}) {
        SCOPED_TRACE(programma);
        const std::string comando = "ulimit -v " + std::string(limite_kib) + " && exec '" +
                                    (cartella_programmi() / programma).string() + "' '" +
                                    linea.string() + "' '" + treno.string() + "'";
        const auto e = esegui({"/bin/sh", "-c", comando}, dir.dir);
        EXPECT_EQ(e.stato, 3) << e.errori;
        EXPECT_NE(e.errori.find("memoria esaurita: l'esecuzione si ferma qui"), std::string::npos)
            << e.errori;
        EXPECT_FALSE(fs::exists(dir.dir / nome_file_voci(L, T)));
    }
}

}  // namespace
}  // namespace scenario
