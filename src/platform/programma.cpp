#include "platform/programma.h"

#include <iostream>
#include <new>

#include "platform/versione.h"

namespace scenario {

Risposta uso_errato(const Programma& p, const std::string& perche) {
    return {uscita_uso_errato, p.nome + ": " + perche + "\n" + p.uso};
}

std::variant<RigaComando, Risposta> interpreta(const Programma& p,
                                               const std::vector<std::string>& argomenti) {
    std::vector<Opzione> opzioni = p.opzioni;
    opzioni.push_back({"help", false, 'h'});
    opzioni.push_back({"version"});
    auto esito = analizza_opzioni(argomenti, opzioni);
    if (const auto* e = std::get_if<ErroreRiga>(&esito)) return uso_errato(p, e->perche);
    RigaComando& riga = std::get<RigaComando>(esito);
    if (riga.operandi.size() > p.operandi_massimi)
        return uso_errato(p, "argomento non previsto " + riga.operandi[p.operandi_massimi]);
    if (riga.ha("help")) return Risposta{0, p.uso};
    if (riga.ha("version")) return Risposta{0, riga_versione(p.nome)};
    return std::move(riga);
}

int rispondi(const Risposta& r) {
    (r.stato == 0 ? std::cout : std::cerr) << r.testo;
    return r.stato;
}

int esegui_main(const Programma& p, int argc, char** argv,
                const std::function<int(const RigaComando&)>& corpo) {
    const auto esito = interpreta(p, std::vector<std::string>(argv + 1, argv + argc));
    if (const auto* r = std::get_if<Risposta>(&esito)) return rispondi(*r);
    try {
        return corpo(std::get<RigaComando>(esito));
    } catch (const std::bad_alloc&) {
        std::cerr << p.nome << ": " << messaggio_memoria_esaurita << std::endl;
        return uscita_memoria_esaurita;
    }
}

}  // namespace scenario
