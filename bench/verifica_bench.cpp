// The author's checker on a clean pair, as scenario-compile runs it after its compile:
// the compile's result is handed in, so what is timed is the checker's own walk of the
// texts and its warnings; on the longest line and on the built-in descriptions.
#include <benchmark/benchmark.h>

#include <string>

#include "app/compila.h"
#include "linea_lunga.h"
#include "platform/testo.h"
#include "sources/descrizioni.h"
#include "verifica/verifica.h"

namespace scenario::banco {
namespace {

// The pair to check, with the compile of it done once before the loop.
verifica::IngressoVerifica ingresso(std::string linea, std::string treno, const char* nome_linea,
                                    const char* nome_treno) {
    verifica::IngressoVerifica in;
    in.descrizioni.linea =
        TestoDescrizione::letta(std::string(nome_linea) + "_linea.txt", std::move(linea));
    in.descrizioni.treno = TestoDescrizione::letta(
        std::string(nome_linea) + "_" + nome_treno + "-.txt", std::move(treno));
    const Compilato c = compila({nome_linea, nome_treno, 1, in.descrizioni});
    const verifica::EsitoCompilazione fatto{c.rapporto.codice, c.rapporto.posizione,
                                            c.rapporto.sorgente,
                                            static_cast<int32_t>(c.posto_occupato), c.perdite};
    in.compila = [fatto](const Descrizioni&) { return fatto; };
    return in;
}

void conta_righe(benchmark::State& st, const verifica::IngressoVerifica& in) {
    int64_t righe = 0;
    for (const auto* t : {&in.descrizioni.linea, &in.descrizioni.treno})
        for (const char c : *t->byte) righe += c == '\n';
    st.SetItemsProcessed(righe * st.iterations());  // items: lines checked
}

void BM_VerificaLineaLunga(benchmark::State& st) {
    const DescrizioniLunghe d = genera_linea_lunga();
    const auto in = ingresso(d.linea, d.treno, nome_linea_lunga, nome_treno_lungo);
    for (auto _ : st) {
        const auto tutte = verifica::verifica(in);
        benchmark::DoNotOptimize(tutte.data());
    }
    conta_righe(st, in);
}
BENCHMARK(BM_VerificaLineaLunga)->Unit(benchmark::kMicrosecond);

void BM_VerificaIncorporata(benchmark::State& st) {
    const auto in = ingresso(testo_da_righe(righe_linea()), testo_da_righe(righe_treno()),
                             linea_incorporata, treno_incorporato);
    for (auto _ : st) {
        const auto tutte = verifica::verifica(in);
        benchmark::DoNotOptimize(tutte.data());
    }
    conta_righe(st, in);
}
BENCHMARK(BM_VerificaIncorporata)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace scenario::banco
