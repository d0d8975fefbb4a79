#include "app/rapporto.h"

#include "model/codici.h"

namespace scenario {

std::string riga_stato(const Stato& s) {
    std::string r;
    if (!s.sorgente_errore.file.empty())
        r = s.sorgente_errore.file + ":" + std::to_string(s.sorgente_errore.linea) + ": ";
    r += "codice_errore " + std::to_string(s.codice_errore) + " posizione_errore " +
         std::to_string(s.posizione_errore) + ": " + std::string(causa(s.codice_errore));
    return r;
}

}  // namespace scenario
