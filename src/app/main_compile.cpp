// scenario-compile: compiles an author's own line and train descriptions.
#include <iostream>

#include "app/controllo.h"
#include "app/errore.h"
#include "app/esecuzione.h"
#include "app/nomi_file.h"
#include "app/riga_comando.h"
#include "platform/cartella.h"
#include "platform/file.h"

namespace {

using namespace scenario;

int compila_file(const OpzioniCompilazione& o) {
    // Before anything is read, written or deleted: a FIFO is never waited on.
    if (const int stato = ingressi_leggibili("scenario-compile", o.file_linea, o.file_treno))
        return stato;
    // The checker first, on standard error; it changes nothing the compile does.
    controlla_prima_di_compilare({o.con_profilo, o.silenzioso, false, o.nome_linea, o.nome_treno,
                                  o.file_linea, o.file_treno});
    InterfacciaConsole ui;
    const std::filesystem::path out = o.cartella_uscita;
    const PassoCompilazione passo{
        o.nome_linea,
        o.nome_treno,
        o.file_linea,
        o.file_treno,
        false,
        {nel_cartella(out, nome_file_profilo(o.nome_linea)),
         nel_cartella(out, nome_file_voci(o.nome_linea, o.nome_treno)),
         nel_cartella(out, nome_file_percorso(o.nome_linea, o.nome_treno))}};
    Rapporto rapporto;
    return esegui_e_riporta(rapporto, ui, [&] {
        return memorizza_percorso(o.con_profilo ? 1 : 0, passo, ui, rapporto);
    });
}

}  // namespace

int main(int argc, char** argv) {
    return esegui_main(programma_compilazione, argc, argv, [](const RigaComando& riga) {
        const auto o = opzioni_compilazione(riga);
        if (const auto* perche = std::get_if<std::string>(&o))
            return rispondi(uso_errato(programma_compilazione, *perche));
        return compila_file(std::get<OpzioniCompilazione>(o));
    });
}
