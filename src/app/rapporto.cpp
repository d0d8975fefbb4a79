#include "app/rapporto.h"

#include "model/codici.h"

namespace scenario {

std::string riga_stato(const Rapporto& r) {
    std::string riga;
    if (!r.sorgente.file.empty())
        riga = r.sorgente.file + ":" + std::to_string(r.sorgente.linea) + ": ";
    riga += "codice_errore " + std::to_string(r.codice) + " posizione_errore " +
            std::to_string(r.posizione) + ": " + std::string(causa(r.codice));
    return riga;
}

}  // namespace scenario
