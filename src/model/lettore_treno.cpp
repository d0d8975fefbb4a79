// The train half of the reader: train values, speed-limit and adhesion fills, signals,
// slowdowns, code points and stations, then the tails and the progressive check.
#include <array>

#include "model/arrotonda.h"
#include "model/celle_record.h"
#include "model/codici.h"
#include "model/codifica_cella.h"
#include "model/grammatica.h"
#include "model/guasto.h"
#include "model/lettore_comune.h"
#include "model/piazzamento.h"
#include "model/tracce.h"

namespace scenario::lettura {

namespace {

// A speed or adhesion run: the next cell to fill, the value it takes and the record
// that gave that value (-1 for none).
struct Corsa {
    Impronta impronta;
    // Fills move this forward and traces read it back: cursore - 1 is the last cell written, so a
    // run that wrote nothing gives a range that ends before it starts.
    int32_t cursore = 0;
    // Starts at 0, so cells ahead of the first record get 0: a first speed at 500 leaves cells
    // 0..9 at 0.
    int32_t precedente = 0;
    int32_t autore = -1;
};

// Carried through all handlers of one train description. Station numbers and both run cursors live
// here, so records depend on those read before them.
struct LetturaTreno {
    Stato& s;
    Sorgente src;
    // Upper bound for station entries. With no sign read it is 80 and each sign lowers it by one,
    // since signs take entries downwards from 80.
    int32_t indice_cartello;
    int32_t stazione = 1;  // number of the next station, also its entry
    Corsa velocita{Impronta::velocita};
    Corsa aderenza{Impronta::aderenza};
};

// A speed is stored as its fifth, 75 as 15, and one whose fifth does not fit a byte (-3, 1280)
// fails here, when a cell is written, not when its record is read. Adhesion keeps only the low 8
// bits: 300 becomes 44.
void scrivi(Cella& c, const Corsa& corsa) {
    if (corsa.impronta == Impronta::velocita)
        c.vel_limite = quinto_della_velocita(corsa.precedente);
    else
        c.aderenza = static_cast<uint8_t>(corsa.precedente);
}

// The previous value up to cell `fino`, a mark of the record that gave it.
void riempi_corsa(LetturaTreno& t, Corsa& corsa, int64_t fino) {
    // Kept because the fill advances the cursor by reference, and the trace needs both ends of the
    // range.
    const int32_t prima = corsa.cursore;
    riempi(t.s, corsa.cursore, fino, [&corsa](Cella& c) { scrivi(c, corsa); });
    traccia_campo(t.s, corsa.autore, corsa.impronta, prima, corsa.cursore - 1);
}

// A speed or adhesion record (p, value): the previous value fills the cells up to
// round(p / 50), then the record's value becomes the previous one.
Passo leggi_corsa(LetturaTreno& t, Corsa& corsa, const Regola& regola,
                  std::vector<LimiteLetto>* letti = nullptr) {
    // Both values are taken before the position is checked, so a short record fails before it can
    // touch the run.
    ValoriRecord v(t.src.campi, regola);
    const int32_t p = v.intero();
    const int32_t valore = v.intero();
    if (const Passo passo = controlla_posizione(t.s, t.src, p, margine_posizione);
        passo != Passo::avanti)
        return passo;
    // Comes after the position check, so a speed beyond the line never enters the list of limits.
    if (letti) letti->push_back({p, valore});
    const int32_t r = traccia_record(
        t.s, 1, t.src.linea_record(),
        corsa.impronta == Impronta::velocita ? CosaTracciata::velocita : CosaTracciata::aderenza);
    const int32_t w = arrotonda(p / 50.0);
    // A record at position 0 has no cells before it: it only sets the value that the next record
    // or the tail will write.
    if (w > 0) riempi_corsa(t, corsa, w);
    // The fill above and this call need the old author, so the new one is set only afterwards.
    traccia_sostituito(t.s, corsa.autore, r);
    corsa.autore = r;
    traccia_in_attesa(t.s, r);
    // Has to follow the fill. For "0, 30" then "2000, 75", cells 0..39 take 6 from the 30; set
    // earlier, they would take 15 from the 75.
    corsa.precedente = valore;
    return Passo::avanti;
}

Passo leggi_segnale(LetturaTreno& t) {
    std::array<int32_t, regola_segnale.campi.size()> v{};
    ValoriRecord valori(t.src.campi, regola_segnale);
    for (auto& x : v) x = valori.intero();
    if (const Passo p = controlla_posizione(t.s, t.src, v[0], margine_posizione);
        p != Passo::avanti)
        return p;
    const int32_t r = traccia_record(t.s, 1, t.src.linea_record(), CosaTracciata::segnale);
    const int32_t codice =
        memo_segnale(t.s, v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9], v[10]);
    // A status 15 inherited from the line description also counts as a failure here, although the
    // signal's cell is already written by then.
    if (codice == codice_nessun_errore) traccia_punto(t.s, r, cella_di(v[0]));
    return dopo_piazzamento(t.s, t.src, codice, v[0]);
}

Passo leggi_rallentamento(LetturaTreno& t) {
    std::array<int32_t, regola_rallentamento.campi.size()> v{};
    ValoriRecord valori(t.src.campi, regola_rallentamento);
    for (auto& x : v) x = valori.intero();
    if (const Passo p = controlla_posizione(t.s, t.src, v[0], margine_posizione);
        p != Passo::avanti)
        return p;
    const int32_t r = traccia_record(t.s, 1, t.src.linea_record(), CosaTracciata::rallentamento);
    const int32_t codice = memo_rallentamento(t.s, v[0], v[1], v[2], v[3], v[4], v[5]);
    // One slowdown touches several cells, so each one is traced. A record at 10000 of length 1000
    // marks cells 173, 177, 201 and 221 among them.
    if (codice == codice_nessun_errore)
        for (const int32_t c :
             celle_del_record(Genere::rallentamento, std::vector<int32_t>(v.begin(), v.end())))
            traccia_punto(t.s, r, c);
    const Passo p = dopo_piazzamento(t.s, t.src, codice, v[0]);
    // Only a slowdown that was placed without an error joins the list.
    if (p == Passo::avanti)
        t.s.letture.rallentamenti.push_back({v[0], v[1], v[2], v[3], v[4], v[5]});
    return p;
}

Passo leggi_abbattimento(LetturaTreno& t) {
    ValoriRecord v(t.src.campi, regola_abbattimento);
    const int32_t p = v.intero();
    const int32_t codice = v.intero();
    if (const Passo passo = controlla_posizione(t.s, t.src, p, margine_posizione);
        passo != Passo::avanti)
        return passo;
    const int32_t r = traccia_record(t.s, 1, t.src.linea_record(), CosaTracciata::abbattimento);
    Cella& c = cella(t.s, cella_abbattimento(p));
    // Checked before any write, so the earlier occupant stays intact. Positions 1000 and 1025
    // share cell 20 (20.5 rounds to the even 20), and the second ends in status 7.
    if (!cella_libera(c)) return ferma(t.s, t.src, codice_abbattimento_occupato, p);
    // A code of 0 or less gets its own cell type and leaves par1 alone. Larger codes keep their
    // low 16 bits: 70000 is stored as 4464.
    if (codice >= 1) {
        c.tipo = tipo_codice;
        c.par1 = static_cast<int16_t>(codice);
    } else {
        c.tipo = tipo_codice_nullo;
    }
    traccia_punto(t.s, r, cella_abbattimento(p));
    return Passo::avanti;
}

// ---- station record ----

// Values 4 to 17 of a station record; the time is summed in 64 bits and must fit 32.
void leggi_dati_stazione(ValoriRecord& f, Voce& e) {
    // Each call takes the next value of the record, so the order of these lines is the record
    // format and must not change.
    e.dato_a = static_cast<uint8_t>(f.intero());
    e.dato_b = static_cast<uint8_t>(f.intero());
    e.dato_c = static_cast<uint8_t>(f.intero());
    e.dato_d = static_cast<int16_t>(f.intero());
    e.dato_e = static_cast<int16_t>(f.intero());
    e.dato_f = static_cast<uint8_t>(f.intero());
    e.dato_g = static_cast<int16_t>(f.intero());
    e.dato_h = static_cast<int16_t>(f.intero());
    e.dato_i = static_cast<int16_t>(f.intero());
    e.dato_l = static_cast<uint8_t>(f.intero());
    // Widened before the multiplication: 600000 hours are 2160000000 seconds, past the 32-bit
    // limit, and must end in a failure instead of wrapping.
    const int64_t ore = f.intero();
    const int64_t minuti = f.intero();
    const int64_t secondi = f.intero();
    e.orario = in_32_bit(ore * 3600 + minuti * 60 + secondi);
    // Read last, after the other fields are stored. A name of more than 65535 bytes fails here and
    // leaves them filled.
    e.nome = testo_di_voce(f.testo());
}

void calcola_zona(Voce& e, int32_t lunghezza) {
    const ZonaStazione z = zona_stazione(e.progressiva, e.tipo_stazione, lunghezza, e.dato_c);
    e.inizio_zona = z.inizio;
    e.fine_zona = z.fine;
    // Cleared only after zona_stazione has received the value as it was read.
    if (e.tipo_stazione >= 5 && e.tipo_stazione <= 8) e.dato_c = 0;
}

// Approach markers 81..84 before the zone end; a marker beyond the last cell is skipped.
void marcatori_stazione(LetturaTreno& t, const Voce& e) {
    const int32_t n = numero_celle(t.s);
    for (int32_t i = 1; i <= 4; ++i) {
        // For a zone end of 5200 the values are 102, 101, 100 and 99, so marker 81 lies nearest
        // the end and 84 farthest from it.
        const double q = e.fine_zona / 50.0 - i - 1;
        // Strictly above 1, so cells 0 and 1 never get a marker: a zone end of 200 gives 2, 1, 0
        // and -1, and only marker 81 is written.
        if (!(q > 1)) continue;
        const int32_t indice = arrotonda(q);
        if (indice <= n)
            t.s.percorso[static_cast<size_t>(indice)].par6 = codifica_marcatore_stazione(i);
    }
}

Passo fine_stazione(LetturaTreno& t, const Voce& e, int32_t r) {
    // Stops without a position, so posizione_errore keeps what it held. A zone end of 100 is such
    // a case.
    if (!ha_cella_fine_stazione(e.fine_zona)) return ferma(t.s, t.src, codice_fine_zona_iniziale);
    const int32_t n = cella_fine_stazione(e.fine_zona);
    // A zone end of 5200 gives cell 103. An end cell past the last one, such as 342 on a line
    // ending at 340, fails here with status 25.
    Cella& c = cella(t.s, n);
    c.tipo = tipo_fine_stazione;
    c.par1 = static_cast<int16_t>(t.stazione);
    traccia_punto(t.s, r, n);
    return Passo::avanti;
}

Passo leggi_stazione(LetturaTreno& t) {
    Stato& s = t.s;
    // Values go straight into the table entry, so a record that stops halfway leaves what it had
    // stored so far.
    Voce& e = s.voci[static_cast<size_t>(t.stazione)];
    ValoriRecord v(t.src.campi, regola_stazione);
    e.progressiva = v.intero();
    if (const Passo p = controlla_posizione(s, t.src, e.progressiva, margine_stazione);
        p != Passo::avanti)
        return p;
    const int32_t r = traccia_record(s, 1, t.src.linea_record(), CosaTracciata::stazione);
    traccia_voce_di(s, r, t.stazione);
    if (e.progressiva % 50 != 0)
        return ferma(s, t.src, codice_stazione_non_multipla, e.progressiva);
    e.tipo_stazione = static_cast<uint8_t>(v.intero());
    const int32_t lunghezza = v.intero();
    if (lunghezza % passo_lunghezza_stazione != 0)
        return ferma(s, t.src, codice_lunghezza_stazione, e.progressiva);
    leggi_dati_stazione(v, e);
    traccia_voce(s, r);
    calcola_zona(e, lunghezza);
    if (lunghezza < 600) e.dato_b = 0;
    // Must come after calcola_zona: the first station loses the flag but keeps the zone it gave,
    // 0..650 for position 300 and length 600.
    if (t.stazione == 1) e.dato_b = e.dato_c = 0;
    const uint8_t tipo = e.tipo_stazione;
    // Types 5 and 6 get an end cell but no markers; types from primo_tipo_senza_fine up get
    // neither.
    if (tipo < primo_tipo_senza_fine && tipo != 5 && tipo != 6) marcatori_stazione(t, e);
    if (tipo < primo_tipo_senza_fine)
        if (const Passo p = fine_stazione(t, e, r); p != Passo::avanti) return p;
    // Checked after the cells are marked, so a station that is too close still leaves its markers
    // and end cell. Zones 350 m apart pass, 300 m do not. The subtraction runs in 64 bits because
    // the zone start may lie near the lower 32-bit limit.
    if (t.stazione > 1 && int64_t{e.inizio_zona} - distanza_minima_stazioni <
                              s.voci[static_cast<size_t>(t.stazione) - 1].fine_zona)
        return ferma(s, t.src, codice_distanza_stazioni, e.progressiva);
    // Raised before the limit check, so the station that uses up the entries is itself stored and
    // counted before reading stops.
    ++t.stazione;
    s.letture.stazioni = t.stazione - 1;
    // Stations count up towards the sign texts; the entry next to them stays free.
    if (t.stazione >= t.indice_cartello) return ferma(s, t.src, codice_stazioni_esaurite);
    return Passo::avanti;
}

// ---- the loop ----

// The rules of one key, in this order; the first that does not go on ends the record.
Passo regole(LetturaTreno& t) {
    Stato& s = t.s;
    Campi& f = t.src.campi;
    const std::string& r = s.riga;
    const std::string m = minuscolo(r);
    if (vale(regola_massa_frenata, r, m))
        s.voci[voce_treno_percorso].inizio_zona = ValoriRecord(f, regola_massa_frenata).intero();
    if (vale(regola_vetture, r, m))
        s.voci[voce_treno_percorso].progressiva = ValoriRecord(f, regola_vetture).intero();
    if (vale(regola_velocita, r, m))
        if (const Passo p = leggi_corsa(t, t.velocita, regola_velocita, &s.letture.limiti);
            p != Passo::avanti)
            return p;
    if (vale(regola_aderenza, r, m))
        if (const Passo p = leggi_corsa(t, t.aderenza, regola_aderenza); p != Passo::avanti)
            return p;
    if (vale(regola_orologio, r, m)) {
        Voce& e = s.voci[voce_ripetizione];
        ValoriRecord v(f, regola_orologio);
        e.dato_g = static_cast<int16_t>(v.intero());
        e.dato_h = static_cast<int16_t>(v.intero());
        e.dato_i = static_cast<int16_t>(v.intero());
    }
    // The cast would turn 40000 into a negative number; such a value ends in status 25 while it is
    // read, before the cast.
    if (vale(regola_sabbia, r, m))
        s.voci[voce_ripetizione].dato_d =
            static_cast<int16_t>(ValoriRecord(f, regola_sabbia).intero());
    if (vale(regola_segnale, r, m))
        if (const Passo p = leggi_segnale(t); p != Passo::avanti) return p;
    if (vale(regola_rallentamento, r, m))
        if (const Passo p = leggi_rallentamento(t); p != Passo::avanti) return p;
    if (vale(regola_abbattimento, r, m))
        if (const Passo p = leggi_abbattimento(t); p != Passo::avanti) return p;
    if (vale(regola_stazione, r, m)) return leggi_stazione(t);
    return Passo::avanti;
}

void cerca_generale(LetturaTreno& t) {
    // Without such a key the loop uses up the whole input, so no record is read and the tails
    // write zeros.
    while (!t.src.campi.fine()) {
        t.src.leggi_chiave(t.s);
        if (contiene(minuscolo(t.s.riga), riga_generale)) return;
    }
}

Passo ciclo(LetturaTreno& t) {
    while (!t.src.campi.fine()) {
        t.src.chiudi_record();
        t.src.leggi_chiave(t.s);
        // A key that takes the input to its end has no values after it, so it is not treated as a
        // record.
        if (t.src.campi.fine()) return Passo::avanti;
        // Only a limited number of hyphenated keys is passed over for each record; the one after
        // them is used as a key even if it holds a hyphen too.
        for (int i = 0; i < salti_trattino; ++i) {
            if (!contiene(t.s.riga, "-")) break;
            t.src.leggi_chiave(t.s);
            if (t.src.campi.fine()) return Passo::avanti;
        }
        t.src.apri_record();
        const Passo p = regole(t);
        // Runs before the stop is returned, so a record that filled the cell and then stopped is
        // still noted.
        nota_cella_riservata(t.s, t.src);
        if (p != Passo::avanti) return p;
    }
    return Passo::avanti;
}

void code_del_treno(LetturaTreno& t) {
    // Unlike the record fills, the tails have no stop at numero_celle: a run index that
    // out-of-order records left there still gives the last cell its value.
    const int64_t fino = int64_t{numero_celle(t.s)} - 2;
    // Exclusive end: with numero_celle 340 a run in order stops after cell 337.
    for (Corsa* corsa : {&t.velocita, &t.aderenza}) {
        const int32_t prima = corsa->cursore;
        riempi_coda(t.s, corsa->cursore, fino, [corsa](Cella& c) { scrivi(c, *corsa); });
        traccia_campo(t.s, corsa->autore, corsa->impronta, prima, corsa->cursore - 1);
    }
}

// The kilometre progressives must lie on the 50 m grid; no single record is at fault.
void controlla_progressive(Stato& s) {
    for (int v : {voce_progressiva_tre, voce_progressiva_due, voce_progressiva_uno}) {
        const Voce& e = s.voci[static_cast<size_t>(v)];
        if (e.inizio_zona % 50 != 0 || e.fine_zona % 50 != 0) {
            // Replaces any earlier status, 15 included. The position of that earlier error stays,
            // while its source record is cleared.
            s.codice_errore = codice_progressive_non_multiple;
            s.sorgente_errore = {};
        }
    }
}

}  // namespace

void leggi_treno(Stato& s, const TestoDescrizione& treno, Contesto& contesto,
                 int32_t indice_cartello) {
    LetturaTreno t{s, Sorgente(treno, contesto), indice_cartello};
    s.tracce.file[1] = treno.nome;
    cerca_generale(t);
    // On status 15 the rest of the train description is not read, and its end follows.
    if (ciclo(t) == Passo::arresto) return;
    // Closes the last record first, so a failure in the tails, such as a speed of 1280, is not
    // blamed on it.
    t.src.chiudi_record();
    code_del_treno(t);
    controlla_progressive(s);
}

}  // namespace scenario::lettura
