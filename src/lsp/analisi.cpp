/*
 * Compiles a pair of descriptions in memory and gathers the findings of the compile's check and of
 * the notes' check in one list. The constructor works in a fixed order: it names the texts by
 * their paths, stops at a name outside the code page or at a missing line description, then
 * compiles, keeps the entry table and appends the findings. The records are read later, at the
 * first call of lettura, from the same texts.
 */
#include "lsp/analisi.h"

#include "app/compila.h"
#include "app/controllo.h"
#include "app/documenti.h"
#include "output/nomi_file.h"
#include "platform/cp1252.h"
#include "platform/percorso.h"

namespace scenario::lsp {

namespace {

// A name the code page cannot hold is wrong usage for the compile, which then reads
// nothing: the one finding, on the file that carries the name.
std::optional<verifica::Segnalazione> nome_illeggibile(const Coppia& c) {
    for (const auto& [nome, file] :
         {std::pair{c.nome_linea, c.linea}, std::pair{c.nome_treno, c.treno}}) {
        // The converted name is thrown away: only whether the conversion throws counts. The line's
        // name is tried first, so it alone is reported when both fail.
        try {
            (void)a_cp1252(nome);
        } catch (const ErroreCodifica&) {
            const std::string f = utf8_del_percorso((file.empty() ? c.linea : file));
            return verifica::Segnalazione{
                f,
                1,
                1,
                verifica::Gravita::errore,
                "nome \"" + nome + "\" con un carattere che Windows-1252 non ha",
                nome,
                "un nome di soli caratteri Windows-1252",
                "rinominare il file"};
        }
    }
    return std::nullopt;
}

// The other description of the pair, when no file of its name is there: the train's is
// what scenario-compile cannot go without; a line without a train is checked alone.
std::optional<verifica::Segnalazione> coppia_incompleta(const Coppia& c) {
    // This one is an error, at which the constructor stops; the missing train below is a warning,
    // and the compile still runs.
    if (c.linea.empty())
        return verifica::Segnalazione{
            utf8_del_percorso(c.treno),
            1,
            1,
            verifica::Gravita::errore,
            "descrizione della linea \"" + nome_descrizione_linea(c.nome_linea) +
                "\" non trovata nella cartella del treno",
            "nessun file",
            "\"" + nome_descrizione_linea(c.nome_linea) + "\" accanto al treno",
            "salvare la descrizione della linea nella stessa cartella, con quel nome"};
    // No train name is known here, so the messages show the file name with TRENO in its place.
    if (c.treno.empty())
        return verifica::Segnalazione{
            utf8_del_percorso(c.linea),
            1,
            1,
            verifica::Gravita::avviso,
            "nessuna descrizione del treno \"" + nome_descrizione_treno(c.nome_linea, "TRENO") +
                "\" nella cartella: la linea e' controllata da sola",
            "nessun file",
            "\"" + nome_descrizione_treno(c.nome_linea, "TRENO") + "\" accanto alla linea",
            "salvare la descrizione del treno nella stessa cartella: senza, scenario-compile "
            "non compila"};
    return std::nullopt;
}

}  // namespace

Analisi::Analisi(Coppia coppia, TestoDescrizione linea, TestoDescrizione treno)
    : coppia_(std::move(coppia)), descrizioni_{std::move(linea), std::move(treno)} {
    // Done before the early returns, so that an analysis cut short still has its texts named.
    // tabelle_ stays false then, and voci() gives null.
    descrizioni_.linea.nome = utf8_del_percorso(coppia_.linea);
    descrizioni_.treno.nome = utf8_del_percorso(coppia_.treno);
    if (auto s = nome_illeggibile(coppia_)) {
        segnalazioni_.push_back(std::move(*s));
        return;
    }
    if (auto s = coppia_incompleta(coppia_)) {
        const bool ferma = s->gravita == verifica::Gravita::errore;
        segnalazioni_.push_back(std::move(*s));
        if (ferma) return;
    }
    const IngressoCompilazione letto{coppia_.nome_linea, coppia_.nome_treno, 1, descrizioni_};
    const Compilato compilato = compila(letto);
    // `compilato` ends with the constructor, so what voci() needs later is copied out of it.
    tabelle_ = compilato.tabelle;
    voci_ = compilato.voci;
    OpzioniVerifica o;
    o.nome_linea = coppia_.nome_linea;
    o.nome_treno = coppia_.nome_treno;
    // Findings carry these strings as their file, and diagnostiche picks those of a document by
    // comparing them with its path in the same UTF-8 form.
    o.file_linea = descrizioni_.linea.nome;
    o.file_treno = descrizioni_.treno.nome;
    auto tutte = verifica_compilato(o, letto, compilato);
    segnalazioni_.insert(segnalazioni_.end(), tutte.begin(), tutte.end());
    // The author's notes beside the train description, as scenario-check reads them.
    if (!coppia_.treno.empty()) {
        auto note = controlla_note(o.file_treno, o.nome_linea, o.nome_treno);
        segnalazioni_.insert(segnalazioni_.end(), note.begin(), note.end());
    }
}

const verifica::Lettura& Analisi::lettura() {
    // Kept after the first call, so references to its records hold as long as this object does.
    // The first call writes the member without a lock, so calls from several threads need one
    // outside.
    if (!lettura_)
        lettura_ = verifica::leggi_record(
            descrizioni_, 1, [](const verifica::Record&) {}, true);
    return *lettura_;
}

}  // namespace scenario::lsp
