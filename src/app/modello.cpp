#include "app/modello.h"

#include <vector>

#include "output/nomi_file.h"
#include "platform/cartella.h"
#include "platform/file.h"
#include "platform/testo.h"
#include "sources/descrizioni.h"

namespace scenario {

namespace {

struct FileModello {
    std::filesystem::path file;
    std::vector<std::string> righe;
};

// The built-in train has no slowdown and no code point: the template gives the author one
// of each to copy, placed where the built-in route compiles them without a status or a
// warning (between the signals at 21800 and 23000 m, and before the one at 24200 m).
const std::string rallentamento_modello = "rallentamento,   22300,   30,  300,  0, 0, 0";
const std::string abbattimento_modello = "abbattimento,   24000,  180";

std::vector<std::string> righe_treno_modello() {
    std::vector<std::string> righe;
    for (const auto& r : righe_treno()) {
        righe.push_back(r);
        if (r == "[rallentamenti]") righe.push_back(rallentamento_modello);
        if (r == "[codici]") righe.push_back(abbattimento_modello);
    }
    return righe;
}

}  // namespace

int scrivi_modello(const std::filesystem::path& cartella, std::ostream& uscita,
                   std::ostream& errori) {
    const std::vector<FileModello> modello = {
        {nel_cartella(cartella, nome_descrizione_linea(linea_incorporata)), righe_linea()},
        {nel_cartella(cartella, nome_descrizione_treno(linea_incorporata, treno_incorporato)),
         righe_treno_modello()},
    };
    bool rifiuto = false;
    for (const auto& m : modello)
        if (voce_presente(m.file)) {
            errori << "scenario-compile: " << utf8_del_percorso(m.file)
                   << ": esiste gia', non lo sovrascrivo: spostarlo o scegliere un'altra "
                      "cartella per --template\n";
            rifiuto = true;
        }
    if (rifiuto) return uscita_modello_presente;
    crea_cartella(cartella);
    // Created only where nothing is, both or neither: a file that another run or the
    // author puts there after the check above is never replaced.
    SostituzioneInsieme nuove;
    for (const auto& m : modello) nuove.aggiungi(m.file, testo_da_righe(m.righe));
    if (!nuove.conferma_se_assenti()) {
        for (const auto& m : modello)
            if (voce_presente(m.file))
                errori << "scenario-compile: " << utf8_del_percorso(m.file)
                       << ": e' comparso mentre scrivevo le descrizioni, non lo sovrascrivo "
                          "(nessuna descrizione scritta): spostarlo o scegliere un'altra "
                          "cartella per --template\n";
        return uscita_modello_presente;
    }
    for (const auto& m : modello) uscita << utf8_del_percorso(m.file) << "\n";
    uscita << "Descrizioni scritte: modificarle e compilarle con scenario-compile --out "
           << utf8_del_percorso(cartella) << " FILE_LINEA FILE_TRENO\n";
    return 0;
}

}  // namespace scenario
