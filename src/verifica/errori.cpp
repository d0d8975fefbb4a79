#include "verifica/errori.h"

#include <algorithm>
#include <set>

#include "model/arrotonda.h"
#include "model/codici.h"
#include "model/codifica_cella.h"
#include "verifica/avvisi.h"
#include "verifica/testi.h"

namespace scenario::verifica {

namespace {

constexpr int max_errori = 200;
constexpr size_t max_candidati = 40;

// Empties line `n` (1-based) of `t`, keeping its end, so every other line keeps its number.
void svuota_riga(std::string& t, int32_t n) {
    size_t inizio = 0;
    for (int32_t linea = 1; linea < n; ++linea) {
        const size_t fine = t.find_first_of("\r\n", inizio);
        if (fine == std::string::npos) return;
        inizio = fine + ((t[fine] == '\r' && fine + 1 < t.size() && t[fine + 1] == '\n') ? 2 : 1);
    }
    size_t fine = t.find_first_of("\r\n", inizio);
    if (fine == std::string::npos) fine = t.size();
    t.erase(inizio, fine - inizio);
}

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

class Ricerca {
public:
    Ricerca(const IngressoVerifica& in, const Lettura& l, std::vector<Segnalazione>& out)
        : in_(in), l_(l), out_(out), misure_(misure(l)) {
        testo_[0] = in.descrizioni.linea.byte.value_or("");
        testo_[1] = in.descrizioni.treno.byte.value_or("");
    }

    void cerca();

private:
    const std::string& nome(int file) const {
        return file == 0 ? in_.descrizioni.linea.nome : in_.descrizioni.treno.nome;
    }
    EsitoCompilazione compila(bool con_treno, const std::string* linea = nullptr,
                              const std::string* treno = nullptr) const;
    const Record* record_a(int file, int32_t linea) const;
    void errore(int file, int32_t linea, int32_t colonna, std::string cosa, std::string letto,
                std::string atteso, std::string rimedio) {
        out_.push_back({nome(file), linea, colonna, Gravita::errore, std::move(cosa),
                        std::move(letto), std::move(atteso), std::move(rimedio)});
    }
    void togli(int file, int32_t linea) {
        svuota_riga(testo_[file], linea);
        tolte_.insert({file, linea});
    }
    // One status of a compile, reported at its record and taken out. False: stop.
    bool riporta(const EsitoCompilazione& e, int file);
    void riporta_record(const EsitoCompilazione& e, int file, const Record* r, int32_t linea);
    bool riporta_progressive();
    bool riporta_cercando(const EsitoCompilazione& e, int file);
    const Record* occupante(const Record& r, const std::vector<int64_t>& bersaglio) const;

