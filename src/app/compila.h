#pragma once
// The compile core: the two descriptions in as bytes, the tables and the report out.
// No file, no window and no exit inside; the run around it (esecuzione.h) reads the
// descriptions, deletes the consumed ones, shows the error box and writes the files.
// The programs, the benchmark and the fuzz target all compile through this one function.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/lettore.h"
#include "model/stato.h"
#include "output/timbro.h"

namespace scenario {

struct IngressoCompilazione {
    std::string nome_linea;  // host text (UTF-8)
    std::string nome_treno;
    int32_t con_profilo = 1;  // non-zero: build the profile and write its file
    Descrizioni descrizioni;
};

// The last status of the run and, when a description record set it, where it is.
struct Rapporto {
    int32_t codice = 0;
    int32_t posizione = 0;
    SorgenteErrore sorgente;
};

struct Compilato {
    int32_t con_profilo = 0;
    std::vector<Cella> percorso;
    Voci voci{};
    TracciatoProfilo profilo;
    Rapporto rapporto;
    Consumo consumo;  // the descriptions a run that owns them deletes, before all else
    // False when the reader stopped before it sized the tables: there is nothing to
    // complete, stamp or write, and binary files of an earlier run stay as they are.
    bool tabelle = false;
    // A reserved place the stamp found taken: the run shows its errore and ends there,
    // before any binary file is written.
    PostoOccupato posto_occupato = PostoOccupato::nessuno;
    // The description record that first wrote the cell-1 field found taken, when one did
    // (a code point of the completion pass is no record): for the author's report only.
    std::optional<SorgenteErrore> occupante;
    LettureTreno letture;  // what the driver's documents list besides the entry table
    // The records whose marks the tables read do not hold, for the author's report.
    ElencoPerdite perdite;
};

// memorizza_percorso without its files: clears the status and the entry table, reads
// both descriptions, completes the signal codes and stamps the scenario.
Compilato compila(const IngressoCompilazione& ingresso);

}  // namespace scenario
