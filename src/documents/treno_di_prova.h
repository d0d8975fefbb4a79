#pragma once
// Trains for the document tests: descriptions given as lines, read by the train reader
// as the compile reads them, no file involved.
#include <string>
#include <vector>

#include "documents/documenti_treno.h"
#include "model/lettore.h"
#include "prova/descrizioni_di_prova.h"

namespace scenario::prova {

// The two descriptions read as scenario-compile reads them (no profile: the documents do
// not need it). The reader must end without a status.
inline TrenoCompilato leggi_treno(const std::string& linea, const std::string& treno,
                                  const std::string& byte_linea, const std::string& byte_treno) {
    Stato s;
    s.nome_linea = linea;
    s.nome_treno = treno;
    memorizza_dati(s, {TestoDescrizione::letta(linea + "_linea.txt", byte_linea),
                       TestoDescrizione::letta(linea + "_" + treno + "-.txt", byte_treno)});
    EXPECT_EQ(s.codice_errore, 0) << s.sorgente_errore.file << ":" << s.sorgente_errore.linea;
    return {s.voci, s.letture};
}

}  // namespace scenario::prova
