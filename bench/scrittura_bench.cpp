/*
 * Times the encoding and decoding of the profile and the encoding of the route cells at the
 * largest size, in memory and on synthetic tables rather than a compiled line. Each benchmark
 * prepares its input before the loop, so only the conversion and the buffers it allocates are
 * timed.
 */
#include <benchmark/benchmark.h>

#include "output/lettura.h"
#include "output/scrittura.h"

namespace scenario {
namespace {

// The profile of the longest accepted line (1000000 m + 7000 m), filled as after a
// complete build: about 20 MB of output.
Profilo profilo_massimo() {
    const int32_t L = 1007000;
    Profilo p;
    p.dimensiona(L);
    for (int k = 0; k < 2; ++k) {
        p.imposta(0, k, {TagProfilo::intero, 0, 0.0});
        p.imposta(1, k, {TagProfilo::intero, static_cast<int16_t>(k), 0.0});
        // Points 0 and 1 hold integers and the rest doubles up to L - 2; L - 1 and L are not set
        // here.
        for (int32_t m = 2; m <= L - 2; ++m)
            p.imposta(m, k, {TagProfilo::doppio, 0, m * 0.999 + k});
    }
    return p;
}

void BM_CodificaProfiloMassimo(benchmark::State& st) {
    const Profilo p = profilo_massimo();
    // Kept outside the loop because the throughput is worked out after the last buffer is gone.
    size_t byte = 0;
    for (auto _ : st) {
        std::string b = codifica_profilo(p);
        byte = b.size();
        benchmark::DoNotOptimize(b.data());
    }
    st.SetBytesProcessed(static_cast<int64_t>(byte) * st.iterations());
}
BENCHMARK(BM_CodificaProfiloMassimo)->Unit(benchmark::kMillisecond);

void BM_DecodificaProfiloMassimo(benchmark::State& st) {
    const Profilo p = profilo_massimo();
    const std::string b = codifica_profilo(p);
    for (auto _ : st) {
        Profilo q = decodifica_profilo(b, p.ultimo_punto());
        benchmark::DoNotOptimize(&q);
    }
    st.SetBytesProcessed(static_cast<int64_t>(b.size()) * st.iterations());
}
BENCHMARK(BM_DecodificaProfiloMassimo)->Unit(benchmark::kMillisecond);

void BM_CodificaPercorsoMassimo(benchmark::State& st) {
    // One cell every 50 m, both ends included: 1007000 / 50 + 1 = 20141.
    const std::vector<Cella> percorso(20141, Cella{1, 30, 2, 3, 6, 0, 31, 0, 16, 100, 5});
    for (auto _ : st) {
        std::string b = codifica_percorso(percorso);
        benchmark::DoNotOptimize(b.data());
    }
}
BENCHMARK(BM_CodificaPercorsoMassimo)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace scenario
