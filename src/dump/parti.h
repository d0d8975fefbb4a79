#pragma once
// The content of each of the three files as a value tree, appended to `doc`.
#include <vector>

#include "dump/nodo.h"
#include "model/cella.h"
#include "model/profilo.h"
#include "model/voce.h"

namespace scenario::strumenti {

// Track cells: every non-empty cell, then the stretch attributes as runs (mountain
// stretches only where non-zero). With the entry table, stations and signs are named.
// The lists are made while they are written (Nodo::flusso): `celle` and `voci` must
// outlive the writing of `doc`.
void parte_percorso(const std::vector<Cella>& celle, const Voci* voci, Nodo& doc);

// Entry table by region: stations (1 upwards), sign texts (80 downwards), the header
// slots 81 to 86 by their slot names, and any other entry that is not empty.
void parte_voci(const Voci& voci, Nodo& doc);

// The fields of an entry in declaration order by their names, the text as UTF-8.
std::vector<Campo> campi_di_voce(const Voce& v);

// One profile element: its integer, its double, or null when empty.
Nodo valore_profilo(const ValoreProfilo& v);

// Profile: L, the count of each tag and the points at every kilometre.
void parte_profilo(const Profilo& p, Nodo& doc);

}  // namespace scenario::strumenti
