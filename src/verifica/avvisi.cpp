/*
 * Collects warnings about the line and train descriptions, one record at a time. record() first
 * brings the route measures up to date, then runs the checks on key, numbers, borrowed values,
 * rounding, end of line and order, which append what they find to the shared out_. Records must
 * arrive in reading order, because the measures and the previous positions carry over from one to
 * the next. fine() comes after the last record, since its messages about the train rest on flags
 * that record() raised.
 */
#include "verifica/avvisi.h"

#include <algorithm>
#include <array>

#include "model/arrotonda.h"
#include "model/celle_record.h"
#include "model/codifica_cella.h"
#include "model/grammatica.h"
#include "model/limite_descrizione.h"
#include "platform/cp1252.h"
#include "verifica/testi.h"

namespace scenario::verifica {

namespace {

// One optional sign, then at least one digit and nothing else: "-0" passes, while "-", "8.5" and
// an empty token fail.
bool numero_scritto(std::string_view t) {
    size_t i = (!t.empty() && (t[0] == '+' || t[0] == '-')) ? 1 : 0;
    if (i == t.size()) return false;
    for (; i < t.size(); ++i)
        if (t[i] < '0' || t[i] > '9') return false;
    return true;
}

std::string valori(size_t n) {
    return std::to_string(n) + (n == 1 ? " valore" : " valori");
}

// The records a train description is expected to have, each with what its absence
// makes of the train.
struct Atteso {
    const Regola* regola;
    const char* senza;  // "nessun" or "nessuna"
    // Appended straight after the quoted key, so it carries its own colon; empty when the message
    // ends at the key.
    const char* effetto;
};
constexpr Atteso attesi[] = {
    {&regola_vetture, "nessun", ": treno di 0 vetture"},
    {&regola_velocita, "nessun", ": limite di 0 km/h su tutta la linea"},
    {&regola_aderenza, "nessuna", ": aderenza 0 su tutta la linea"},
    {&regola_stazione, "nessuna", ""},
};
// trovati_ is indexed in step with this table but sized by the constant in the header, so an entry
// added here without raising the constant must not build.
static_assert(std::size(attesi) == numero_record_attesi);

}  // namespace

void AvvisiDeiRecord::chiave(const Record& r) {
    const std::string_view k = senza_spazi_finali(r.chiave);
    // The written keys are in small letters: a key written so matches as it stands.
    const bool uguale = k == r.canonica || (r.regola && r.regola->senza_maiuscole &&
                                            ha_maiuscole(k) && minuscolo_cp1252(k) == r.canonica);
    // A curve key with no digit 1 to 6 is refused by the compile: its error says so.
    if (uguale || (r.genere == Genere::curva && svolta_della_chiave(r.chiave) == 0.0)) return;
    // The replacement spans k.size() bytes, so whatever senza_spazi_finali cut from the end of the
    // key stays in the line.
    avviso(r, r.linea, r.colonna,
           "chiave letta come \"" + std::string(r.canonica) + "\" perche' ne contiene le parole",
           leggibile(k), "\"" + std::string(r.canonica) + "\"",
           "scrivere \"" + std::string(r.canonica) +
               "\" se e' questo il record voluto, altrimenti correggere la chiave",
           false, std::string(r.canonica), k.size());
}

// A 0 is suspect only when its token is not a number: "0" passes in silence, while "abc" stored as
// 0 is reported.
void AvvisiDeiRecord::numeri(const Record& r) {
    for (const Valore& v : r.valori) {
        // A value borrowed from a later line is told by the record's own warning.
        // A value other than 0 was read from a written number.
        if (v.valore != 0 || v.linea != r.linea || v.token().empty() || numero_scritto(v.token()))
            continue;
        const std::string rimedio =
            r.genere == Genere::orologio
                ? "scrivere ore, minuti e secondi come tre numeri, es. \"orologio, 8, 0, 0\""
                : "scrivere il valore in cifre";
        // The closing true marks the warning as non_numerico; the other checks leave that flag
        // false.
        avviso(r, v.linea, v.colonna,
               "valore non numerico di \"" + std::string(r.canonica) + "\", letto come 0",
               leggibile(v.token()), "un numero intero", rimedio, true);
    }
}

void AvvisiDeiRecord::prestiti(const Record& r) {
    if (!r.completo) return;
    size_t sulla_riga = 0;
    int32_t ultima = r.linea;
    for (const Valore& v : r.valori) {
        if (v.linea == r.linea) ++sulla_riga;
        ultima = std::max(ultima, v.linea);
    }
    size_t totale = r.valori.size();
    // The text counts as one more value; a linea_testo of 0 means there is none to count.
    if (r.linea_testo != 0) {
        ++totale;
        if (r.linea_testo == r.linea) ++sulla_riga;
        ultima = std::max(ultima, r.linea_testo);
    }
    if (sulla_riga == totale) return;
    avviso(r, r.linea, r.colonna,
           "mancano valori sulla riga: " + std::to_string(totale - sulla_riga) +
               " sono presi dalle righe seguenti, fino alla riga " + std::to_string(ultima),
           valori(sulla_riga), valori(totale),
           "scrivere tutti i valori di \"" + std::string(r.canonica) +
               "\" sulla sua riga, separati da virgole");
}

// `i` picks the value to correct and `a` is its rounded metre. Callers multiply in 64 bits, so a
// product beyond int32_t arrives whole and is dropped here instead of wrapping into a false
// suggestion.
void AvvisiDeiRecord::arrotondata(const Record& r, size_t i, int64_t a) {
    if (a < INT32_MIN || a > INT32_MAX) return;  // no advice to write what cannot be read
    const Valore& v = r.valori[i];
    avviso(r, v.linea, v.colonna,
           "posizione di \"" + std::string(r.canonica) + "\" non multipla di 50 m: arrotondata a " +
               metri(a),
           metri(v.valore), "un multiplo di 50",
           "scrivere " + metri(a) + " o la posizione voluta, multipla di 50", false,
           std::to_string(a), v.lunghezza);
}

void AvvisiDeiRecord::arrotondamenti(const Record& r) {
    if (r.valori.empty() || !nei_campi(r)) return;
    const auto p = static_cast<int32_t>(r.v(0));
    // A position past the track is told as such; its rounding is no advice.
    if (misure_ && p > int64_t{50} * misure_->numero_celle) return;
    // Kinds turn metres into cells in different ways, so each case goes through its own
    // conversion; a shared formula could suggest a metre other than the one the record gets.
    switch (r.genere) {
        case Genere::pendenza:
        case Genere::velocita:
        case Genere::aderenza:
            // Dividing by 50.0 keeps the fraction for arrotonda: 130 m gives 2.6, where an integer
            // division would already have cut it to 2.
            if (p % 50 != 0) arrotondata(r, 0, int64_t{arrotonda(p / 50.0)} * 50);
            break;
        case Genere::segnale:
        case Genere::indicatori:
        case Genere::cartello:
            if (p % 50 != 0) arrotondata(r, 0, metro_della_cella(cella_di(p)));
            break;
        case Genere::abbattimento:
            if (p % 50 != 0) arrotondata(r, 0, int64_t{cella_abbattimento(p)} * 50);
            break;
        case Genere::montagna: {
            // The stretch covers its cells from the first to the last: it starts at the
            // first's position and ends where the last one ends.
            const CelleMontagna c = celle_montagna(p, static_cast<int32_t>(r.v(1)));
            if (p % 50 != 0) arrotondata(r, 0, int64_t{c.prima} * 50);
            if (r.valori.size() > 1 && r.v(1) % 50 != 0)
                arrotondata(r, 1, (int64_t{c.ultima} + 1) * 50);
            break;
        }
        case Genere::rallentamento:
            // At most one warning per record here: the third value is looked at only when the
            // position is already a multiple of 50.
            if (p % 50 != 0)
                arrotondata(r, 0, metro_della_cella(cella_di(p)));
            else if (r.valori.size() > 2 && r.v(2) % 50 != 0)
                arrotondata(r, 2, int64_t{arrotonda(r.v(2) / 50.0)} * 50);
            break;
        default:
            break;
    }
}

void AvvisiDeiRecord::oltre_la_fine(const Record& r) {
    if (!misure_ || r.valori.empty()) return;
    // The kinds listed are not measured against the route. A new kind falls to the default and has
    // its first value taken as a position, so one that holds something else there must be added to
    // the list.
    switch (r.genere) {
        case Genere::lunghezza:
        case Genere::progressiva:
        case Genere::sfondo:
        case Genere::ripetizione:
        case Genere::massa_frenata:
        case Genere::vetture:
        case Genere::orologio:
        case Genere::sabbia:
            return;
        default:
            break;
    }
    const int64_t p = r.v(0);
    const int64_t margine = margine_di(r.genere);
    // Only the band between the route's end and the end of the cells is warned about. With length
    // 1000, 30 cells and a margin of 100, position 1200 is told (1300 is within 1500), while 1450
    // is left to the error.
    if (p <= misure_->lunghezza) return;
    if (p + margine > int64_t{50} * misure_->numero_celle) return;  // an error: status 15
    const Valore& v = r.valori[0];
    avviso(r, v.linea, v.colonna,
           "\"" + std::string(r.canonica) + "\" oltre la fine della linea (" +
               std::string(regola_lunghezza.canonica) + " " + metri(misure_->lunghezza) + ")",
           metri(p), "al massimo " + metri(misure_->lunghezza),
           "portare la posizione entro la linea o allungare \"" +
               std::string(regola_lunghezza.canonica) + "\"");
}

void AvvisiDeiRecord::ordine(const Record& r) {
    const bool a_celle = r.genere == Genere::velocita || r.genere == Genere::aderenza ||
                         r.genere == Genere::pendenza;
    if ((!a_celle && r.genere != Genere::stazione) || r.valori.empty() || !nei_campi(r)) return;
    Precedente& prima = precedente_[static_cast<size_t>(r.genere)];
    // Copied before the next line overwrites the slot that `prima` refers to.
    const Precedente p = prima;
    // Stored even when out of order, so each record is compared with the one just before it, not
    // with the furthest: 500, 200, 300 warns at 200 only.
    prima = {true, r.v(0), r.linea};
    if (!p.visto) return;
    const auto x = static_cast<int32_t>(r.v(0));
    const auto y = static_cast<int32_t>(p.posizione);
    // Kinds laid on cells are compared after rounding, so two growing positions that fall in the
    // same cell are reported too. Stations are compared in metres, and equal positions pass.
    const bool fuori = a_celle ? arrotonda(x / 50.0) <= arrotonda(y / 50.0) : x < y;
    if (!fuori) return;
    const Valore& v = r.valori[0];
    avviso(
        r, v.linea, v.colonna,
        "\"" + std::string(r.canonica) + "\" fuori ordine: non dopo quello della riga " +
            std::to_string(p.linea) + " (" + metri(y) + ")",
        metri(x), "oltre " + metri(y) + (a_celle ? ", in un'altra cella di 50 m" : ""),
        "scrivere i record \"" + std::string(r.canonica) + "\" in ordine di posizione crescente");
}

void AvvisiDeiRecord::brevi(const Lettura& l) {
    const TestoDescrizione* file[2] = {&d_.linea, &d_.treno};
    // Index 0 is the line and 1 the train, as in l.vuota and l.linea_generale.
    for (int i = 0; i < 2; ++i) {
        if (!file[i]->byte) continue;
        if (l.vuota[i]) {
            out_.push_back({file[i]->nome, 1, 1, Gravita::avviso,
                            i == 0 ? "descrizione della linea vuota"
                                   : "descrizione del treno vuota: treno di 0 vetture, senza "
                                     "limiti di velocita' ne' aderenza",
                            "nessuna riga", "[generale] e i record",
                            "partire dalla descrizione incorporata (scenario-compile --template)"});
            continue;
        }
        if (i == 1 && l.linea_generale[1] == 0)
            out_.push_back({file[i]->nome, 1, 1, Gravita::avviso,
                            "manca [generale]: del treno non si legge nulla", "nessun [generale]",
                            "[generale] prima dei record",
                            "aggiungere la riga [generale] in testa"});
    }
    // Each of these causes has had its own warning or has no text to speak of; going on would
    // repeat it once for every expected record.
    if (!d_.treno.byte || l.vuota[1] || l.linea_generale[1] == 0) return;
    if (!record_del_treno_) {
        out_.push_back({d_.treno.nome, l.linea_generale[1], 1, Gravita::avviso,
                        "descrizione del treno senza record: treno di 0 vetture, senza limiti di "
                        "velocita' ne' aderenza",
                        "nessun record dopo [generale]", "i record del treno",
                        "partire dalla descrizione incorporata (scenario-compile --template)"});
        return;
    }
    // A missing record has no line of its own, so the warning points at the train's [generale].
    for (size_t i = 0; i < std::size(attesi); ++i) {
        const Atteso& a = attesi[i];
        const std::string chiave(a.regola->canonica);
        if (!trovati_[i])
            out_.push_back({d_.treno.nome, l.linea_generale[1], 1, Gravita::avviso,
                            std::string(a.senza) + " \"" + chiave + "\"" + a.effetto,
                            "nessun record valido", "almeno un record \"" + chiave + "\"",
                            "aggiungere un record \"" + chiave + "\" dopo [generale]"});
    }
}

void AvvisiDeiRecord::utf8(const TestoDescrizione& t, int file) {
    if (!t.byte || !ha_byte_alti(*t.byte)) return;
    const std::string_view b = *t.byte;
    int32_t linea = 1;
    size_t inizio = 0;
    // The bound includes b.size(): after a final line end one empty line is still visited, and the
    // break below closes the loop.
    while (inizio <= b.size()) {
        size_t fine = inizio;
        while (fine < b.size() && b[fine] != '\r' && b[fine] != '\n') ++fine;
        const std::string_view riga = b.substr(inizio, fine - inizio);
        // One warning per line, for its first sequence only; the column counts bytes, not
        // characters.
        if (const SequenzaUtf8 s = prima_sequenza_utf8(riga); s.lunghezza > 0) {
            const std::string_view seq = riga.substr(s.inizio, s.lunghezza);
            out_.push_back({nome(file), linea, static_cast<int32_t>(s.inizio) + 1, Gravita::avviso,
                            "testo UTF-8: ogni byte e' letto come un carattere Windows-1252",
                            std::string(seq), "un carattere Windows-1252 di un byte",
                            "salvare il file in Windows-1252 (ora \"" + std::string(seq) +
                                "\" diventa \"" + da_cp1252(seq) + "\")"});
        }
        if (fine >= b.size()) break;
        // CR LF is one line end, a lone CR or LF also one. Counting CR LF twice would shift the
        // number of every later line.
        inizio = fine + ((b[fine] == '\r' && fine + 1 < b.size() && b[fine + 1] == '\n') ? 2 : 1);
        ++linea;
    }
}

// Every length record precedes the records measured against it: it is read only in the
// general block, before the features and the train. So the measures taken up to a
// record are those of the whole description.
void AvvisiDeiRecord::record(const Record& r) {
    // Comes before the checks because arrotondamenti and oltre_la_fine read misure_.
    aggiorna_misure(misure_, r);
    if (r.file == 1) {
        record_del_treno_ = true;
        // A flag once raised stays up. A vetture record with 0 cars or fewer does not raise its
        // own, so brevi still tells of a train without cars unless another record gives some.
        for (size_t i = 0; i < std::size(attesi); ++i)
            trovati_[i] = trovati_[i] || (r.genere == attesi[i].regola->genere &&
                                          !(r.genere == Genere::vetture && r.v(0) <= 0));
    }
    chiave(r);
    numeri(r);
    prestiti(r);
    arrotondamenti(r);
    oltre_la_fine(r);
    ordine(r);
}

// Meant to run once: a second call would append the same warnings again.
void AvvisiDeiRecord::fine(const Lettura& l) {
    brevi(l);
    utf8(d_.linea, 0);
    utf8(d_.treno, 1);
}

void aggiorna_misure(std::optional<Misure>& m, const Record& r) {
    if (r.file != 0 || r.genere != Genere::lunghezza || r.valori.empty()) return;
    const int64_t v = r.v(0);
    // A length that cannot be used clears an earlier good one, so the last length record decides.
    // The lower bound asks for at least 50 m, margin included.
    if (!nei_campi(r) || v > lunghezza_massima_linea || v + margine_oltre_la_fine < 50) {
        m.reset();
        return;
    }
    const auto lunghezza = static_cast<int32_t>(v);
    // The cells cover the margin as well as the route, which is why a position can lie past
    // `lunghezza` and still fall on a cell.
    m = Misure{lunghezza, arrotonda((lunghezza + margine_oltre_la_fine) / 50.0)};
}

// Replays the step that record() takes, so both ways end with the same measures; empty when no
// length was accepted.
std::optional<Misure> misure(const Lettura& l) {
    std::optional<Misure> m;
    for (const Record& r : l.record) aggiorna_misure(m, r);
    return m;
}

bool nei_campi(const Record& r) {
    // A record short of values fails even if those it has would fit.
    return r.valori_nei_campi && r.completo;
}

}  // namespace scenario::verifica
