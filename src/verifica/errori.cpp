#include "verifica/errori.h"

#include <algorithm>
#include <set>

#include "model/codici.h"
#include "verifica/avvisi.h"
#include "verifica/cause.h"
#include "verifica/testi.h"

namespace scenario::verifica {

namespace {

constexpr int max_errori = 200;
constexpr size_t max_candidati = 40;
// The compiles of the search, the pair's own aside: as many as fit in this many bytes of
// descriptions compiled again, within the bounds below. A search on small descriptions
// takes its time to find every error; on the largest, the checker costs a few compiles.
constexpr size_t byte_ricompilati = size_t{32} << 20;
constexpr int32_t compilazioni_minime = 2;
constexpr int32_t compilazioni_massime = 32;

int32_t compilazioni_ammesse(size_t byte) {
    const size_t n = byte_ricompilati / std::max<size_t>(byte, 1);
    return static_cast<int32_t>(std::clamp<size_t>(n, compilazioni_minime, compilazioni_massime));
}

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
    // Between a lone CR and an LF a blank stays: emptied, the line would vanish, the two
    // ends read as one CR LF.
    const bool unirebbe = inizio > 0 && t[inizio - 1] == '\r' && fine < t.size() && t[fine] == '\n';
    t.replace(inizio, fine - inizio, unirebbe ? " " : "");
}

// The column of a value on its record's line; the key's when the record took the value
// from a later line, where the column would point at another line.
int32_t colonna_sulla_riga(const Record& r, const Valore& v) {
    return v.linea == r.linea ? v.colonna : r.colonna;
}

class Ricerca {
public:
    Ricerca(const IngressoVerifica& in, const Lettura& l, std::vector<Segnalazione>& out)
        : in_(in), l_(l), out_(out), misure_(misure(l)) {
        testo_[0] = in.descrizioni.linea.byte.value_or("");
        testo_[1] = in.descrizioni.treno.byte.value_or("");
        ammesse_ = compilazioni_ammesse(testo_[0].size() + testo_[1].size());
    }

    void cerca(const std::optional<EsitoCompilazione>& intera);

private:
    const std::string& nome(int file) const {
        return file == 0 ? in_.descrizioni.linea.nome : in_.descrizioni.treno.nome;
    }
    // The two texts compiled, one of the search's compiles.
    EsitoCompilazione compila(std::string linea, std::string treno);
    bool esaurite() const { return compilazioni_ >= ammesse_; }
    // The search stops with the compiles it was allowed: said so, not in silence.
    void interrompi();
    const Record* record_a(const Lettura& l, int file, int32_t linea) const;
    // The texts as they stand after the records taken out, read again: a line that was
    // a value of a record taken out may now be a record of its own.
    const Lettura& riletta();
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
    void riporta_record(const EsitoCompilazione& e, int file, int32_t linea);
    bool riporta_progressive();
    bool riporta_cercando(const EsitoCompilazione& e, int file);
    const Record* occupante(const std::vector<Record>& tutti, const Record& r,
                            const std::vector<int64_t>& bersaglio) const;

    const IngressoVerifica& in_;
    const Lettura& l_;
    std::vector<Segnalazione>& out_;
    std::optional<Misure> misure_;
    std::string testo_[2];
    std::set<std::pair<int, int32_t>> tolte_;
    Descrizioni testi_riletti_;       // the bytes riletta_ views
    std::optional<Lettura> riletta_;  // read after tolte_riletta_ records were taken out
    size_t tolte_riletta_ = 0;
    std::optional<SorgenteErrore> ereditato_;  // where the compile itself names a status 15
    bool riquadro_riportato_ = false;
    int32_t compilazioni_ = 0;
    int32_t ammesse_ = compilazioni_massime;

