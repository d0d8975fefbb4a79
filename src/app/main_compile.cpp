// scenario-compile: compiles an author's own line and train descriptions.
#include <iostream>

#include "app/compila.h"
#include "app/esecuzione.h"
#include "app/errore.h"
#include "app/nomi_file.h"
#include "app/riga_comando.h"
#include "platform/cartella.h"
#include "platform/file.h"

int main(int argc, char** argv) {
    using namespace scenario;
    auto esito = analizza_riga_comando(std::vector<std::string>(argv + 1, argv + argc));
    if (!esito.opzioni) {
        (esito.stato_uscita == 0 ? std::cout : std::cerr) << esito.messaggio;
        return esito.stato_uscita;
    }
    const auto& o = *esito.opzioni;
    // Before anything is read, written or deleted: a FIFO is never waited on.
    for (const std::string* f : {&o.file_linea, &o.file_treno})
        if (auto motivo = motivo_se_illeggibile(*f)) {
            std::cerr << "scenario-compile: " << *f << ": " << *motivo << std::endl;
            return uscita_ingresso;
        }
    InterfacciaConsole ui;
    Stato s;
    s.nome_linea = o.nome_linea;
    s.nome_treno = o.nome_treno;
    const std::filesystem::path out = o.cartella_uscita;
    const Descrizioni d{o.file_linea, o.file_treno, false};
    const FileBinari binari{nel_cartella(out, nome_file_profilo(s.nome_linea)),
                            nel_cartella(out, nome_file_voci(s.nome_linea, s.nome_treno)),
                            nel_cartella(out, nome_file_percorso(s.nome_linea, s.nome_treno))};
    int32_t j = o.con_profilo ? 1 : 0;
    return esegui_e_riporta(s, ui, [&] {
        memorizza_percorso(s, j, d, binari, ui);
        return stato_uscita(s);
    });
}
