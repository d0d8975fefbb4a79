// The language server's handling of one change of the train description, from the
// client's message to the diagnostics it sends for both open descriptions: the JSON read,
// the compile and the check of the pair, the diagnostics written. On the built-in pair and
// on the longest line. Each change alternates between two texts, so that every one is
// compiled and checked afresh.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "linea_lunga.h"
#include "lsp/server.h"
#include "platform/cp1252.h"
#include "platform/testo.h"
#include "prova/cartella_temporanea.h"
#include "sources/descrizioni.h"

namespace scenario::banco {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

std::string uri(const fs::path& p) {
    std::string u = "file://";
    for (const char c : p.string()) u += c == ' ' ? std::string("%20") : std::string(1, c);
    return u;
}

std::string messaggio(const std::string& metodo, const json& p) {
    return json{{"jsonrpc", "2.0"}, {"method", metodo}, {"params", p}}.dump();
}

// `della_linea`: the line description changes (its first gradient moved), else the
// train's (its first signal).
void BM_CambioLsp(benchmark::State& st, const std::string& linea, const std::string& treno,
                  const std::string& nome_linea, const std::string& nome_treno, bool della_linea) {
    CartellaTemporanea c{"scenario_banco"};
    const fs::path fl = c.dir / (nome_linea + "_linea.txt");
    const fs::path ft = c.dir / (nome_linea + "_" + nome_treno + "-.txt");
    std::ofstream(fl, std::ios::binary) << linea;
    std::ofstream(ft, std::ios::binary) << treno;
    lsp::Server s;
    s.ricevi(
        json{{"jsonrpc", "2.0"}, {"id", 1}, {"method", "initialize"}, {"params", json::object()}}
            .dump());
    const std::string testo_linea = da_cp1252(linea), testo_treno = da_cp1252(treno);
    for (const auto& [f, t] : {std::pair{fl, testo_linea}, std::pair{ft, testo_treno}})
        s.ricevi(
            messaggio("textDocument/didOpen",
                      {{"textDocument",
                        {{"uri", uri(f)}, {"languageId", "text"}, {"version", 1}, {"text", t}}}}));
    // The same text with the record moved 7 m off the grid: a warning more.
    const std::string& testo = della_linea ? testo_linea : testo_treno;
    const fs::path& cambiato = della_linea ? fl : ft;
    std::string altro = testo;
    const std::string chiave = della_linea ? "\npendenza," : "\nsegnale,";
    const size_t i = altro.find(chiave);
    altro[altro.find(',', i + chiave.size()) - 1] = '7';
    std::string cambi[2];
    for (int k = 0; k < 2; ++k)
        cambi[k] = messaggio("textDocument/didChange",
                             {{"textDocument", {{"uri", uri(cambiato)}, {"version", k + 2}}},
                              {"contentChanges", json::array({{{"text", k ? altro : testo}}})}});
    size_t n = 0, inviati = 0;
    for (auto _ : st) {
        const auto uscita = s.ricevi(cambi[n++ % 2]);
        inviati += uscita.size();
        benchmark::DoNotOptimize(uscita.data());
    }
    st.counters["messaggi"] =
        benchmark::Counter(static_cast<double>(inviati), benchmark::Counter::kAvgIterations);
}

// Argument 0: the train description changes; 1: the line description.
void BM_CambioLspIncorporata(benchmark::State& st) {
    BM_CambioLsp(st, testo_da_righe(righe_linea()), testo_da_righe(righe_treno()),
                 linea_incorporata, treno_incorporato, st.range(0) == 1);
}
BENCHMARK(BM_CambioLspIncorporata)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_CambioLspLineaLunga(benchmark::State& st) {
    const DescrizioniLunghe d = genera_linea_lunga();
    BM_CambioLsp(st, d.linea, d.treno, nome_linea_lunga, nome_treno_lungo, st.range(0) == 1);
}
BENCHMARK(BM_CambioLspLineaLunga)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace scenario::banco
