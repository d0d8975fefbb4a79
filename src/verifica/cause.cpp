#include "verifica/cause.h"

#include <algorithm>

#include "model/arrotonda.h"
#include "model/codici.h"
#include "model/codifica_cella.h"
#include "verifica/testi.h"

namespace scenario::verifica {

// The cells a placed record occupies, as the placement procedures compute them.
std::vector<int64_t> celle(const Record& r) {
    if (r.valori.empty() || !nei_campi(r)) return {};
    const auto x = static_cast<int32_t>(r.v(0));
    switch (r.genere) {
        case Genere::segnale:
        case Genere::indicatori:
        case Genere::cartello:
            return {cella_di(x)};
        case Genere::abbattimento:
            return {arrotonda(x / 50.0)};
        case Genere::rallentamento: {
            std::vector<int64_t> c{cella_di(x), arrotonda((int64_t{x} + r.v(2)) / 50.0 + 1)};
            if (x > 1500) c.push_back(arrotonda((x - 1200) / 50.0 + 1));
            if (x > 1500 && r.v(4) != 0) {
                const int32_t k = arrotonda((x - 1200) / 50.0);
                for (int i = 0; i < 4; ++i) c.push_back(k - i);
            }
            return c;
        }
        default:
            return {};
    }
}

Segnalazione errore_del_record(const Colpa& colpa) {
    const Record* r = colpa.record;
    std::vector<Segnalazione> out;  // exactly one, pushed by the case that fits
    // A place is a line and a column. An error is told at its record's line: a value the
    // record took from a later line is told at the record's key.
    struct Posto {
        int32_t linea;
        int32_t colonna;
    };
    auto errore = [&](Posto dove, std::string cosa, std::string letto, std::string atteso,
                      std::string rimedio) {
        out.push_back({colpa.file, dove.linea, dove.colonna, Gravita::errore, std::move(cosa),
                       std::move(letto), std::move(atteso), std::move(rimedio)});
    };
    const int32_t c = colpa.codice;
    std::string cosa = "codice_errore " + std::to_string(c) + ": " + std::string(causa(c));
    const int32_t colonna_chiave = r ? r->colonna : 1;
    const Valore* v0 = r && !r->valori.empty() ? &r->valori[0] : nullptr;
    const Posto posto_chiave{colpa.linea, colonna_chiave};
    auto posto = [&](const Valore* v) {
        return v && v->linea == colpa.linea ? Posto{v->linea, v->colonna} : posto_chiave;
    };
    const Posto posto_p = posto(v0);
    const std::string p = metri(colpa.posizione);
    auto libera = [&](std::vector<int64_t> bersaglio, const char* cosa_sposta) {
        std::string occupata = "una cella libera";
        if (const std::string o = colpa.occupante(bersaglio); !o.empty())
            occupata += " (occupata da " + o + ")";
        errore(posto_p, cosa, p, occupata,
               std::string("spostare ") + cosa_sposta +
                   " di almeno 50 m o spostare cio' che occupa la cella");
    };
    const int32_t x = r ? static_cast<int32_t>(r->v(0)) : 0;
    switch (c) {
        case codice_lunghezza_eccessiva:
            errore(posto_p, cosa, v0 ? std::string(v0->token()) : "", "da 1 a 1000000 m",
                   "accorciare la linea a 1000000 m al massimo");
            return out.front();
        case codice_inizio_ripetizione:
        case codice_fine_ripetizione: {
            const size_t i = c == codice_inizio_ripetizione ? 0 : 1;
            const Valore* v = r && r->valori.size() > i ? &r->valori[i] : nullptr;
            errore(posto(v), cosa, v ? metri(v->valore) : "", "un multiplo di 50",
                   "scrivere una posizione multipla di 50");
            return out.front();
        }
        case codice_ripetizione_codici:
            errore(posto_chiave, cosa, r ? std::string(r->chiave) : "",
                   "una chiave con 4 o 9, es. \"ripetizione segnali 9 codici\"",
                   "scrivere nella chiave il numero dei codici, 4 o 9");
            return out.front();
        case codice_cartello_occupato:
            if (!r) break;  // the line holds no record of the first reading
            libera({cella_di(x)}, "il cartello");
            return out.front();
        case codice_abbattimento_occupato:
            if (!r) break;  // the line holds no record of the first reading
            libera({arrotonda(x / 50.0)}, "l'abbattimento");
            return out.front();
        case codice_segnale_occupato:
            if (!r) break;  // the line holds no record of the first reading
            libera({cella_di(x)}, "il segnale");
            return out.front();
        case codice_indicatore_occupato:
            if (!r) break;  // the line holds no record of the first reading
            libera({cella_di(x)}, "l'indicatore");
            return out.front();
        case codice_avviso_occupato:
        case codice_inizio_rallentamento_occupato:
        case codice_fine_rallentamento_occupato:
        case codice_preavviso_occupato: {
            if (!r) break;
            std::vector<int64_t> b;
            if (c == codice_avviso_occupato) b = {arrotonda((x - 1200) / 50.0 + 1)};
            if (c == codice_inizio_rallentamento_occupato) b = {cella_di(x)};
            if (c == codice_fine_rallentamento_occupato) {
                if (r->v(2) <= 25) {
                    const Valore* l = r->valori.size() > 2 ? &r->valori[2] : v0;
                    errore(posto(l), cosa, metri(r->v(2)), "una lunghezza di almeno 50 m",
                           "scrivere la lunghezza del rallentamento, positiva");
                    return out.front();
                }
                b = {arrotonda((int64_t{x} + r->v(2)) / 50.0 + 1)};
            }
            if (c == codice_preavviso_occupato) {
                const int32_t k = arrotonda((x - 1200) / 50.0);
                b = {k, k - 1, k - 2, k - 3};
            }
            libera(b, "il rallentamento");
            return out.front();
        }
        case codice_stazione_non_multipla: {
            const int64_t vicina = int64_t{arrotonda(x / 50.0)} * 50;
            errore(posto_p, cosa, p, "un multiplo di 50",
                   "scrivere " + metri(vicina) + " o un'altra posizione multipla di 50");
            return out.front();
        }
        case codice_lunghezza_stazione: {
            const Valore* l = r && r->valori.size() > 2 ? &r->valori[2] : v0;
            errore(posto(l), cosa, l ? metri(l->valore) : "", "un multiplo di 100",
                   "scrivere una lunghezza di stazione multipla di 100");
            return out.front();
        }
        case codice_stazioni_esaurite:
            errore(posto_chiave, cosa, r ? std::string(r->canonica) : "",
                   "stazioni e cartelli insieme entro le 80 voci",
                   "togliere stazioni o cartelli indicatori");
            return out.front();
        case codice_distanza_stazioni:
            errore(
                posto_p, cosa, p,
                "una zona che inizia almeno 350 m dopo la fine di quella della stazione precedente",
                "allontanare la stazione dalla precedente o accorciarne la zona; le stazioni vanno "
                "in ordine di percorso");
            return out.front();
        case codice_fine_zona_iniziale:
            errore(posto_p, cosa, r ? metri(x) : "", "una zona che finisce oltre 100 m",
                   "spostare la stazione piu' avanti");
            return out.front();
        case codice_fuori_percorso: {
            const int64_t margine = r && r->genere == Genere::stazione ? 800 : 100;
            std::string atteso = "una posizione entro la fine del percorso";
            if (colpa.misure)
                atteso = "al massimo " + metri(int64_t{50} * colpa.misure->numero_celle - margine) +
                         " (lunghezza percorso " + metri(colpa.misure->lunghezza) +
                         " piu' 7000 m di binario, meno " + metri(margine) + ")";
            if (colpa.ereditato)
                cosa += "; la compilazione lo riporta su " + colpa.ereditato->file + ":" +
                        std::to_string(colpa.ereditato->linea) +
                        ", il primo segnale o rallentamento del treno, che ne eredita lo stato";
            errore(posto_p, cosa, p, atteso,
                   "portare la posizione entro la linea o allungare \"lunghezza percorso\"");
            return out.front();
        }
        case codice_curva_non_valida:
            errore(posto_chiave, cosa, r ? std::string(r->chiave) : "",
                   "una chiave \"curva\" con d o s e una cifra da 1 a 6, es. \"curvad5\"",
                   "scrivere nella chiave la cifra della curva; il profilo non supera 1000000 m");
            return out.front();
        case codice_generale_mancante:
            errore({colpa.linea, 1}, cosa, "nessun [generale]",
                   "una riga [generale] prima dei record",
                   "aggiungere [generale] in testa al file");
            return out.front();
        case codice_guasto_lettura:
            break;
        default:
            break;
    }
    // A failure while reading the record: find what in it the reader could not take.
    if (r && !r->completo) {
        errore(posto_chiave, cosa + ": il file finisce dentro il record", std::string(r->chiave),
               "tutti i valori di \"" + std::string(r->canonica) + "\"", "completare il record");
        return out.front();
    }
    if (r)
        for (const Valore& v : r->valori)
            if (v.valore < v.minimo() || v.valore > v.massimo()) {
                errore(posto(&v), cosa + ": valore fuori dal campo che lo riceve",
                       leggibile(v.token()),
                       "da " + std::to_string(v.minimo()) + " a " + std::to_string(v.massimo()),
                       "scrivere un valore nei limiti del campo");
                return out.front();
            }
    if (r && r->file == 0 && !colpa.misure) {
        errore(posto_chiave, cosa + ": caratteristica prima della lunghezza del percorso",
               leggibile(r->chiave), "\"lunghezza percorso\" nel blocco generale",
               "scrivere \"lunghezza percorso, METRI\" subito dopo [generale]");
        return out.front();
    }
    if (r && r->genere == Genere::montagna) {
        const auto prima = std::count_if(
            colpa.tutti->begin(), colpa.tutti->end(),
            [&](const Record& k) { return k.genere == Genere::montagna && k.linea < r->linea; });
        if (prima >= 80) {
            errore(posto_chiave, cosa + ": troppi tratti di montagna",
                   std::to_string(prima + 1) + " tratti", "al massimo 80",
                   "togliere o unire tratti di montagna");
            return out.front();
        }
    }
    if (r && !r->valori.empty() && r->v(0) < 0) {
        errore(posto(&r->valori[0]), cosa + ": posizione negativa", metri(r->v(0)),
               "una posizione da 0 m in poi", "scrivere una posizione non negativa");
        return out.front();
    }
    if (r && r->genere == Genere::cartello) {
        const auto prima = std::count_if(
            colpa.tutti->begin(), colpa.tutti->end(),
            [&](const Record& k) { return k.genere == Genere::cartello && k.linea < r->linea; });
        if (prima >= 81) {
            errore(posto_chiave, cosa + ": troppi cartelli indicatori",
                   std::to_string(prima + 1) + " cartelli", "al massimo 81",
                   "togliere cartelli indicatori");
            return out.front();
        }
    }
    errore(
        posto_chiave, cosa, r ? leggibile(r->chiave) : "", "un record che il lettore sa collocare",
        "controllare le posizioni (non negative, entro la linea), il numero di cartelli e stazioni "
        "e la lunghezza dei testi");
    return out.front();
}

}  // namespace scenario::verifica