    const IngressoVerifica& in_;
    const Lettura& l_;
    std::vector<Segnalazione>& out_;
    std::optional<Misure> misure_;
    std::string testo_[2];
    std::set<std::pair<int, int32_t>> tolte_;
    std::optional<SorgenteErrore> ereditato_;  // where the compile itself names a status 15
};

EsitoCompilazione Ricerca::compila(bool con_treno, const std::string* linea,
                                   const std::string* treno) const {
    Descrizioni d;
    d.linea = {in_.descrizioni.linea.nome, true, linea ? *linea : testo_[0]};
    d.treno = {in_.descrizioni.treno.nome, true,
               con_treno ? (treno ? *treno : testo_[1]) : std::string()};
    return in_.compila(d);
}

const Record* Ricerca::record_a(int file, int32_t linea) const {
    for (const Record& r : l_.record)
        if (r.file == file && r.linea == linea) return &r;
    return nullptr;
}

const Record* Ricerca::occupante(const Record& r, const std::vector<int64_t>& bersaglio) const {
    const Record* trovato = nullptr;
    for (const Record& altro : l_.record) {
        if (&altro == &r) break;
        if (tolte_.count({altro.file, altro.linea})) continue;
        for (const int64_t c : celle(altro))
            if (std::find(bersaglio.begin(), bersaglio.end(), c) != bersaglio.end())
                trovato = &altro;
    }
    return trovato;
}

std::string dove(const Record* r, const std::string& file) {
    return file + ":" + std::to_string(r->linea) + " (" + r->canonica + " a " + metri(r->v(0)) +
           ")";
}

void Ricerca::riporta_record(const EsitoCompilazione& e, int file, const Record* r, int32_t linea) {
    const int32_t c = e.codice;
    std::string cosa = "codice_errore " + std::to_string(c) + ": " + std::string(causa(c));
    const int32_t colonna_chiave = r ? r->colonna : 1;
    const Valore* v0 = r && !r->valori.empty() ? &r->valori[0] : nullptr;
    const int32_t colonna_p = v0 ? v0->colonna : colonna_chiave;
    const std::string p = metri(e.posizione);
    auto libera = [&](std::vector<int64_t> bersaglio, const char* cosa_sposta) {
        std::string occupata = "una cella libera";
        if (r)
            if (const Record* o = occupante(*r, bersaglio))
                occupata += " (occupata da " + dove(o, nome(o->file)) + ")";
        errore(file, linea, colonna_p, cosa, p, occupata,
               std::string("spostare ") + cosa_sposta +
                   " di almeno 50 m o spostare cio' che occupa la cella");
    };
    const int32_t x = r ? static_cast<int32_t>(r->v(0)) : 0;
    switch (c) {
        case codice_lunghezza_eccessiva:
            errore(file, linea, colonna_p, cosa, v0 ? std::string(v0->token) : "",
                   "da 1 a 1000000 m", "accorciare la linea a 1000000 m al massimo");
            return;
        case codice_inizio_ripetizione:
        case codice_fine_ripetizione: {
            const size_t i = c == codice_inizio_ripetizione ? 0 : 1;
            const Valore* v = r && r->valori.size() > i ? &r->valori[i] : nullptr;
            errore(file, linea, v ? v->colonna : colonna_chiave, cosa, v ? metri(v->valore) : "",
                   "un multiplo di 50", "scrivere una posizione multipla di 50");
            return;
        }
        case codice_ripetizione_codici:
            errore(file, linea, colonna_chiave, cosa, r ? r->chiave : "",
                   "una chiave con 4 o 9, es. \"ripetizione segnali 9 codici\"",
                   "scrivere nella chiave il numero dei codici, 4 o 9");
            return;
        case codice_cartello_occupato:
            if (r) libera({cella_di(x)}, "il cartello");
            return;
        case codice_abbattimento_occupato:
            if (r) libera({arrotonda(x / 50.0)}, "l'abbattimento");
            return;
        case codice_segnale_occupato:
            if (r) libera({cella_di(x)}, "il segnale");
            return;
        case codice_indicatore_occupato:
            if (r) libera({cella_di(x)}, "l'indicatore");
            return;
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
                    errore(file, linea, l->colonna, cosa, metri(r->v(2)),
                           "una lunghezza di almeno 50 m",
                           "scrivere la lunghezza del rallentamento, positiva");
                    return;
                }
                b = {arrotonda((int64_t{x} + r->v(2)) / 50.0 + 1)};
            }
            if (c == codice_preavviso_occupato) {
                const int32_t k = arrotonda((x - 1200) / 50.0);
                b = {k, k - 1, k - 2, k - 3};
            }
            libera(b, "il rallentamento");
            return;
        }
        case codice_stazione_non_multipla: {
            const int64_t vicina = int64_t{arrotonda(x / 50.0)} * 50;
            errore(file, linea, colonna_p, cosa, p, "un multiplo di 50",
                   "scrivere " + metri(vicina) + " o un'altra posizione multipla di 50");
            return;
        }
        case codice_lunghezza_stazione: {
            const Valore* l = r && r->valori.size() > 2 ? &r->valori[2] : v0;
            errore(file, linea, l ? l->colonna : 1, cosa, l ? metri(l->valore) : "",
                   "un multiplo di 100", "scrivere una lunghezza di stazione multipla di 100");
            return;
        }
        case codice_stazioni_esaurite:
            errore(file, linea, colonna_chiave, cosa, r ? r->canonica : "",
                   "stazioni e cartelli insieme entro le 80 voci",
                   "togliere stazioni o cartelli indicatori");
            return;
        case codice_distanza_stazioni:
            errore(
                file, linea, colonna_p, cosa, p,
                "una zona che inizia almeno 350 m dopo la fine di quella della stazione precedente",
                "allontanare la stazione dalla precedente o accorciarne la zona; le stazioni vanno "
                "in ordine di percorso");
            return;
        case codice_fine_zona_iniziale:
            errore(file, linea, colonna_p, cosa, r ? metri(x) : "",
                   "una zona che finisce oltre 100 m", "spostare la stazione piu' avanti");
            return;
        case codice_fuori_percorso: {
            const int64_t margine = r && r->genere == Genere::stazione ? 800 : 100;
            std::string atteso = "una posizione entro la fine del percorso";
            if (misure_)
                atteso = "al massimo " + metri(int64_t{50} * misure_->numero_celle - margine) +
                         " (lunghezza percorso " + metri(misure_->lunghezza) +
                         " piu' 7000 m di binario, meno " + metri(margine) + ")";
            if (ereditato_ && file == 0)
                cosa += "; la compilazione lo riporta su " + ereditato_->file + ":" +
                        std::to_string(ereditato_->linea) +
                        ", il primo segnale o rallentamento del treno, che ne eredita lo stato";
            errore(file, linea, colonna_p, cosa, p, atteso,
                   "portare la posizione entro la linea o allungare \"lunghezza percorso\"");
            return;
        }
        case codice_curva_non_valida:
            errore(file, linea, colonna_chiave, cosa, r ? r->chiave : "",
                   "una chiave \"curva\" con d o s e una cifra da 1 a 6, es. \"curvad5\"",
                   "scrivere nella chiave la cifra della curva; il profilo non supera 1000000 m");
            return;
        case codice_generale_mancante:
            errore(file, linea, 1, cosa, "nessun [generale]",
                   "una riga [generale] prima dei record",
                   "aggiungere [generale] in testa al file");
            return;
        case codice_guasto_lettura:
            break;
        default:
            break;
    }
    // A failure while reading the record: find what in it the reader could not take.
    if (r && !r->completo) {
        errore(file, linea, colonna_chiave, cosa + ": il file finisce dentro il record", r->chiave,
               "tutti i valori di \"" + r->canonica + "\"", "completare il record");
        return;
    }
    if (r)
        for (const Valore& v : r->valori)
            if (v.valore < v.minimo || v.valore > v.massimo) {
                errore(file, linea, v.colonna, cosa + ": valore fuori dal campo che lo riceve",
                       leggibile(v.token),
                       "da " + std::to_string(v.minimo) + " a " + std::to_string(v.massimo),
                       "scrivere un valore nei limiti del campo");
                return;
            }
    if (r && file == 0 && !misure_) {
        errore(file, linea, colonna_chiave,
               cosa + ": caratteristica prima della lunghezza del percorso", leggibile(r->chiave),
               "\"lunghezza percorso\" nel blocco generale",
               "scrivere \"lunghezza percorso, METRI\" subito dopo [generale]");
        return;
    }
    if (r && r->genere == Genere::montagna) {
        const auto prima = std::count_if(l_.record.begin(), l_.record.end(), [&](const Record& c) {
            return c.genere == Genere::montagna && c.linea < r->linea;
        });
        if (prima >= 80) {
            errore(file, linea, colonna_chiave, cosa + ": troppi tratti di montagna",
                   std::to_string(prima + 1) + " tratti", "al massimo 80",
                   "togliere o unire tratti di montagna");
            return;
        }
    }
    if (r && !r->valori.empty() && r->v(0) < 0) {
        errore(file, linea, r->valori[0].colonna, cosa + ": posizione negativa", metri(r->v(0)),
               "una posizione da 0 m in poi", "scrivere una posizione non negativa");
        return;
    }
    if (r && r->genere == Genere::cartello) {
        const auto prima = std::count_if(l_.record.begin(), l_.record.end(), [&](const Record& c) {
            return c.genere == Genere::cartello && c.linea < r->linea;
        });
        if (prima >= 81) {
            errore(file, linea, colonna_chiave, cosa + ": troppi cartelli indicatori",
                   std::to_string(prima + 1) + " cartelli", "al massimo 81",
                   "togliere cartelli indicatori");
            return;
        }
    }
    errore(
        file, linea, colonna_chiave, cosa, r ? leggibile(r->chiave) : "",
        "un record che il lettore sa collocare",
        "controllare le posizioni (non negative, entro la linea), il numero di cartelli e stazioni "
        "e la lunghezza dei testi");
}

