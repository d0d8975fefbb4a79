// libFuzzer target of the tools: one input is up to three binary files of a scenario, as
// any file may hold them, dumped as text and as JSON and, when all three are there,
// drawn, by the programs' own code from reading the files to the finished text or SVG.
//
// Input layout:
//   byte 0        options: bits 0-1 the stretch drawn: 0 the whole route, 1 km 0.1 to
//                 0.3, 2 from km 0.2 on, 3 up to km 0.05; bit 2 the dump is given the
//                 files one at a time instead of together
//   bytes 1..     the profile file, the track-cell file and the entry-table file, in
//                 that order, separated by "\n@@@@\n"; a file missing from the end is
//                 not given (the plot is then not drawn)
//
// After every input: the dump exits 0 with its documents and no message, or 1 with a
// message and nothing printed; its JSON reads back as JSON and gives the text dump again;
// neither output holds a control character but the line ends. The plot exits 0 or 1
// likewise, and its SVG has every tag closed and no control character XML refuses. The
// interactive page of the same files has the status of the SVG, and its data element
// holds one JSON document with no "<" that could close the element early. A failure of
// any check aborts, which libFuzzer reports as a crash.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "dump/dump.h"
#include "dump/prova_strumenti.h"
#include "dump/testo_leggibile.h"
#include "plot/plot.h"

using namespace scenario;
using namespace scenario::strumenti;
namespace fs = std::filesystem;

