#pragma once
// What the plot shows of a scenario, taken from the track cells and the entry table.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/cella.h"
#include "model/codifica_cella.h"
#include "model/voce.h"

namespace scenario::strumenti {

struct StazioneLinea {
    int voce = 0;
    std::string nome;  // UTF-8
    uint8_t tipo_stazione = 0;
    int32_t progressiva = 0;
    int32_t inizio_zona = 0;
    int32_t fine_zona = 0;
    std::optional<int32_t> cella_fine;  // its end-of-station cell, when it has one
};

struct Puntuale {
    int32_t cella = 0;
    uint8_t tipo = 0;
    int16_t par1 = 0;
    std::string testo;  // sign text, UTF-8
    Cella dati;         // the whole cell, for the decoded fields of its tooltip
};

struct ElementiLinea {
    std::string nome_linea, nome_treno;   // UTF-8
    int32_t lunghezza_percorso = 0;       // 0 when the header does not give it
    std::vector<StazioneLinea> stazioni;  // in route order
    std::vector<Puntuale> segnali, cartelli, tabelle, rallentamenti, codici;  // in cell order
};

// Stations from the entries 1 upwards and from the end-of-station cells (a cell whose
// station entry is empty still counts), ordered by their reference position; signals,
// signs (with their texts), maximum-speed boards, slowdown cells (kinds 2 to 5) and code points
// (12, 13).
ElementiLinea elementi_linea(const std::vector<Cella>& celle, const Voci& voci);

}  // namespace scenario::strumenti
