// scenario-compile: compiles an author's own line and train descriptions.
#include <iostream>

#include "app/errore.h"
#include "app/esecuzione.h"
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
    const std::filesystem::path out = o.cartella_uscita;
    const PassoCompilazione passo{o.nome_linea,
                                  o.nome_treno,
                                  o.file_linea,
                                  o.file_treno,
                                  false,
                                  {nel_cartella(out, nome_file_profilo(o.nome_linea)),
                                   nel_cartella(out, nome_file_voci(o.nome_linea, o.nome_treno)),
                                   nel_cartella(out, nome_file_percorso(o.nome_linea, o.nome_treno))}};
    Rapporto rapporto;
    return esegui_e_riporta(rapporto, ui,
                            [&] { return memorizza_percorso(o.con_profilo ? 1 : 0, passo, ui, rapporto); });
}
