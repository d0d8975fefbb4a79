#pragma once
// What a feature cell is, said in Italian for the author who points at it in the plot:
// the kind in words with its number, the position, and the values decoded, each named.
#include <cstdint>
#include <string>

#include "model/cella.h"
#include "model/voce.h"

namespace scenario::strumenti {

// "segnale (tipo 1), cella 23, km 1.1: aspetti 2/0, 0/0, 0/0; lato sinistro 3 ..."
std::string descrizione_segno(const Cella& c, int32_t indice, const Voci& voci);

// The kind of a cell in words, "tipo sconosciuto" for a kind no writer produces.
const char* nome_del_tipo(uint8_t tipo);

}  // namespace scenario::strumenti