bool Ricerca::riporta_progressive() {
    bool trovate = false;
    for (const Record& r : l_.record) {
        if (r.file != 0 || r.genere != Genere::progressiva || r.valori.size() < 2) continue;
        if (tolte_.count({0, r.linea})) continue;
        for (size_t i = 0; i < 2; ++i)
            if (r.v(i) % 50 != 0) {
                errore(0, r.linea, r.valori[i].colonna,
                       "codice_errore 2: " + std::string(causa(codice_progressive_non_multiple)),
                       metri(r.v(i)), "un multiplo di 50", "scrivere inizio e fine multipli di 50");
                trovate = true;
                break;
            }
        if (trovate) {
            togli(0, r.linea);
            return true;
        }
    }
    return false;
}

// A status or error box with no record of its own: the record whose removal ends it.
bool Ricerca::riporta_cercando(const EsitoCompilazione& e, int file) {
    std::vector<const Record*> candidati;
    const bool riquadro = e.numero_riquadro != 0;
    for (const Record& r : l_.record) {
        if (r.file != file || r.valori.empty() || tolte_.count({r.file, r.linea})) continue;
        if (riquadro ? r.v(0) > 1500 : std::llabs(r.v(0) - e.posizione) > 3000) continue;
        if (celle(r).empty() && r.genere != Genere::stazione) continue;
        candidati.push_back(&r);
    }
    std::stable_sort(candidati.begin(), candidati.end(), [&](const Record* a, const Record* b) {
        const bool ra = a->genere == Genere::rallentamento, rb = b->genere == Genere::rallentamento;
        if (ra != rb) return ra;
        return std::llabs(a->v(0) - e.posizione) < std::llabs(b->v(0) - e.posizione);
    });
    if (candidati.size() > max_candidati) candidati.resize(max_candidati);
    for (const Record* r : candidati) {
        std::string t = testo_[file];
        svuota_riga(t, r->linea);
        const EsitoCompilazione dopo = file == 0 ? compila(false, &t) : compila(true, nullptr, &t);
        const bool resta = riquadro ? dopo.numero_riquadro == e.numero_riquadro
                                    : dopo.codice == e.codice && dopo.posizione == e.posizione;
        if (resta) continue;
        const Valore& v = r->valori[0];
        if (riquadro)
            errore(file, r->linea, v.colonna,
                   "la cella 1 (posizioni da 0 a 24 m) e' riservata e la occupa \"" + r->canonica +
                       "\": la compilazione si ferma con il riquadro \" Errore n. " +
                       std::to_string(e.numero_riquadro) + "\"",
                   metri(r->v(0)), "una posizione di almeno 25 m (cella 2 o oltre)",
                   "spostare il record ad almeno 50 m dall'inizio della linea");
        else
            errore(file, r->linea, v.colonna,
                   "codice_errore " + std::to_string(e.codice) + ": " +
                       std::string(causa(e.codice)) + " (codice a " + metri(e.posizione) + ")",
                   metri(r->v(0)), "celle libere intorno al rallentamento per i suoi codici",
                   "allontanare il rallentamento da segnali e altri rallentamenti");
        togli(file, r->linea);
        return true;
    }
    errore(file, 1, 1,
           riquadro
               ? "cella 1 riservata occupata: riquadro \" Errore n. " +
                     std::to_string(e.numero_riquadro) + "\""
               : "codice_errore " + std::to_string(e.codice) + ": " + std::string(causa(e.codice)),
           metri(e.posizione), "nessun record nella cella riservata",
           "spostare le caratteristiche dei primi 50 m della linea");
    return false;
}

