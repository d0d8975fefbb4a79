#pragma once
// memorizza_dati: the reader of the line description and then of the train description.
#include <filesystem>

#include "model/stato.h"

namespace scenario {

struct Descrizioni {
    std::filesystem::path linea;
    std::filesystem::path treno;
    // The program deletes its own intermediate descriptions; a tool that compiles an
    // author's files never deletes them.
    bool elimina = true;
};

// Fills percorso, voci and profilo; reports every problem through codice_errore /
// posizione_errore (and sorgente_errore) and always returns normally.
void memorizza_dati(Stato& s, const Descrizioni& d);

}  // namespace scenario