namespace {

constexpr std::string_view separatore = "\n@@@@\n";

[[noreturn]] void difetto(const char* cosa, const std::string& dettaglio = "") {
    std::fprintf(stderr, "scenario_fuzz_strumenti: %s\n%s\n", cosa, dettaglio.c_str());
    std::abort();
}

void esigi(bool condizione, const char* cosa, const std::string& dettaglio = "") {
    if (!condizione) difetto(cosa, dettaglio);
}

// One folder per process for the three files, removed at the end.
const fs::path& cartella() {
    static const fs::path c = [] {
        std::string modello = (fs::temp_directory_path() / "scenario-fuzz-strumenti.XXXXXX");
        if (!::mkdtemp(modello.data())) difetto("cartella temporanea");
        std::atexit([] { fs::remove_all(cartella()); });
        return fs::path(modello);
    }();
    return c;
}

void scrivi(const fs::path& file, std::string_view byte) {
    std::ofstream f(file, std::ios::binary | std::ios::trunc);
    f.write(byte.data(), static_cast<std::streamsize>(byte.size()));
    if (!f) difetto("file non scritto", file.string());
}

// Line ends only: no byte that steers a terminal (C0, DEL, C1 in UTF-8).
void senza_controlli(const std::string& s, const char* cosa, bool anche_tab) {
    for (size_t i = 0; i < s.size(); ++i) {
        const auto c = static_cast<unsigned char>(s[i]);
        const bool ammesso = c == '\n' || (anche_tab && c == '\t');
        esigi(ammesso || (c >= 0x20 && c != 0x7f), cosa, std::to_string(i));
        if (c == 0xc2 && i + 1 < s.size() && !anche_tab) {
            const auto d = static_cast<unsigned char>(s[i + 1]);
            esigi(d < 0x80 || d >= 0xa0, cosa, "C1 at " + std::to_string(i));
        }
    }
}

void verifica_dump(const std::vector<std::string>& file) {
    std::ostringstream testo, testo_err, json, json_err;
    const int a = esegui_dump(file, testo, testo_err);
    std::vector<std::string> con_json = file;
    con_json.insert(con_json.begin(), "--json");
    const int b = esegui_dump(con_json, json, json_err);
    esigi(a == b, "stati diversi fra testo e JSON");
    esigi(a == uscita_completa || a == uscita_file_difettoso, "stato del dump", std::to_string(a));
    if (a == uscita_file_difettoso) {
        esigi(testo.str().empty() && json.str().empty(), "stampa di un file rifiutato");
        esigi(!testo_err.str().empty() && testo_err.str() == json_err.str(), "messaggi");
        return;
    }
    esigi(testo_err.str().empty() && json_err.str().empty(), "messaggi di un dump riuscito");
    senza_controlli(testo.str(), "controllo nel testo", false);
    senza_controlli(json.str(), "controllo nel JSON", false);
    Nodo letto;
    try {
        letto = prova::leggi_json(json.str());
    } catch (const std::exception& e) {
        difetto("JSON illeggibile", e.what());
    }
    esigi(in_testo(letto) == testo.str(), "il JSON non ridà il testo");
}

// --diff of a file against a copy with one byte changed: when both decode they always
// differ (1), else it is trouble (2) with a message; its text and JSON steer no terminal.
void verifica_diff(const fs::path& f, std::string_view byte, const std::string& altro_nome) {
    if (byte.empty()) return;
    std::string cambiato(byte);
    cambiato[cambiato.size() / 2] ^= 1;
    const fs::path m = cartella() / altro_nome;
    scrivi(m, cambiato);
    std::ostringstream uno, uno_err, due, due_err;
    const bool decodificano = esegui_dump({f.string()}, uno, uno_err) == uscita_completa &&
                              esegui_dump({m.string()}, due, due_err) == uscita_completa;
    for (const bool json : {false, true}) {
        std::ostringstream out, err;
        std::vector<std::string> a = {"--diff", f.string(), m.string()};
        if (json) a.insert(a.begin(), "--json");
        const int stato = esegui_dump(a, out, err);
        esigi(stato == (decodificano ? uscita_diversi : uscita_confronto_difettoso),
              "stato del confronto", std::to_string(stato));
        if (stato != uscita_diversi) {
            esigi(out.str().empty() && !err.str().empty(), "confronto rifiutato senza messaggio");
            continue;
        }
        senza_controlli(out.str(), "controllo nel confronto", false);
        if (json) {
            try {
                prova::leggi_json(out.str());
            } catch (const std::exception& e) {
                difetto("JSON del confronto illeggibile", e.what());
            }
        }
    }
}

void verifica_pagina(const fs::path& p, const fs::path& c, const fs::path& v,
                     const TrattoDaDisegnare& tratto, int stato_svg) {
    std::ostringstream err;
    const GraficoDeiFile g = grafico_dei_file(p, c, v, tratto, err, true);
    esigi(g.stato == stato_svg, "stato della pagina diverso da quello dell'SVG");
    if (g.stato != uscita_completa) return;
    esigi(g.svg.rfind("<!DOCTYPE html>", 0) == 0, "pagina incompleta");
    const std::string apertura = "<script id=\"dati\" type=\"application/json\">";
    const size_t da = g.svg.find(apertura);
    esigi(da != std::string::npos, "pagina senza dati");
    const size_t inizio = da + apertura.size(), fine = g.svg.find("</script>", inizio);
    esigi(fine != std::string::npos, "dati non chiusi");
    const std::string dati = g.svg.substr(inizio, fine - inizio);
    esigi(dati.find('<') == std::string::npos, "un < nei dati della pagina");
    // The first picture written before the data holds the authors' names escaped: no
    // element of theirs opens before the page's own scripts.
    esigi(g.svg.find("<script") == da, "uno script prima dei dati della pagina");
    senza_controlli(dati, "controllo nei dati della pagina", false);
    try {
        (void)prova::leggi_json(dati);
    } catch (const std::exception& e) {
        difetto("dati della pagina illeggibili", e.what());
    }
}

void verifica_plot(const fs::path& p, const fs::path& c, const fs::path& v, uint8_t opzioni) {
    TrattoDaDisegnare tratto;
    switch (opzioni & 3) {
        case 1:
            tratto = {100, 300};
            break;
        case 2:
            tratto.da = 200;
            break;
        case 3:
            tratto.a = 50;
            break;
    }
    std::ostringstream err;
    const GraficoDeiFile g = grafico_dei_file(p, c, v, tratto, err);
    esigi(g.stato == uscita_completa || g.stato == uscita_file_difettoso ||
              (g.stato == uscita_uso && (tratto.da || tratto.a)),
          "stato del grafico");
    verifica_pagina(p, c, v, tratto, g.stato);
    if (g.stato != uscita_completa) {
        esigi(g.svg.empty() && !err.str().empty(), "grafico rifiutato senza messaggio");
        return;
    }
    esigi(err.str().empty(), "messaggi di un grafico riuscito", err.str());
    esigi(g.svg.rfind("<?xml", 0) == 0 && g.svg.size() > 7 &&
              g.svg.compare(g.svg.size() - 7, 7, "</svg>\n") == 0,
          "SVG incompleto");
    esigi(prova::tag_sbilanciati(g.svg).empty(), "SVG sbilanciato", prova::tag_sbilanciati(g.svg));
    senza_controlli(g.svg, "controllo nell'SVG", true);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const uint8_t opzioni = size > 0 ? data[0] : 0;
    std::string_view resto =
        size > 0 ? std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1) : "";
    std::vector<std::string_view> parti;
    for (;;) {
        const size_t at = resto.find(separatore);
        parti.push_back(resto.substr(0, at));
        if (at == std::string_view::npos || parti.size() == 3) break;
        resto.remove_prefix(at + separatore.size());
    }
    const fs::path nomi[3] = {cartella() / "L_linea.dat", cartella() / "L_T.dat",
                              cartella() / "L_T.sim"};
    std::vector<std::string> dati;
    for (size_t k = 0; k < parti.size(); ++k) {
        scrivi(nomi[k], parti[k]);
        dati.push_back(nomi[k].string());
    }
    if (opzioni & 4) {
        for (const auto& f : dati) verifica_dump({f});
    } else {
        verifica_dump(dati);
    }
    if (dati.size() == 3) verifica_plot(nomi[0], nomi[1], nomi[2], opzioni);
    if (opzioni & 8) {
        const char* altri[3] = {"M_linea.dat", "M_T.dat", "M_T.sim"};
        for (size_t k = 0; k < parti.size(); ++k) verifica_diff(nomi[k], parti[k], altri[k]);
    }
    return 0;
}