bool Ricerca::riporta(const EsitoCompilazione& e, int file) {
    if (e.codice == codice_progressive_non_multiple) return riporta_progressive();
    if (!e.sorgente.file.empty() && e.codice != 0) {
        const int f = e.sorgente.file == nome(file) ? file : 1 - file;
        if (tolte_.count({f, e.sorgente.linea})) return false;  // taken out already: no progress
        riporta_record(e, f, record_a(f, e.sorgente.linea), e.sorgente.linea);
        togli(f, e.sorgente.linea);
        if (e.codice == codice_guasto_lettura && f == 0 && !misure_) return false;
        // Without a route length or [generale] nothing after them can be checked.
        return e.codice != codice_lunghezza_eccessiva && e.codice != codice_generale_mancante;
    }
    if (e.codice == codice_guasto_lettura && file == 1) {
        errore(1, 1, 1, "codice_errore 25: " + std::string(causa(e.codice)), "",
               "un treno leggibile", "controllare la descrizione del treno");
        return false;
    }
    if (e.codice == codice_guasto_lettura) {
        const bool senza_lunghezza = !misure_;
        errore(0, l_.linea_generale[0] ? l_.linea_generale[0] : 1, 1,
               "codice_errore 25: " + std::string(causa(e.codice)),
               senza_lunghezza ? "nessuna \"lunghezza percorso\" valida" : "",
               "\"lunghezza percorso\" nel blocco generale",
               "scrivere \"lunghezza percorso, METRI\" subito dopo [generale]");
        return false;
    }
    return riporta_cercando(e, file);
}

