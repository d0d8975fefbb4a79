#pragma once
// memorizza_dati: the reader of the line description and then of the train description.
// It reads the bytes it is given and touches no file: the run reads the descriptions
// before and deletes the ones the reader consumed after.
#include <optional>
#include <string>

#include "model/stato.h"

namespace scenario {

// One description as the run found it.
struct TestoDescrizione {
    std::string nome;                 // the file name as the author knows it, for the report
    bool esiste = false;              // an ordinary file of that name was there
    std::optional<std::string> byte;  // its content; none when it could not be read

    static TestoDescrizione letta(std::string nome, std::string byte) {
        return {std::move(nome), true, std::move(byte)};
    }
};

struct Descrizioni {
    TestoDescrizione linea;
    TestoDescrizione treno;
};

// The descriptions the reader is done with, which a run that owns them deletes: a half
// consumes its description when it ends, normally or on a status that stops it; after a
// failure (status 25) both are consumed, and a deletion that fails then is let be.
struct Consumo {
    bool linea = false;
    bool treno = false;
    bool dopo_guasto = false;
};

// Fills percorso, voci and profilo; reports every problem through codice_errore /
// posizione_errore (and sorgente_errore) and always returns normally.
Consumo memorizza_dati(Stato& s, const Descrizioni& d);

}  // namespace scenario
