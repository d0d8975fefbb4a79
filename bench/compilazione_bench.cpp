// The compile at the largest accepted line, step by step: the compile core alone
// (reader, completion, stamp, in memory), the encoding of the three files, and the whole
// compile step with its reads and writes on disk; and the cost of a repeated record. Bytes per
// second are of the output.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/compila.h"
#include "app/esecuzione.h"
#include "linea_lunga.h"
#include "output/nomi_file.h"
#include "output/scrittura.h"
#include "platform/interfaccia.h"
#include "prova/cartella_temporanea.h"

namespace scenario::banco {
namespace {

namespace fs = std::filesystem;

struct Codifiche {
    std::string profilo, voci, percorso;
    size_t byte() const { return profilo.size() + voci.size() + percorso.size(); }
};

Codifiche codifica(const Compilato& c) {
    return {codifica_profilo(c.profilo), codifica_voci(c.voci), codifica_percorso(c.percorso)};
}

// The descriptions written once, the scenario compiled once: the figures every benchmark
// needs before its loop.
struct Scenario {
    CartellaTemporanea cartella{"scenario_banco"};
    PassoCompilazione passo;
    IngressoCompilazione ingresso;
    InterfacciaConsole ui;
    Compilato compilato;
    size_t byte_uscita = 0;

    explicit Scenario(int32_t lunghezza = lunghezza_linea_lunga) {
        const FileDescrizioni f = scrivi_linea_lunga(cartella.dir, lunghezza);
        const fs::path& d = cartella.dir;
        passo = {nome_linea_lunga,
                 nome_treno_lungo,
                 f.linea,
                 f.treno,
                 false,
                 {d / nome_file_profilo(nome_linea_lunga),
                  d / nome_file_voci(nome_linea_lunga, nome_treno_lungo),
                  d / nome_file_percorso(nome_linea_lunga, nome_treno_lungo)}};
        ingresso = {nome_linea_lunga,
                    nome_treno_lungo,
                    1,
                    {leggi_descrizione(f.linea), leggi_descrizione(f.treno)}};
        compilato = compila(ingresso);
        byte_uscita = codifica(compilato).byte();
    }
};

void conta_byte(benchmark::State& st, size_t byte) {
    st.SetBytesProcessed(static_cast<int64_t>(byte) * st.iterations());
}

void BM_CompilaLineaLunga(benchmark::State& st) {
    Scenario sc;
    for (auto _ : st) {
        const Compilato c = compila(sc.ingresso);
        benchmark::DoNotOptimize(c.percorso.data());
    }
    conta_byte(st, sc.byte_uscita);
}
BENCHMARK(BM_CompilaLineaLunga)->Unit(benchmark::kMillisecond);

// The three files encoded as the writes get them, in pieces, each piece only touched.
void BM_CodificaLineaLunga(benchmark::State& st) {
    Scenario sc;
    for (auto _ : st) {
        size_t byte = 0;
        const ScriviPezzo conta = [&byte](std::string_view pezzo) {
            benchmark::DoNotOptimize(pezzo.data());
            byte += pezzo.size();
        };
        codifica_profilo(sc.compilato.profilo, conta);
        codifica_voci(sc.compilato.voci, conta);
        codifica_percorso(sc.compilato.percorso, conta);
        benchmark::DoNotOptimize(byte);
    }
    conta_byte(st, sc.byte_uscita);
}
BENCHMARK(BM_CodificaLineaLunga)->Unit(benchmark::kMillisecond);

// The same gathered into three whole buffers, as the tests and tools get them.
void BM_CodificaInteraLineaLunga(benchmark::State& st) {
    Scenario sc;
    for (auto _ : st) {
        Codifiche c = codifica(sc.compilato);
        benchmark::DoNotOptimize(c.profilo.data());
    }
    conta_byte(st, sc.byte_uscita);
}
BENCHMARK(BM_CodificaInteraLineaLunga)->Unit(benchmark::kMillisecond);

// The three files of an already compiled scenario, replaced together as a run replaces
// them: written to their temporaries, flushed to the disk, then renamed.
void BM_ScriviFileLineaLunga(benchmark::State& st) {
    Scenario sc;
    for (auto _ : st) {
        SostituzioneInsieme binari;
        scrivi_file_profilo(binari, sc.cartella.dir / nome_file_profilo(nome_linea_lunga),
                            sc.compilato.profilo);
        scrivi_file_voci(binari,
                         sc.cartella.dir / nome_file_voci(nome_linea_lunga, nome_treno_lungo),
                         sc.compilato.voci);
        scrivi_file_percorso(
            binari, sc.cartella.dir / nome_file_percorso(nome_linea_lunga, nome_treno_lungo),
            sc.compilato.percorso);
        binari.conferma();
    }
    conta_byte(st, sc.byte_uscita);
}
BENCHMARK(BM_ScriviFileLineaLunga)->Unit(benchmark::kMillisecond);

// The whole compile step: read the descriptions from disk, compile, encode, write to
// disk; at a quarter of the longest line too, to show that its cost grows with the length.
void BM_MemorizzaPercorsoLineaLunga(benchmark::State& st) {
    Scenario sc(static_cast<int32_t>(st.range(0)));
    for (auto _ : st) {
        Rapporto r;
        benchmark::DoNotOptimize(memorizza_percorso(1, sc.passo, sc.ui, r));
    }
    conta_byte(st, sc.byte_uscita);
}
BENCHMARK(BM_MemorizzaPercorsoLineaLunga)
    ->Arg(lunghezza_linea_lunga / 4)
    ->Arg(lunghezza_linea_lunga)
    ->Unit(benchmark::kMillisecond);

// The compile core on the longest line whose length record stands N times in its
// general block: the cost per record repeated, which must stay that of reading a line.
void BM_CompilaLunghezzaRipetuta(benchmark::State& st) {
    Scenario sc;
    const std::string& linea = *sc.ingresso.descrizioni.linea.byte;
    const size_t inizio = linea.find("lunghezza percorso");
    const size_t fine = linea.find('\n', inizio) + 1;
    std::string ripetuta = linea.substr(0, inizio);
    for (int64_t i = 0; i < st.range(0); ++i) ripetuta.append(linea, inizio, fine - inizio);
    ripetuta.append(linea, fine);
    IngressoCompilazione ingresso = sc.ingresso;
    ingresso.descrizioni.linea.byte = std::move(ripetuta);
    for (auto _ : st) {
        const Compilato c = compila(ingresso);
        benchmark::DoNotOptimize(c.percorso.data());
    }
    st.counters["record"] = static_cast<double>(st.range(0));
}
BENCHMARK(BM_CompilaLunghezzaRipetuta)
    ->Arg(1)
    ->Arg(2000)
    ->Arg(20000)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace scenario::banco
