/*
 * Turns a command line into either a parsed RigaComando for the program's body or a ready
 * Risposta, and runs the body only in the first case. interpreta decides this for both runners:
 * esegui_su_flussi answers on the caller's streams, while esegui_main uses the process's own and
 * also turns exhausted memory into an exit status.
 */
#include "platform/programma.h"

#include <iostream>
#include <new>

#include "platform/argomenti.h"
#include "platform/uscita_standard.h"
#include "platform/versione.h"

namespace scenario {

std::string uso_breve(const std::string& nome, const std::string& uso) {
    size_t fine = uso.find('\n');
    // Each indented line extends the synopsis: for "uso: a\n  b\n\nc" the search moves past "  b"
    // and stops at the empty line. When no newline is left, the whole text is the synopsis.
    while (fine != std::string::npos && fine + 1 < uso.size() && uso[fine + 1] == ' ')
        fine = uso.find('\n', fine + 1);
    const std::string sinossi = fine == std::string::npos ? uso : uso.substr(0, fine + 1);
    return sinossi + "Per il resto: " + nome + " --help\n";
}

Risposta uso_errato(const Programma& p, const std::string& perche) {
    return {uscita_uso, p.nome + ": " + perche + "\n" + uso_breve(p.nome, p.uso)};
}

std::variant<RigaComando, Risposta> interpreta(const Programma& p,
                                               const std::vector<std::string>& argomenti) {
    std::vector<Opzione> opzioni = p.opzioni;
    opzioni.push_back({"help", false, 'h'});
    opzioni.push_back({"version"});
    auto esito = analizza_opzioni(argomenti, opzioni);
    if (const auto* e = std::get_if<ErroreRiga>(&esito)) return uso_errato(p, e->perche);
    RigaComando& riga = std::get<RigaComando>(esito);
    // Excess operands win over --help, and --help over --version. With a maximum of 1 and three
    // operands, the message names operandi[1], the second; the size test keeps that index in
    // range.
    if (riga.operandi.size() > p.operandi_massimi)
        return uso_errato(p, "argomento non previsto " + riga.operandi[p.operandi_massimi]);
    if (riga.ha("help")) return Risposta{0, p.uso};
    if (riga.ha("version")) return Risposta{0, riga_versione(p.nome)};
    return std::move(riga);
}

int rispondi(const Risposta& r) {
    return rispondi(r, std::cout, std::cerr);
}

int rispondi(const Risposta& r, std::ostream& out, std::ostream& err) {
    (r.stato == 0 ? out : err) << r.testo;
    return r.stato;
}

int esegui_su_flussi(const Programma& p, const std::vector<std::string>& argomenti,
                     std::ostream& out, std::ostream& err,
                     const std::function<int(const RigaComando&)>& corpo) {
    const auto esito = interpreta(p, argomenti);
    if (const auto* r = std::get_if<Risposta>(&esito)) return rispondi(*r, out, err);
    return corpo(std::get<RigaComando>(esito));
}

int esegui_main(const Programma& p, int argc, char** argv,
                const std::function<int(const RigaComando&)>& corpo) {
    return con_uscita_controllata(p.nome, [&] {
        const auto esito = interpreta(p, argomenti_utf8(argc, argv));
        if (const auto* r = std::get_if<Risposta>(&esito)) return rispondi(*r);
        // Inside the checked call, so the status returned for exhausted memory passes through
        // con_uscita_controllata like the body's own.
        try {
            return corpo(std::get<RigaComando>(esito));
        } catch (const std::bad_alloc&) {
            std::cerr << p.nome << ": " << messaggio_memoria_esaurita << std::endl;
            return uscita_memoria_esaurita;
        }
    });
}

}  // namespace scenario