    // No status, and no error box but the one already told.
    bool pulito(const EsitoCompilazione& e) const {
        return e.codice == 0 && (e.numero_riquadro == 0 || riquadro_riportato_);
    }
};

EsitoCompilazione Ricerca::compila(std::string linea, std::string treno) {
    ++compilazioni_;
    Descrizioni d;
    d.linea = {in_.descrizioni.linea.nome, true, std::move(linea)};
    d.treno = {in_.descrizioni.treno.nome, true, std::move(treno)};
    return in_.compila(d);
}

void Ricerca::interrompi() {
    out_.push_back({nome(0), 1, 1, Gravita::avviso,
                    "ricerca di altri errori interrotta dopo " + std::to_string(compilazioni_) +
                        " compilazioni di prova",
                    std::to_string(testo_[0].size() + testo_[1].size()) + " byte di descrizioni",
                    "al massimo " + std::to_string(ammesse_) + " compilazioni di prova",
                    "correggere gli errori riportati e controllare di nuovo"});
}

// The records stand in reading order: by file, then by line.
const Record* Ricerca::record_a(const Lettura& l, int file, int32_t linea) const {
    const auto r = std::lower_bound(l.record.begin(), l.record.end(), std::pair{file, linea},
                                    [](const Record& r, const std::pair<int, int32_t>& dove) {
                                        return std::pair{r.file, r.linea} < dove;
                                    });
    return r != l.record.end() && r->file == file && r->linea == linea ? &*r : nullptr;
}

const Lettura& Ricerca::riletta() {
    if (!riletta_ || tolte_riletta_ != tolte_.size()) {
        riletta_.reset();
        testi_riletti_.linea = {in_.descrizioni.linea.nome, true, testo_[0]};
        testi_riletti_.treno = {in_.descrizioni.treno.nome, true, testo_[1]};
        riletta_ = leggi_record(
            testi_riletti_, in_.con_profilo, [](const Record&) {}, true);
        tolte_riletta_ = tolte_.size();
    }
    return *riletta_;
}

const Record* Ricerca::occupante(const std::vector<Record>& tutti, const Record& r,
                                 const std::vector<int64_t>& bersaglio) const {
    const Record* trovato = nullptr;
    for (const Record& altro : tutti) {
        if (&altro == &r) break;
        if (tolte_.count({altro.file, altro.linea})) continue;
        for (const int64_t c : celle(altro))
            if (std::find(bersaglio.begin(), bersaglio.end(), c) != bersaglio.end())
                trovato = &altro;
    }
    return trovato;
}

void Ricerca::riporta_record(const EsitoCompilazione& e, int file, int32_t linea) {
    const std::vector<Record>* tutti = &l_.record;
    const Record* r = record_a(l_, file, linea);
    if (!r && !tolte_.empty()) {
        tutti = &riletta().record;
        r = record_a(*riletta_, file, linea);
    }
    Colpa c;
    c.codice = e.codice;
    c.posizione = e.posizione;
    c.file = nome(file);
    c.altro_file = nome(1 - file);
    c.linea = linea;
    c.record = r;
    c.tutti = tutti;
    c.misure = misure_;
    if (file == 0) c.ereditato = ereditato_;
    c.occupante = [this, r, tutti](const std::vector<int64_t>& bersaglio) -> std::string {
        if (!r) return "";
        const Record* o = occupante(*tutti, *r, bersaglio);
        if (!o) return "";
        const std::string dove = nome(o->file) + ":" + std::to_string(o->linea);
        if (o->genere == Genere::stazione)
            return "dalla fine della stazione " + leggibile(o->testo) + " (" + dove + ")";
        return "da " + dove + " (" + std::string(o->canonica) + " a " + metri(o->v(0)) + ")";
    };
    out_.push_back(errore_del_record(c));
}

bool Ricerca::riporta_progressive() {
    bool trovate = false;
    for (const Record& r : l_.record) {
        if (r.file != 0 || r.genere != Genere::progressiva || r.valori.size() < 2) continue;
        if (tolte_.count({0, r.linea})) continue;
        for (size_t i = 0; i < 2; ++i)
            if (r.v(i) % 50 != 0) {
                errore(0, r.linea, colonna_sulla_riga(r, r.valori[i]),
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
    // A status of the completion, which names a position only; else the box.
    const bool riquadro = e.codice == 0;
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
        if (esaurite()) break;
        std::string t = testo_[file];
        svuota_riga(t, r->linea);
        const EsitoCompilazione dopo =
            file == 0 ? compila(std::move(t), {}) : compila(testo_[0], std::move(t));
        const bool resta = riquadro ? dopo.numero_riquadro == e.numero_riquadro
                                    : dopo.codice == e.codice && dopo.posizione == e.posizione;
        if (resta) continue;
        const Valore& v = r->valori[0];
        if (riquadro)
            errore(file, r->linea, colonna_sulla_riga(*r, v),
                   "la cella 1 (posizioni da 0 a 24 m) e' riservata e la occupa \"" +
                       std::string(r->canonica) +
                       "\": la compilazione si ferma con il riquadro \" Errore n. " +
                       std::to_string(e.numero_riquadro) + "\"",
                   metri(r->v(0)), "una posizione di almeno 25 m (cella 2 o oltre)",
                   "spostare il record ad almeno 50 m dall'inizio della linea");
        else
            errore(file, r->linea, colonna_sulla_riga(*r, v),
                   "codice_errore " + std::to_string(e.codice) + ": " +
                       std::string(causa(e.codice)) + " (codice a " + metri(e.posizione) + ")",
                   metri(r->v(0)), "celle libere intorno al rallentamento per i suoi codici",
                   "allontanare il rallentamento da segnali, abbattimenti e altri rallentamenti");
        // A record in the reserved cell stays: taking it out would also free its cell or
        // entry for others and hide what it does to them; the box is told once.
        if (riquadro)
            riquadro_riportato_ = true;
        else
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
    if (esaurite()) interrompi();
    return false;
}

bool Ricerca::riporta(const EsitoCompilazione& e, int file) {
    if (e.codice == codice_progressive_non_multiple) return riporta_progressive();
    if (!e.sorgente.file.empty() && e.codice != 0) {
        const int f = e.sorgente.file == nome(file) ? file : 1 - file;
        if (tolte_.count({f, e.sorgente.linea})) return false;  // taken out already: no progress
        riporta_record(e, f, e.sorgente.linea);
        togli(f, e.sorgente.linea);
        if (e.codice == codice_guasto_lettura && f == 0 && !misure_) return false;
        // Without a route length or [generale] nothing after them can be checked.
        return e.codice != codice_lunghezza_eccessiva && e.codice != codice_generale_mancante;
    }
    if (e.codice == codice_guasto_lettura && file == 1)
        if (const Record* v = velocita_fuori_byte(l_.record, nullptr)) {
            out_.push_back(errore_di_velocita(
                nome(1), "codice_errore 25: " + std::string(causa(e.codice)), *v));
            return false;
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
    if (e.codice == 0 && riquadro_riportato_) return false;
    return riporta_cercando(e, file);
}

void Ricerca::cerca(const std::optional<EsitoCompilazione>& intera) {
    // The programs refuse such files before they check; the library says so all the same.
    for (int f = 0; f < 2; ++f) {
        const TestoDescrizione& d = f == 0 ? in_.descrizioni.linea : in_.descrizioni.treno;
        if (d.esiste && d.byte) continue;
        errore(f, 1, 1,
               std::string("descrizione ") + (f == 0 ? "della linea" : "del treno") +
                   " non trovata o illeggibile",
               d.nome, "un file ordinario leggibile", "controllare il nome e i permessi del file");
        return;
    }
    // A compile that ends clean set no status anywhere: a status is never cleared.
    EsitoCompilazione tutto = intera ? *intera : compila(testo_[0], testo_[1]);
    if (pulito(tutto)) return;
    if (tutto.codice == codice_fuori_percorso && tutto.sorgente.file == nome(1) &&
        nome(0) != nome(1))
        ereditato_ = tutto.sorgente;
    const size_t tolte_prima = tolte_.size();
    for (int giro = 0; giro < max_errori; ++giro) {
        if (esaurite()) return interrompi();
        const EsitoCompilazione sola = compila(testo_[0], {});
        const bool della_linea =
            !pulito(sola) &&
            (sola.codice == 0 || sola.sorgente.file == nome(0) || sola.sorgente.file.empty());
        if (della_linea) {
            if (!riporta(sola, 0)) return;
            continue;
        }
        if (tolte_.size() != tolte_prima) {  // texts changed since
            if (esaurite()) return interrompi();
            tutto = compila(testo_[0], testo_[1]);
        }
        if (pulito(tutto)) return;
        if (!riporta(tutto, 1)) return;
    }
}

}  // namespace

std::optional<EsitoCompilazione> compilazione_intera(const IngressoVerifica& in) {
    const Descrizioni& d = in.descrizioni;
    if (!d.linea.esiste || !d.linea.byte || !d.treno.esiste || !d.treno.byte) return std::nullopt;
    return in.compila(d);
}

bool pulita(const EsitoCompilazione& e) {
    return e.codice == 0 && e.numero_riquadro == 0;
}

void errori(const IngressoVerifica& in, const Lettura& l,
            const std::optional<EsitoCompilazione>& intera, std::vector<Segnalazione>& out) {
    Ricerca(in, l, out).cerca(intera);
}

}  // namespace scenario::verifica
