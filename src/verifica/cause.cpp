/*
 * Turns a failed compile, described by a Colpa, into one error with its place, what was read, what
 * was expected and a remedy. errore_del_record first answers the codes that name their own cause.
 * A read failure says only that the record could not be taken, so the record is then tested
 * against one limit after another and the first that fits gives the error. The helpers work out
 * again what the compile derived from the record: its cells, its zone, the station before it. The
 * record can be null; the general error at the end covers the codes that need one.
 */
#include "verifica/cause.h"

#include <algorithm>

#include "model/arrotonda.h"
#include "model/celle_record.h"
#include "model/codici.h"
#include "model/codifica_cella.h"
#include "model/grammatica.h"
#include "model/guasto.h"
#include "model/limite_descrizione.h"
#include "verifica/testi.h"

namespace scenario::verifica {

// The cells the record would occupy, from the same function for every kind. It is empty when the
// values are missing, do not fit their fields or make the placing fail, so a caller that loops
// over it simply finds nothing to check.
std::vector<int64_t> celle(const Record& r) {
    if (r.valori.empty() || !nei_campi(r)) return {};
    std::vector<int32_t> valori;
    for (const Valore& v : r.valori) valori.push_back(static_cast<int32_t>(v.valore));
    try {
        const std::vector<int32_t> c = celle_del_record(r.genere, valori);
        return {c.begin(), c.end()};
    } catch (const GuastoLettura&) {
        return {};  // a zone beyond 32 bits: the reader places nothing either
    }
}

namespace {

// The values in 32 bits, filled with zeros up to six so that the indices 0 to 5 can be read. The
// narrowing is sound only after nei_campi.
std::vector<int32_t> valori_di(const Record& r) {
    std::vector<int32_t> v;
    for (const Valore& x : r.valori) v.push_back(static_cast<int32_t>(x.valore));
    v.resize(std::max<size_t>(v.size(), 6), 0);
    return v;
}

// The zone of a station record into `z`; false when its values give none.
bool zona(const Record& r, ZonaStazione& z) {
    // Six values are needed because the zone depends on the sixth as well as on the first three.
    if (!nei_campi(r) || r.valori.size() < 6) return false;
    const std::vector<int32_t> v = valori_di(r);
    try {
        z = zona_stazione(v[0], v[1], v[2], v[5]);
        return true;
    } catch (const GuastoLettura&) {
        return false;
    }
}

// The station record read before `r`, if any.
const Record* stazione_precedente(const Record& r, const std::vector<Record>& tutti) {
    const Record* p = nullptr;
    for (const Record& k : tutti) {
        // Records are told apart by address, so `r` must be an element of `tutti`. For a copy the
        // walk would not stop, and the last station of the file would come back.
        if (&k == &r) break;
        if (k.file == r.file && k.genere == Genere::stazione) p = &k;
    }
    return p;
}

// "300 m o 400 m": the multiples of the station length step nearest to `l`, nearer first.
std::string lunghezze_vicine(int64_t l) {
    const int64_t passo = passo_lunghezza_stazione;
    // Rounds down for negative lengths too, where plain division would round towards zero. With a
    // step of 100, -30 gives -129 / 100 = -1, hence -100 below and 0 above, and 0 is the nearer. A
    // length of 340 gives 300, and 350 gives both neighbours.
    const int64_t sotto = (l >= 0 ? l / passo : (l - passo + 1) / passo) * passo;
    const int64_t sopra = sotto + passo;
    if (l - sotto < sopra - l) return metri(sotto);
    if (l - sotto > sopra - l) return metri(sopra);
    return metri(sotto) + " o " + metri(sopra);
}

}  // namespace

namespace {
// The name of the file that holds `r`, which may be the other one of the two. It reads c.record,
// so the fault must have a record.
const std::string& nome_file(const Colpa& c, const Record& r) {
    return r.file == c.record->file ? c.file : c.altro_file;
}
}  // namespace

// Judges the last speed record before `prima_di`, or the last of all when that is null or not in
// the list. It returns the record if its limit does not fit the byte, otherwise null.
const Record* velocita_fuori_byte(const std::vector<Record>& tutti, const Record* prima_di) {
    const Record* trovato = nullptr;
    for (const Record& k : tutti) {
        if (&k == prima_di) break;
        // A later speed that fits sets the result back to null: what counts is the speed still
        // waiting to be written, not every bad one passed on the way.
        if (k.genere == Genere::velocita && nei_campi(k) && k.valori.size() > 1)
            trovato = velocita_nel_byte(static_cast<int32_t>(k.v(1))) ? nullptr : &k;
    }
    return trovato;
}

// Needs a record with at least two values, which velocita_fuori_byte ensures for those it returns.
// The upper bound comes from fifths: 1277 / 5 = 255.4 rounds to 255, while 1278 / 5 = 255.6 would
// need 256.
Segnalazione errore_di_velocita(const std::string& file, const std::string& cosa, const Record& v) {
    return {file,
            v.valori[1].linea,
            v.valori[1].colonna,
            Gravita::errore,
            cosa + ": limite di velocita' fuori dal byte che lo riceve",
            std::to_string(v.v(1)) + " km/h",
            "da 0 a 1277 km/h (in quinti, da 0 a 255)",
            "scrivere un limite di velocita' in km/h"};
}

// Each branch pushes one error and returns it at once, so out.front() is never read from an empty
// list. The order of the tests after the switch is part of the result: a record can break several
// limits, and the first one tested is what the author is told.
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
    // Null without a record or without values; posto() then falls back to the key.
    const Valore* v0 = r && !r->valori.empty() ? &r->valori[0] : nullptr;
    const Posto posto_chiave{colpa.linea, colonna_chiave};
    auto posto = [&](const Valore* v) {
        return v && v->linea == colpa.linea ? Posto{v->linea, v->colonna} : posto_chiave;
    };
    const Posto posto_p = posto(v0);
    const Posto posto_testo =
        r && r->linea_testo == colpa.linea ? Posto{r->linea_testo, r->colonna_testo} : posto_chiave;
    const std::string p = metri(colpa.posizione);
    // Shared by the codes for an occupied cell. `bersaglio` holds the cells the record wanted;
    // what already stands there is named only when occupante finds it.
    auto libera = [&](std::vector<int64_t> bersaglio, const char* cosa_sposta) {
        std::string occupata = "una cella libera";
        if (const std::string o = colpa.occupante(bersaglio); !o.empty())
            occupata += " (occupata " + o + ")";
        errore(posto_p, cosa, p, occupata,
               std::string("spostare ") + cosa_sposta +
                   " di almeno 50 m o spostare cio' che occupa la cella");
    };
    // 0 without a record, so the cases that compute cells from it leave the switch first when `r`
    // is null.
    const int32_t x = r ? static_cast<int32_t>(r->v(0)) : 0;
    switch (c) {
        case codice_lunghezza_eccessiva:
            errore(posto_p, cosa, v0 ? std::string(v0->token()) : "",
                   "da 1 a " + metri(lunghezza_massima_linea),
                   "accorciare la linea a " + metri(lunghezza_massima_linea) + " al massimo");
            return out.front();
        case codice_inizio_ripetizione:
        case codice_fine_ripetizione: {
            // Start and end of the repetition are the first and the second value, so one index
            // serves both codes.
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
            libera({cella_abbattimento(x)}, "l'abbattimento");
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
            // Without a record the tests after the switch are skipped too, and the general error
            // at the end is told.
            if (!r) break;
            std::vector<int64_t> b;
            // The four codes of a slowdown differ only in which of its cells was taken; all the
            // cells follow from the start and the length, the third value.
            const CelleRallentamento celle_r =
                celle_rallentamento(x, static_cast<int32_t>(r->v(2)));
            if (c == codice_avviso_occupato) b = {celle_r.avviso};
            if (c == codice_inizio_rallentamento_occupato) b = {celle_r.inizio};
            if (c == codice_fine_rallentamento_occupato) {
                // A length this short is itself the cause, so the error asks for at least 50 m
                // instead of naming an occupant.
                if (r->v(2) <= 25) {
                    const Valore* l = r->valori.size() > 2 ? &r->valori[2] : v0;
                    errore(posto(l), cosa, metri(r->v(2)), "una lunghezza di almeno 50 m",
                           "scrivere la lunghezza del rallentamento, positiva");
                    return out.front();
                }
                b = {celle_r.fine};
            }
            if (c == codice_preavviso_occupato) {
                // The advance notice takes several cells, counted back from its first: with three
                // cells and a first of 40, these are 40, 39 and 38. Any of them may be the
                // occupied one.
                for (int32_t i = 0; i < celle_preavviso; ++i) b.push_back(celle_r.preavviso - i);
            }
            libera(b, "il rallentamento");
            return out.front();
        }
        case codice_stazione_non_multipla: {
            // The suggested position is the multiple of 50 that arrotonda gives: 1230 m is 24.6
            // cells, hence cell 25 and 1250 m.
            const int64_t vicina = int64_t{arrotonda(x / 50.0)} * 50;
            errore(posto_p, cosa, p, "un multiplo di 50",
                   "scrivere " + metri(vicina) + " o un'altra posizione multipla di 50");
            return out.front();
        }
        case codice_lunghezza_stazione: {
            // Falls back to the first value when the record has fewer than three, and to null when
            // it has none; the remedy then names no length.
            const Valore* l = r && r->valori.size() > 2 ? &r->valori[2] : v0;
            errore(posto(l), cosa, l ? metri(l->valore) : "",
                   "un multiplo di " + metri(passo_lunghezza_stazione),
                   l ? "scrivere " + lunghezze_vicine(l->valore) + ", la lunghezza multipla di " +
                           metri(passo_lunghezza_stazione) + " piu' vicina"
                     : "scrivere una lunghezza di stazione multipla di " +
                           metri(passo_lunghezza_stazione));
            return out.front();
        }
        case codice_stazioni_esaurite:
            errore(posto_chiave, cosa, r ? std::string(r->canonica) : "",
                   "stazioni e cartelli insieme entro le 80 voci",
                   "togliere stazioni o cartelli indicatori");
            return out.front();
        case codice_distanza_stazioni: {
            const Record* prima = r ? stazione_precedente(*r, *colpa.tutti) : nullptr;
            ZonaStazione zona_prima, zona_questa;
            // The order of the tests matters: each zone is computed only when both records exist,
            // and the two zones may be read only when `zone` is true.
            const bool zone = prima && r && zona(*prima, zona_prima) && zona(*r, zona_questa);
            std::string atteso = "una zona che inizia almeno " + metri(distanza_minima_stazioni) +
                                 " dopo la fine di quella della stazione precedente";
            std::string rimedio =
                "allontanare la stazione dalla precedente o accorciarne la zona; le stazioni vanno "
                "in ordine di percorso";
            if (zone) {
                const int64_t limite = int64_t{zona_prima.fine} + distanza_minima_stazioni;
                // The zone moves with the progressive: the first multiple of 50 that
                // starts it at the limit.
                const int64_t q = x + (limite - zona_questa.inizio);
                // Rounds up to a multiple of 50. A limit of 1200 m, a zone starting at 990 m and a
                // station at 1130 m give q = 1340, then 1389 / 50 = 27 and 1350 m. A negative q
                // needs no 49, because division towards zero already rounds it up: -70 gives -50.
                const int64_t prima_ammessa = (q >= 0 ? (q + 49) / 50 : q / 50) * 50;
                atteso = "una zona che inizia da " + metri(limite) + " (la zona della stazione " +
                         leggibile(prima->testo) + " di " + nome_file(colpa, *prima) + ":" +
                         std::to_string(prima->linea) + " finisce a " + metri(zona_prima.fine) +
                         ", piu' " + metri(distanza_minima_stazioni) + "); questa inizia a " +
                         metri(zona_questa.inizio);
                rimedio = "portare la stazione ad almeno " + metri(prima_ammessa) +
                          " o accorciarne la zona; le stazioni vanno in ordine di percorso";
            }
            errore(posto_p, cosa, p, atteso, rimedio);
            return out.front();
        }
        case codice_fine_zona_iniziale:
            errore(posto_p, cosa, r ? metri(x) : "", "una zona che finisce oltre 100 m",
                   "spostare la stazione piu' avanti");
            return out.front();
        case codice_fuori_percorso: {
            // The margin depends on the kind of record, since some kinds need more track after
            // their position than others. Without a record the common one is used.
            const int64_t margine = r ? margine_di(r->genere) : margine_posizione;
            std::string atteso = "una posizione entro la fine del percorso";
            // The bound is the one where oltre_la_fine stops warning: a position that passes it by
            // a metre is this error. Without measures only the general wording is possible.
            if (colpa.misure)
                atteso = "al massimo " + metri(int64_t{50} * colpa.misure->numero_celle - margine) +
                         " (" + std::string(regola_lunghezza.canonica) + " " +
                         metri(colpa.misure->lunghezza) + " piu' " + metri(margine_oltre_la_fine) +
                         " di binario, meno " + metri(margine) + ")";
            // The error stays at the record that caused the fault, while the place where the
            // compile noticed it goes into the text. Without this the two reports would seem to
            // disagree.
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
                   "scrivere nella chiave la cifra della curva; il profilo non supera " +
                       metri(lunghezza_massima_linea));
            return out.front();
        case codice_generale_mancante:
            errore({colpa.linea, 1}, cosa, "nessun [generale]",
                   "una riga [generale] prima dei record",
                   "aggiungere [generale] in testa al file");
            // The compile points at the last field read; the fix goes at the top.
            out.front().linea = 1;
            return out.front();
        // Says nothing of the cause, so the tests after the switch look for it. Codes without a
        // case of their own go the same way.
        case codice_guasto_lettura:
            break;
        default:
            break;
    }
    // A failure while reading the record: find what in it the reader could not take.
    if (r && !r->completo) {
        // Tested first, because the checks that follow see only the values that were read and
        // could blame one of them for the missing rest.
        errore(posto_chiave, cosa + ": il file finisce dentro il record", std::string(r->chiave),
               "tutti i valori di \"" + std::string(r->canonica) + "\"", "completare il record");
        return out.front();
    }
    // Each value carries the limits of its own field, so the first one outside them is blamed.
    // Past this loop the narrowing to 32 bits no longer depends on what the author wrote.
    if (r)
        for (const Valore& v : r->valori)
            if (v.valore < v.minimo() || v.valore > v.massimo()) {
                errore(posto(&v), cosa + ": valore fuori dal campo che lo riceve",
                       leggibile(v.token()),
                       "da " + std::to_string(v.minimo()) + " a " + std::to_string(v.massimo()),
                       "scrivere un valore nei limiti del campo");
                return out.front();
            }
    // The limit counts bytes, not characters. The message quotes only the first 40, since the
    // whole text would swamp it.
    if (r && r->testo.size() > byte_massimi_testo) {
        errore(posto_testo, cosa + ": testo di " + std::to_string(r->testo.size()) + " byte",
               leggibile(r->testo.substr(0, 40)) + "...",
               "un testo di al massimo " + std::to_string(byte_massimi_testo) + " byte",
               "accorciare il testo di " + std::to_string(r->testo.size() - byte_massimi_testo) +
                   " byte almeno");
        return out.front();
    }
    if (r && r->genere == Genere::curva && colpa.misure && r->valori.size() > 1) {
        const int64_t ultimo = int64_t{colpa.misure->lunghezza} + margine_oltre_la_fine;
        // The second value of a curve is its length, so the end is the sum of the two: a start of
        // 10000 m and a length of 400 m end at 10400 m. If the last point is at 10200 m, the
        // remedy allows 200 m.
        const int64_t fine = r->v(0) + r->v(1);
        // The start is tested as well, because a negative length could bring the end back inside.
        // For a start past the last point the remedy says 0 m, not a negative length.
        if (fine > ultimo || r->v(0) > ultimo) {
            errore(
                posto(&r->valori[1]),
                cosa + ": la curva finisce a " + metri(fine) + ", oltre l'ultimo punto del profilo",
                metri(r->v(1)),
                "una curva che finisce entro " + metri(ultimo) + " (" +
                    std::string(regola_lunghezza.canonica) + " " + metri(colpa.misure->lunghezza) +
                    " piu' " + metri(margine_oltre_la_fine) + ")",
                "accorciare la curva a " + metri(std::max<int64_t>(0, ultimo - r->v(0))) +
                    " al massimo o allungare \"" + std::string(regola_lunghezza.canonica) + "\"");
            return out.front();
        }
    }
    if (r && r->genere == Genere::stazione && nei_campi(*r) && r->valori.size() >= 16) {
        // Hours, minutes and seconds are the last three of the sixteen values. 600000 hours make
        // 2160000000 seconds, more than a signed 32-bit field holds, although each value fits on
        // its own.
        const int64_t orario = r->v(13) * 3600 + r->v(14) * 60 + r->v(15);
        if (orario < INT32_MIN || orario > INT32_MAX) {
            errore(posto(&r->valori[13]), cosa + ": orario della stazione oltre i 32 bit",
                   std::to_string(r->v(13)) + ", " + std::to_string(r->v(14)) + ", " +
                       std::to_string(r->v(15)),
                   "ore, minuti e secondi di un orario, es. 8, 30, 0",
                   "scrivere l'orario in ore, minuti e secondi");
            return out.front();
        }
        ZonaStazione z;
        // Field limits and number of values were tested above, so a failure here can only come
        // from the computation of the zone, and the length is what the message points at.
        if (!zona(*r, z)) {
            errore(posto(&r->valori[2]), cosa + ": zona della stazione oltre i 32 bit",
                   metri(r->v(2)), "una lunghezza di stazione entro la linea",
                   "scrivere la lunghezza della stazione in metri");
            return out.front();
        }
    }
    // Features are measured against the length, so in the line description they cannot precede it.
    // Missing measures at this point mean that no accepted length is in force.
    if (r && r->file == 0 && !colpa.misure) {
        errore(posto_chiave, cosa + ": caratteristica prima della lunghezza del percorso",
               leggibile(r->chiave), "\"lunghezza percorso\" nel blocco generale",
               "scrivere \"lunghezza percorso, METRI\" subito dopo [generale]");
        return out.front();
    }
    if (r && r->genere == Genere::montagna) {
        // Counts the mountain records on earlier lines. With 80 before it, this one is the 81st,
        // which the message gives as prima + 1.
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
    // Comes before the test on cells, which would report a negative cell number where the written
    // position tells the author more.
    if (r && !r->valori.empty() && r->v(0) < 0) {
        errore(posto(&r->valori[0]), cosa + ": posizione negativa", metri(r->v(0)),
               "una posizione da 0 m in poi", "scrivere una posizione non negativa");
        return out.front();
    }
    // Cells 0 and numero_celle are both valid. A record can fail here although its position is on
    // the line, since some kinds also occupy cells before or after it.
    if (r && colpa.misure)
        for (const int64_t n : celle(*r))
            if (n < 0 || n > colpa.misure->numero_celle) {
                errore(posto_p, cosa + ": cella " + std::to_string(n) + " fuori dal percorso",
                       metri(x), "celle da 0 a " + std::to_string(colpa.misure->numero_celle),
                       "portare il record e le sue celle entro la linea");
                return out.front();
            }
    // An indicator's speeds are encoded into 16-bit fields, left then right side.
    if (r && r->genere == Genere::indicatori && nei_campi(*r) && r->valori.size() >= 9)
        for (size_t i = 1; i <= 3; ++i) {
            // Left speeds are values 1 to 3 and right speeds 5 to 7, so each pair is four apart: 1
            // with 5, 2 with 6, 3 with 7.
            const auto vs = static_cast<int32_t>(r->v(i));
            const auto vd = static_cast<int32_t>(r->v(i + 4));
            try {
                (void)codifica_velocita_indicatore(vd, vs);
            } catch (const GuastoLettura&) {
                // The encoding was tried only to see whether it throws. By the formula in the
                // message a left speed of 1700 already gives 34000, above 32767, so the error
                // points at the left value.
                errore(posto(&r->valori[i]),
                       cosa + ": velocita' dell'indicatore fuori dal campo di 16 bit",
                       std::to_string(vs) + " e " + std::to_string(vd),
                       "velocita' che danno round(destra / 5 + sinistra x 20) da -32768 a 32767",
                       "scrivere le velocita' dell'indicatore in km/h");
                return out.front();
            }
        }
    // A speed is written when the next speed record, or the end, fills its cells.
    if (r && r->genere == Genere::velocita)
        if (const Record* v = velocita_fuori_byte(*colpa.tutti, r)) {
            // The search stopped at `r`, so `v` is an earlier record and the error is placed
            // there. `r` is where the compile failed, and it appears only in the text.
            out.push_back(errore_di_velocita(colpa.file,
                                             cosa + "; la compilazione lo riporta su " +
                                                 colpa.file + ":" + std::to_string(colpa.linea) +
                                                 ", il record che ne riempie le celle",
                                             *v));
            return out.front();
        }
    if (r && r->genere == Genere::cartello) {
        // Counts as for the mountain stretches, but 81 signs are allowed here, so the 82nd is the
        // first to be refused.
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
    // Reached when no test above explains the failure. It names no cause, only the limits worth
    // checking, and it is also the answer when there is no record to examine.
    errore(
        posto_chiave, cosa, r ? leggibile(r->chiave) : "", "un record che il lettore sa collocare",
        "controllare le posizioni (non negative, entro la linea), il numero di cartelli e stazioni "
        "e la lunghezza dei testi");
    return out.front();
}

}  // namespace scenario::verifica
