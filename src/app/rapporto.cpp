/*
 * Builds the Italian lines that end a run from the data of a compile: the status with its cause,
 * the earlier record it was inherited from, and the holder of reserved cell 1. The functions just
 * return text, without a newline, so printing and its order are left to the caller.
 */
#include "app/rapporto.h"

#include "model/codici.h"
#include "output/timbro.h"

namespace scenario {

std::string riga_stato(const Rapporto& r, const std::optional<std::string>& guasto) {
    std::string riga;
    if (!r.sorgente.file.empty())
        riga = r.sorgente.file + ":" + std::to_string(r.sorgente.linea) + ": ";
    riga += "codice_errore " + std::to_string(r.codice) + " posizione_errore " +
            std::to_string(r.posizione) + ": ";
    if (!guasto) return riga + std::string(causa(r.codice));
    // guasto continues this phrase, so it must bring its own preposition: "sul file un_file" gives
    // "dall'errore sul file un_file".
    const std::string interrotta = "esecuzione interrotta dall'errore " + *guasto;
    // Code 0 has the cause "nessun errore", which would contradict an interrupted run, so the
    // cause is left out.
    if (r.codice == 0) return riga + interrotta + " (nessun codice di errore prima)";
    return riga + std::string(causa(r.codice)) + "; poi " + interrotta;
}

std::optional<std::string> riga_origine(const Rapporto& r) {
    if (!r.sorgente.origine) return std::nullopt;
    const OrigineErrore& o = *r.sorgente.origine;
    return o.file + ":" + std::to_string(o.linea) + ": codice_errore " + std::to_string(o.codice) +
           " posizione_errore " + std::to_string(o.posizione) + ": qui ha origine";
}

std::string riga_occupante(const Compilato& c) {
    const std::string campo =
        c.posto_occupato == PostoOccupato::codice_scenario ? "secondo" : "primo";
    const std::string cella =
        "la cella 1, il cui " + campo + " parametro e' riservato al timbro dello scenario";
    if (!c.occupante)
        return "un punto codice del completamento occupa " + cella +
               ": spostare piu' avanti il rallentamento vicino all'inizio della linea";
    return c.occupante->file + ":" + std::to_string(c.occupante->linea) +
           ": questo record occupa " + cella + ": spostarlo piu' avanti";
}

}  // namespace scenario