void Ricerca::cerca() {
    if (!in_.descrizioni.linea.esiste || !in_.descrizioni.linea.byte) {
        errore(0, 1, 1, "descrizione della linea non trovata o illeggibile",
               in_.descrizioni.linea.nome, "un file leggibile",
               "controllare il nome e i permessi del file");
        return;
    }
    // A compile that ends clean set no status anywhere: a status is never cleared.
    EsitoCompilazione tutto = compila(true);
    if (tutto.codice == 0 && tutto.numero_riquadro == 0) return;
    if (tutto.codice == codice_fuori_percorso && tutto.sorgente.file == nome(1) &&
        nome(0) != nome(1))
        ereditato_ = tutto.sorgente;
    const size_t tolte_prima = tolte_.size();
    for (int giro = 0; giro < max_errori; ++giro) {
        const EsitoCompilazione sola = compila(false);
        const bool della_linea =
            sola.numero_riquadro != 0 ||
            (sola.codice != 0 && (sola.sorgente.file == nome(0) || sola.sorgente.file.empty()));
        if (della_linea) {
            if (!riporta(sola, 0)) return;
            continue;
        }
        if (tolte_.size() != tolte_prima) tutto = compila(true);  // texts changed since
        if (tutto.codice == 0 && tutto.numero_riquadro == 0) return;
        if (!riporta(tutto, 1)) return;
    }
}

}  // namespace

void errori(const IngressoVerifica& in, const Lettura& l, std::vector<Segnalazione>& out) {
    Ricerca(in, l, out).cerca();
}

}  // namespace scenario::verifica
