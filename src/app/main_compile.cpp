// scenario-compile: compiles an author's own line and train descriptions.
#include <filesystem>
#include <iostream>
#include <system_error>

#include "app/controllo.h"
#include "app/documenti.h"
#include "app/errore.h"
#include "app/esecuzione.h"
#include "app/modello.h"
#include "app/nomi_file.h"
#include "app/riga_comando.h"
#include "platform/cartella.h"
#include "platform/file.h"
#include "platform/motivo.h"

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

// The output folder, with its parents, made when missing, as --template makes its own:
// the folder's lock lives in it, so it is made before anything is read.
void crea_cartella(const std::filesystem::path& cartella) {
    std::error_code e;
    std::filesystem::create_directories(cartella, e);
    if (e) throw ErroreFile(cartella, motivo_di_errno(e.value()));
}

int compila_file(const OpzioniCompilazione& o) {
    if (o.cartella_modello) {
        try {
            return scrivi_modello(*o.cartella_modello, std::cout, std::cerr);
        } catch (const ErroreFile& e) {
            std::cerr << "scenario-compile: " << e.file().string() << ": " << e.motivo()
                      << std::endl;
            return uscita_fatale;
        }
    }
    // Before anything is read, written or deleted: a FIFO is never waited on, and a
    // file larger than any description is never read.
    if (const int stato = ingressi_leggibili("scenario-compile", o.file_linea, o.file_treno))
        return stato;
    InterfacciaConsole ui;
    const std::filesystem::path out = o.cartella_uscita;
    // The author's notes, read under the folder's lock with the descriptions, checked with
    // them and written in the group of the binary files.
    const auto file_note = file_note_autore(o.file_treno, o.nome_linea, o.nome_treno);
    std::optional<NoteLette> note;
    PassoCompilazione passo{
        o.nome_linea,
        o.nome_treno,
        o.file_linea,
        o.file_treno,
        false,
        {nel_cartella(out, nome_file_profilo(o.nome_linea)),
         nel_cartella(out, nome_file_voci(o.nome_linea, o.nome_treno)),
         nel_cartella(out, nome_file_percorso(o.nome_linea, o.nome_treno))},
        o.scrivi_con_stato,
        true,
        // The checker, on standard error; it changes nothing the compile does, but with
        // --werror what it finds holds the files back.
        [&](const IngressoCompilazione& letto, const Compilato& c) {
            if (o.con_documenti) note = leggi_note_autore(file_note);
            const auto dalle_note =
                note ? segnalazioni_note(*note) : decltype(segnalazioni_note(*note)){};
            const auto trovate =
                controlla_compilato({o.con_profilo, o.silenzioso, o.avvisi_errori, o.nome_linea,
                                     o.nome_treno, o.file_linea, o.file_treno},
                                    letto, c, dalle_note);
            return o.avvisi_errori ? trattenuti_da_werror(trovate) : std::nullopt;
        },
        true};
    if (o.con_documenti)
        passo.altri_file = [&](SostituzioneInsieme& gruppo, const Compilato& c) {
            aggiungi_documenti(gruppo, documenti_in(out, o.nome_linea, o.nome_treno), c, note,
                               file_note);
        };
    Rapporto rapporto;
    return esegui_e_riporta(rapporto, ui, [&] {
        crea_cartella(out);
        const auto blocco = blocca_cartella(out, o.attende);
        if (!blocco) {
            std::cerr << "scenario-compile: " << out.string() << ": la cartella e' in uso da "
                      << "un'altra esecuzione: riprovare quando e' finita, o senza --no-wait "
                         "per attenderla"
                      << std::endl;
            return uscita_cartella_occupata;
        }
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
