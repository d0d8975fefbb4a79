// The compile and the author's checker on the descriptions at the byte bound that cost
// the checker most (limiti.h): the compile alone, then the checker as scenario-compile
// runs it, handed that compile's result. The checker's time is to stay a small multiple
// of the compile's.
#include <benchmark/benchmark.h>

#include <string>

#include "app/compila.h"
#include "app/controllo.h"
#include "limiti.h"
#include "sources/descrizioni.h"

namespace scenario::banco {
namespace {

IngressoCompilazione ingresso(Limite l) {
    CoppiaAlLimite c = genera_al_limite(l);
    IngressoCompilazione in{linea_incorporata, treno_incorporato, 1, {}};
    const std::string base = std::string(linea_incorporata);
    in.descrizioni.linea = TestoDescrizione::letta(base + "_linea.txt", std::move(c.linea));
    in.descrizioni.treno =
        TestoDescrizione::letta(base + "_" + treno_incorporato + "-.txt", std::move(c.treno));
    return in;
}

void BM_CompilaAlLimite(benchmark::State& st) {
    const Limite l = static_cast<Limite>(st.range(0));
    st.SetLabel(nome_limite(l));
    const IngressoCompilazione in = ingresso(l);
    for (auto _ : st) {
        const Compilato c = compila(in);
        benchmark::DoNotOptimize(c.percorso.data());
    }
}
BENCHMARK(BM_CompilaAlLimite)
    ->DenseRange(0, numero_limiti - 1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

void BM_VerificaAlLimite(benchmark::State& st) {
    const Limite l = static_cast<Limite>(st.range(0));
    st.SetLabel(nome_limite(l));
    const IngressoCompilazione in = ingresso(l);
    const Compilato c = compila(in);
    const OpzioniVerifica o{true,
                            false,
                            false,
                            in.nome_linea,
                            in.nome_treno,
                            in.descrizioni.linea.nome,
                            in.descrizioni.treno.nome};
    size_t trovate = 0;
    for (auto _ : st) {
        const auto tutte = verifica_compilato(o, in, c);
        trovate = tutte.size();
        benchmark::DoNotOptimize(tutte.data());
    }
    st.counters["righe_del_rapporto"] = static_cast<double>(trovate);
}
BENCHMARK(BM_VerificaAlLimite)
    ->DenseRange(0, numero_limiti - 1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace
}  // namespace scenario::banco
