/*
 * Builds a compile step whose two callbacks run later and share one holder for the author's notes.
 * The checker callback fills the holder and passes the findings on; the documents callback then
 * reads it, so it has to run second or it would find no notes.
 */
#include "app/compilazione_autore.h"

#include <memory>

#include "app/documenti.h"
#include "output/nomi_file.h"
#include "platform/cartella.h"
#include "platform/file.h"

namespace scenario {

// The callbacks keep their own copies of what they use, so the step can outlive `a`.
PassoCompilazione passo_autore(const CompilazioneAutore& a, ControlloAutore controlla) {
    const auto& out = a.cartella;
    // Read by the checker's hook and written by the documents' group of the same step.
    auto note = std::make_shared<std::optional<NoteLette>>();
    const auto file_note = file_note_autore(a.file_treno, a.nome_linea, a.nome_treno);
    PassoCompilazione passo{
        a.nome_linea,
        a.nome_treno,
        percorso_utf8(a.file_linea),
        percorso_utf8(a.file_treno),
        false,
        {nel_cartella(out, nome_file_profilo(a.nome_linea)),
         nel_cartella(out, nome_file_voci(a.nome_linea, a.nome_treno)),
         nel_cartella(out, nome_file_percorso(a.nome_linea, a.nome_treno))},
        a.scrivi_con_stato,
        true,
        [note, file_note, con_documenti = a.con_documenti, controlla = std::move(controlla)](
            const IngressoCompilazione& letto, const Compilato& c) {
            // This writes through the shared pointer; an optional captured by value would leave
            // the documents callback with its own copy, still empty.
            if (con_documenti) *note = leggi_note_autore(file_note);
            const auto dalle_note =
                *note ? segnalazioni_note(**note) : std::vector<verifica::Segnalazione>{};
            return controlla(letto, c, dalle_note);
        },
        true};
    // The same flag guards the reading of the notes above, so the documents callback exists only
    // when that read is also due.
    if (a.con_documenti)
        passo.altri_file =
            [note, file_note, documenti = documenti_in(out, a.nome_linea, a.nome_treno),
             programma = a.programma](SostituzioneInsieme& gruppo, const Compilato& c) {
                aggiungi_documenti(gruppo, documenti, c, *note, file_note, programma);
            };
    return passo;
}

void crea_cartella_uscita(const std::filesystem::path& cartella) {
    crea_cartella(cartella);
}

}  // namespace scenario
