#pragma once
// The state of one run: everything the build keeps from start to end, passed by
// reference to every step. Procedures keep their own counters local.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/cella.h"
#include "model/letture_treno.h"
#include "model/tracce.h"
#include "model/tracciato_profilo.h"
#include "model/voce.h"

namespace scenario {

// The record where a status a later record stopped on was first set: a 15 from the line
// description stops the train reader at its first signal, and the author must be shown
// the line record too. For the report only; nothing of the compile reads it.
struct OrigineErrore {
    std::string file;
    int32_t linea = 0;
    int32_t codice = 0;
    int32_t posizione = 0;
};

// Where the author finds the record that set the status: description file and line.
struct SorgenteErrore {
    std::string file;   // file name as the author knows it, empty when no reader set the status
    int32_t linea = 0;  // 1-based line number of the record being read
    std::optional<OrigineErrore> origine = std::nullopt;  // set when the status was inherited
};

// The records that first gave cell 1 (position 0) its par1 and par2, the places the stamp
// reserves: the author of a run that ends on the box is shown the record to move. For
// the report only; nothing of the compile reads them.
struct OccupantiCellaRiservata {
    std::optional<SorgenteErrore> par1 = std::nullopt;
    std::optional<SorgenteErrore> par2 = std::nullopt;
};

struct Stato {
    std::string nome_linea;  // host text (UTF-8); converted to the code page where stored
    std::string nome_treno;
    int32_t con_profilo = 0;

    std::vector<Cella> percorso;  // cells 0..numero_celle; empty until the route length is read
    Voci voci{};
    TracciatoProfilo profilo;  // the plan as drawn; its table is computed when written

    std::array<int32_t, 81> inizio_montagne{};
    std::array<int32_t, 81> fine_montagne{};
    int32_t numero_montagne = 0;

    std::string riga;  // the field read last

    int32_t codice_errore = 0;
    int32_t posizione_errore = 0;
    SorgenteErrore sorgente_errore;
    OccupantiCellaRiservata occupanti_cella_1;
    LettureTreno letture;  // for the driver's documents only
    Tracce tracce;         // what each record wrote, for the report of the records lost

    bool percorso_dimensionato() const { return !percorso.empty(); }
    // Upper index of percorso; only meaningful once it is sized.
    int32_t numero_celle() const { return static_cast<int32_t>(percorso.size()) - 1; }
};

}  // namespace scenario
