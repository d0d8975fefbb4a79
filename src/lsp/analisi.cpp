#include "lsp/analisi.h"

#include "app/compila.h"
#include "app/controllo.h"
#include "app/documenti.h"
#include "platform/cp1252.h"

namespace scenario::lsp {

namespace {

// A name the code page cannot hold is wrong usage for the compile, which then reads
// nothing: the one finding, on the file that carries the name.
std::optional<verifica::Segnalazione> nome_illeggibile(const Coppia& c) {
    for (const auto& [nome, file] :
         {std::pair{c.nome_linea, c.linea}, std::pair{c.nome_treno, c.treno}}) {
        try {
            (void)a_cp1252(nome);
        } catch (const ErroreCodifica&) {
            const std::string f = (file.empty() ? c.linea : file).string();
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

}  // namespace

Analisi::Analisi(Coppia coppia, TestoDescrizione linea, TestoDescrizione treno)
    : coppia_(std::move(coppia)), descrizioni_{std::move(linea), std::move(treno)} {
    descrizioni_.linea.nome = coppia_.linea.string();
    descrizioni_.treno.nome = coppia_.treno.string();
    if (auto s = nome_illeggibile(coppia_)) {
        segnalazioni_.push_back(std::move(*s));
        return;
    }
    const IngressoCompilazione letto{coppia_.nome_linea, coppia_.nome_treno, 1, descrizioni_};
    const Compilato compilato = compila(letto);
    tabelle_ = compilato.tabelle;
    voci_ = compilato.voci;
    OpzioniVerifica o;
    o.nome_linea = coppia_.nome_linea;
    o.nome_treno = coppia_.nome_treno;
    o.file_linea = descrizioni_.linea.nome;
    o.file_treno = descrizioni_.treno.nome;
    segnalazioni_ = verifica_compilato(o, letto, compilato);
    // The author's notes beside the train description, as scenario-check reads them.
    if (!coppia_.treno.empty()) {
        auto note = controlla_note(o.file_treno, o.nome_linea, o.nome_treno);
        segnalazioni_.insert(segnalazioni_.end(), note.begin(), note.end());
    }
}

const verifica::Lettura& Analisi::lettura() {
    if (!lettura_)
        lettura_ = verifica::leggi_record(
            descrizioni_, 1, [](const verifica::Record&) {}, true);
    return *lettura_;
}

}  // namespace scenario::lsp
