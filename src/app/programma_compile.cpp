#include "app/programma_compile.h"

#include <filesystem>
#include <iostream>

#include "app/compilazione_autore.h"
#include "app/controllo.h"
#include "app/errore.h"
#include "app/esecuzione.h"
#include "app/modello.h"
#include "app/riga_comando.h"
#include "platform/file.h"

namespace {

using namespace scenario;

// With --werror, why the checker's findings hold back the files of a compile without a
// status: any finding, or a checker that could not tell.
std::optional<std::string> trattenuti_da_werror(
    const std::vector<verifica::Segnalazione>& trovate) {
    if (trovate.empty()) return std::nullopt;
    return "perche' con --werror gli avvisi contano come errori (" + verifica::riepilogo(trovate) +
           ")";
}

int compila_file(const OpzioniCompilazione& o) {
    if (o.cartella_modello) {
        try {
            return scrivi_modello(percorso_utf8(*o.cartella_modello), std::cout, std::cerr);
        } catch (const ErroreFile& e) {
            std::cerr << "scenario-compile: " << utf8_del_percorso(e.file()) << ": " << e.motivo()
                      << std::endl;
            return uscita_fatale;
        }
    }
    // Before anything is read, written or deleted: a FIFO is never waited on, and a
    // file larger than any description is never read.
    if (const int stato = ingressi_leggibili("scenario-compile", o.file_linea, o.file_treno))
        return stato;
    InterfacciaConsole ui;
    const std::filesystem::path out = percorso_utf8(o.cartella_uscita);
    // The checker, on standard error, with the findings of the author's notes; it changes
    // nothing the compile does, but with --werror what it finds holds the files back.
    const PassoCompilazione passo =
        passo_autore({"scenario-compile", o.nome_linea, o.nome_treno, o.file_linea, o.file_treno,
                      out, o.con_documenti, o.scrivi_con_stato},
                     [&](const IngressoCompilazione& letto, const Compilato& c,
                         const std::vector<verifica::Segnalazione>& dalle_note) {
                         const auto trovate = controlla_compilato(
                             {o.con_profilo, o.silenzioso, o.avvisi_errori, o.nome_linea,
                              o.nome_treno, o.file_linea, o.file_treno},
                             letto, c, dalle_note);
                         return o.avvisi_errori ? trattenuti_da_werror(trovate) : std::nullopt;
                     });
    Rapporto rapporto;
    return esegui_e_riporta(rapporto, ui, [&] {
        crea_cartella_uscita(out);
        const auto blocco = blocca_cartella(out, o.attende);
        if (!blocco) {
            std::cerr << "scenario-compile: " << utf8_del_percorso(out)
                      << ": la cartella e' in uso da "
                      << "un'altra esecuzione: riprovare quando e' finita, o senza --no-wait "
                         "per attenderla"
                      << std::endl;
            return uscita_cartella_occupata;
        }
        return memorizza_percorso(o.con_profilo ? 1 : 0, passo, ui, rapporto);
    });
}

}  // namespace

namespace scenario {

int scenario_compile(int argc, char** argv) {
    return esegui_main(programma_compilazione, argc, argv, [](const RigaComando& riga) {
        const auto o = opzioni_compilazione(riga);
        if (const auto* perche = std::get_if<std::string>(&o))
            return rispondi(uso_errato(programma_compilazione, *perche));
        return compila_file(std::get<OpzioniCompilazione>(o));
    });
}

}  // namespace scenario
