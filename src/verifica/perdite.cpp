#include "verifica/perdite.h"

#include <algorithm>

#include "platform/cp1252.h"
#include "verifica/testi.h"

namespace scenario::verifica {

namespace {

std::string_view nome_di(CosaTracciata c) {
    switch (c) {
        case CosaTracciata::pendenza:
            return "la pendenza";
        case CosaTracciata::montagna:
            return "il tratto di montagna";
        case CosaTracciata::indicatore:
            return "l'indicatore di velocita'";
        case CosaTracciata::cartello:
            return "il cartello";
        case CosaTracciata::velocita:
            return "il limite di velocita'";
        case CosaTracciata::aderenza:
            return "l'aderenza";
        case CosaTracciata::segnale:
            return "il segnale";
        case CosaTracciata::rallentamento:
            return "il rallentamento";
        case CosaTracciata::abbattimento:
            return "l'abbattimento";
        case CosaTracciata::stazione:
            break;
    }
    return "la stazione";
}

std::string dove(const std::string& file, int32_t linea) {
    return file + ":" + std::to_string(linea);
}

// What took the place, as the author finds it: "la fine della stazione X (F:27)".
std::string descritto(const AlPosto& a, bool cella) {
    std::string d;
    if (a.cosa == CosaTracciata::stazione)
        d = std::string(cella ? "la fine della stazione " : "la stazione ") + da_cp1252(a.nome);
    else
        d = std::string(nome_di(a.cosa));
    return d + " (" + dove(a.file, a.linea) + ")";
}

}  // namespace

void perdite(const IngressoVerifica& in, const EsitoCompilazione& e, const Lettura& l,
             std::vector<Segnalazione>& out) {
    for (const Perdita& p : e.perdite.prime) {
        const int file = p.file == in.descrizioni.linea.nome ? 0 : 1;
        const auto r = std::find_if(l.record.begin(), l.record.end(), [&](const Record& x) {
            return x.file == file && x.linea == p.linea && !x.valori.empty();
        });
        const Record* rec = r != l.record.end() ? &*r : nullptr;
        const int32_t colonna = rec ? rec->valori[0].colonna : 1;
        const std::string letto = rec ? metri(rec->v(0)) : "";
        const std::string cosa(nome_di(p.cosa));
        Segnalazione s{p.file, p.linea, colonna, Gravita::avviso, {}, letto, {}, {}};
        if (p.cella != 0 && p.al_posto) {
            s.cosa = "la cella " + std::to_string(p.cella) + " e' " + descritto(*p.al_posto, true) +
                     ": " + cosa + " non compare";
            s.atteso = "una cella che nessun altro record occupa";
            s.rimedio = "spostare " + cosa + " di almeno 50 m o spostare cio' che occupa la cella";
        } else if (p.cella != 0) {
            s.cosa = "dalla cella " + std::to_string(p.cella) +
                     " nessuna cella tiene cio' che il record scrive: " + cosa + " non compare";
            s.atteso = "celle che nessun altro record riscrive";
            s.rimedio = "allontanare il record da quelli che ne riscrivono le celle";
        } else if (p.motivo == MotivoPerdita::fine_prima_dell_inizio) {
            s.cosa = cosa + " non compare: la fine (" + metri(p.b) + ") non viene dopo l'inizio (" +
                     metri(p.a) + ") di almeno una cella di 50 m";
            const Valore* f = rec && rec->valori.size() > 1 ? &rec->valori[1] : nullptr;
            if (f) s.colonna = f->colonna;
            s.letto = metri(p.b);
            s.atteso = "una fine di almeno " + metri(int64_t{p.a} + 50);
            s.rimedio = "scrivere l'inizio e poi la fine, in ordine di percorso";
        } else if (p.al_posto) {
            s.cosa = cosa + " non compare: " + descritto(*p.al_posto, false) +
                     " ne prende il posto prima che una cella lo riceva";
            s.atteso = "una posizione in un'altra cella di 50 m";
            s.rimedio = "togliere uno dei due record o allontanarli di almeno 50 m";
        } else {
            s.cosa = cosa + " non compare: il record non scrive nessuna cella";
            s.atteso = "una posizione entro la linea";
            s.rimedio = "controllare la posizione e i valori del record";
        }
        out.push_back(std::move(s));
    }
    if (e.perdite.altre == 0) return;
    const Perdita& ultima = e.perdite.prime.back();
    out.push_back({ultima.file, ultima.linea, 1, Gravita::avviso,
                   "altri " + std::to_string(e.perdite.altre) +
                       " record dopo questo non compaiono nelle tabelle",
                   std::to_string(perdite_massime + e.perdite.altre) + " record persi",
                   "record che compaiono", "correggere i record detti e ricontrollare"});
}

}  // namespace scenario::verifica
