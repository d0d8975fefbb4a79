// The line half of the reader: general block, then the feature block, then the tails.
#include <array>
#include <optional>

#include "model/arrotonda.h"
#include "model/celle_record.h"
#include "model/codici.h"
#include "model/codifica_cella.h"
#include "model/grammatica.h"
#include "model/guasto.h"
#include "model/lettore_comune.h"
#include "model/limite_descrizione.h"
#include "model/piazzamento.h"
#include "model/profilo_operazioni.h"
#include "model/progressive.h"
#include "model/tracce.h"

namespace scenario::lettura {

namespace {

struct LetturaLinea {
    Stato& s;
    Sorgente src;
    int32_t& indice_cartello;
    int32_t cursore_pendenza = 0;
    int32_t pendenza_precedente = 0;
    int32_t autore_pendenza = -1;  // the record of pendenza_precedente, -1 for none
    int32_t cursore_profilo = 2;
    // The route length of the last length record, whose tables are not sized yet.
    std::optional<int32_t> da_dimensionare = std::nullopt;
};

// ---- general block ----

// Only a length record sizes the tables, and nothing reads or writes them before the
// general block is over: each length record sizes them afresh (every cell and point
// empty), so the last one of the block decides them. They are sized once, for it, when
// the block ends however it ends (dimensiona_tabelle): the same tables as sizing them at
// every record, at no cost for a record repeated many times.
Passo leggi_lunghezza(LetturaLinea& l) {
    Stato& s = l.s;
    const int32_t v = ValoriRecord(l.src.campi, regola_lunghezza).intero();
    s.voci[voce_treno_percorso].fine_zona = v;
    if (v > lunghezza_massima_linea) return ferma(s, l.src, codice_lunghezza_eccessiva);
    const int32_t L = v + margine_oltre_la_fine;
    // A route with no cell 1 has no place for any feature: refused like one too long.
    if (arrotonda(L / 50.0) < 1) return ferma(s, l.src, codice_lunghezza_eccessiva);
    l.da_dimensionare = L;
    return Passo::avanti;
}

// The tables for the last accepted length record, if one is waiting.
void dimensiona_tabelle(LetturaLinea& l) {
    if (!l.da_dimensionare) return;
    const int32_t L = *l.da_dimensionare;
    l.da_dimensionare.reset();
    Stato& s = l.s;
    s.percorso.assign(static_cast<size_t>(arrotonda(L / 50.0)) + 1, Cella{});
    if (s.con_profilo != 0) s.profilo.dimensiona(L);
}

void leggi_progressiva(LetturaLinea& l, const Regola& regola, int voce) {
    Voce& e = l.s.voci[voce];
    ValoriRecord v(l.src.campi, regola);
    e.inizio_zona = v.intero();
    e.fine_zona = v.intero();
    e.progressiva = v.intero();
}

Passo leggi_ripetizione(LetturaLinea& l) {
    Voce& e = l.s.voci[voce_ripetizione];
    ValoriRecord v(l.src.campi, regola_ripetizione);
    e.inizio_zona = v.intero();
    e.fine_zona = v.intero();
    if (e.inizio_zona % 50 != 0) return ferma(l.s, l.src, codice_inizio_ripetizione);
    if (e.fine_zona % 50 != 0) return ferma(l.s, l.src, codice_fine_ripetizione);
    if (contiene(l.s.riga, "4"))
        e.progressiva = 4;
    else if (contiene(l.s.riga, "9"))
        e.progressiva = 9;
    else
        return ferma(l.s, l.src, codice_ripetizione_codici);
    if (e.fine_zona == 0) e.progressiva = 0;
    return Passo::avanti;
}

Passo regole_generali(LetturaLinea& l) {
    const std::string r = l.s.riga;
    const std::string m = minuscolo(r);
    Voci& voci = l.s.voci;
    if (vale(regola_lunghezza, r, m))
        if (const Passo p = leggi_lunghezza(l); p != Passo::avanti) return p;
    if (vale(regola_progressiva_tre, r, m))
        leggi_progressiva(l, regola_progressiva_tre, voce_progressiva_tre);
    if (vale(regola_progressiva_due, r, m))
        leggi_progressiva(l, regola_progressiva_due, voce_progressiva_due);
    if (vale(regola_progressiva_uno, r, m))
        leggi_progressiva(l, regola_progressiva_uno, voce_progressiva_uno);
    if (vale(regola_sfondo_uno, r, m))
        voci[voce_linea].inizio_zona = ValoriRecord(l.src.campi, regola_sfondo_uno).intero();
    if (vale(regola_sfondo_due, r, m))
        voci[voce_linea].progressiva = ValoriRecord(l.src.campi, regola_sfondo_due).intero();
    if (vale(regola_sfondo_tre, r, m))
        voci[voce_linea].fine_zona = ValoriRecord(l.src.campi, regola_sfondo_tre).intero();
    if (vale(regola_ripetizione, r, m)) return leggi_ripetizione(l);
    return Passo::avanti;
}

Passo cerca_generale(LetturaLinea& l) {
    for (;;) {
        l.src.leggi_chiave(l.s);
        if (l.src.campi.fine()) {
            l.src.apri_record();  // the author is pointed at the last field of the file
            return ferma(l.s, l.src, codice_generale_mancante);
        }
        if (contiene(minuscolo(l.s.riga), riga_generale)) return Passo::avanti;
    }
}

Passo blocco_generale(LetturaLinea& l) {
    while (!l.src.campi.fine()) {
        l.src.chiudi_record();
        l.src.leggi_chiave(l.s);
        if (l.src.campi.fine()) return Passo::avanti;
        for (int i = 0; i < salti_trattino_generale; ++i)
            if (contiene(l.s.riga, "-")) l.src.leggi_chiave(l.s);
        l.src.apri_record();
        if (const Passo p = regole_generali(l); p != Passo::avanti) return p;
        if (chiude_blocco_generale(l.s.riga)) return Passo::avanti;
    }
    return Passo::avanti;
}

// ---- feature block ----

// The previous gradient up to cell `fino`, a mark of the record that gave it.
void riempi_pendenza(LetturaLinea& l, int64_t fino) {
    const uint8_t valore = byte_pendenza(l.pendenza_precedente);
    const int32_t prima = l.cursore_pendenza;
    riempi(l.s, l.cursore_pendenza, fino, [valore](Cella& c) { c.pendenza = valore; });
    traccia_campo(l.s, l.autore_pendenza, Impronta::pendenza, prima, l.cursore_pendenza - 1);
}

Passo leggi_pendenza(LetturaLinea& l) {
    ValoriRecord v(l.src.campi, regola_pendenza);
    const int32_t p = v.intero();
    const int32_t g = v.intero();
    if (const Passo passo = controlla_posizione(l.s, l.src, p, margine_posizione);
        passo != Passo::avanti)
        return passo;
    const int32_t r = traccia_record(l.s, 0, l.src.linea_record(), CosaTracciata::pendenza);
    const int32_t m = arrotonda(p / 50.0);
    if (m > 0) riempi_pendenza(l, m);
    traccia_sostituito(l.s, l.autore_pendenza, r);
    l.autore_pendenza = r;
    traccia_in_attesa(l.s, r);
    l.pendenza_precedente = g;
    return Passo::avanti;
}

Passo leggi_curva(LetturaLinea& l, const std::string& minuscola) {
    ValoriRecord v(l.src.campi, regola_curva);
    const int32_t p = v.intero();
    const int32_t lunghezza = v.intero();
    if (const Passo passo = controlla_posizione(l.s, l.src, p, margine_posizione);
        passo != Passo::avanti)
        return passo;
    double c = svolta_della_chiave(l.s.riga);
    if (c == 0.0) return ferma(l.s, l.src, codice_curva_non_valida);
    if (contiene(minuscola, "s")) c = -c;
    if (!profilo_estendi(l.s.profilo, l.cursore_profilo, p, lunghezza, c))
        return ferma(l.s, l.src, codice_curva_non_valida);
    return Passo::avanti;
}

Passo leggi_montagna(LetturaLinea& l) {
    ValoriRecord v(l.src.campi, regola_montagna);
    const int32_t inizio = v.intero();
    const int32_t fine = v.intero();
    const int32_t tipo = v.intero();
    if (const Passo p = controlla_posizione(l.s, l.src, inizio, margine_posizione);
        p != Passo::avanti)
        return p;
    const int32_t r = traccia_record(l.s, 0, l.src.linea_record(), CosaTracciata::montagna);
    memo_montagna(l.s, inizio, fine, tipo);
    const CelleMontagna c = celle_montagna(inizio, fine);
    if (c.prima <= c.ultima)
        traccia_campo(l.s, r, Impronta::montagna, c.prima, c.ultima);
    else
        traccia_motivo(l.s, r, MotivoPerdita::fine_prima_dell_inizio, inizio, fine);
    return dopo_piazzamento(l.s, l.src, codice_nessun_errore, inizio);
}

Passo leggi_indicatori(LetturaLinea& l) {
    std::array<int32_t, regola_indicatori.campi.size()> v{};
    ValoriRecord valori(l.src.campi, regola_indicatori);
    for (auto& x : v) x = valori.intero();
    if (const Passo p = controlla_posizione(l.s, l.src, v[0], margine_posizione);
        p != Passo::avanti)
        return p;
    const int32_t r = traccia_record(l.s, 0, l.src.linea_record(), CosaTracciata::indicatore);
    const int32_t codice =
        memo_indicatori_v_max(l.s, v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8]);
    if (codice == codice_nessun_errore) traccia_punto(l.s, r, cella_di(v[0]));
    return dopo_piazzamento(l.s, l.src, codice, v[0]);
}

Passo leggi_cartello(LetturaLinea& l) {
    Stato& s = l.s;
    ValoriRecord v(l.src.campi, regola_cartello);
    const int32_t p = v.intero();
    s.riga = v.testo();
    if (const Passo passo = controlla_posizione(s, l.src, p, margine_posizione);
        passo != Passo::avanti)
        return passo;
    const int32_t r = traccia_record(s, 0, l.src.linea_record(), CosaTracciata::cartello);
    Cella& c = cella(s, cella_di(p));
    if (!cella_libera(c)) return ferma(s, l.src, codice_cartello_occupato, p);
    c.tipo = tipo_cartello;
    c.par1 = static_cast<int16_t>(l.indice_cartello);
    // The cell is a sign from here on, whatever the entry does. Sign texts fill the
    // entries from 80 down to 0; there is no entry below that, and a text the entry
    // cannot hold is a value too large for its field.
    if (l.indice_cartello < 0) throw GuastoLettura("nessuna voce libera per il cartello");
    s.voci[static_cast<size_t>(l.indice_cartello)].nome = testo_di_voce(s.riga);
    --l.indice_cartello;
    traccia_punto(s, r, cella_di(p));
    traccia_voce(s, r);
    return Passo::avanti;
}

// The rules of one key, in this order; the first that does not go on ends the record.
Passo regole_caratteristiche(LetturaLinea& l) {
    const std::string& r = l.s.riga;
    const std::string m = minuscolo(r);
    if (vale(regola_pendenza, r, m))
        if (const Passo p = leggi_pendenza(l); p != Passo::avanti) return p;
    if (vale(regola_curva, r, m) && l.s.con_profilo != 0)
        if (const Passo p = leggi_curva(l, m); p != Passo::avanti) return p;
    if (vale(regola_montagna, r, m))
        if (const Passo p = leggi_montagna(l); p != Passo::avanti) return p;
    if (vale(regola_indicatori, r, m))
        if (const Passo p = leggi_indicatori(l); p != Passo::avanti) return p;
    if (vale(regola_cartello, r, m)) return leggi_cartello(l);
    return Passo::avanti;
}

Passo blocco_caratteristiche(LetturaLinea& l) {
    while (!l.src.campi.fine()) {
        l.src.chiudi_record();
        l.src.leggi_chiave(l.s);
        if (l.src.campi.fine()) return Passo::avanti;
        for (int i = 0; i < salti_trattino; ++i) {
            if (!contiene(l.s.riga, "-")) break;
            l.src.leggi_chiave(l.s);
            if (l.src.campi.fine()) return Passo::avanti;
        }
        l.src.apri_record();
        const Passo p = regole_caratteristiche(l);
        nota_cella_riservata(l.s, l.src);
        if (p != Passo::avanti) return p;
    }
    return Passo::avanti;
}

// ---- between and after the blocks ----

void prepara_caratteristiche(LetturaLinea& l) {
    Stato& s = l.s;
    progressive_ordina(s.voci);
    s.numero_montagne = 0;
    l.indice_cartello = primo_cartello;
    l.cursore_pendenza = 0;
    l.pendenza_precedente = 0;
    l.autore_pendenza = -1;
    l.cursore_profilo = 2;
    if (s.con_profilo != 0) {
        if (!s.profilo.dimensionato())
            throw GuastoLettura("profilo usato prima della lunghezza del percorso");
        profilo_avvia(s.profilo);
    }
}

void code_della_linea(LetturaLinea& l) {
    riempi_pendenza(l, int64_t{numero_celle(l.s)} - 2);
    if (l.s.con_profilo != 0) profilo_completa(l.s.profilo, l.cursore_profilo);
}

}  // namespace

bool leggi_linea(Stato& s, const TestoDescrizione& linea, Contesto& contesto,
                 int32_t& indice_cartello) {
    LetturaLinea l{s, Sorgente(linea, contesto), indice_cartello};
    s.tracce.file[0] = linea.nome;
    Passo p = Passo::avanti;
    try {
        p = cerca_generale(l);
        if (p == Passo::avanti) p = blocco_generale(l);
    } catch (...) {
        dimensiona_tabelle(l);  // a failure leaves the tables as the records had them
        throw;
    }
    dimensiona_tabelle(l);
    if (p != Passo::avanti) return false;  // the general block has no position to check
    l.src.chiudi_record();
    prepara_caratteristiche(l);
    // On status 15 the rest of the line description is not read, and its end follows.
    if (blocco_caratteristiche(l) == Passo::arresto) return false;
    l.src.chiudi_record();
    code_della_linea(l);
    return true;
}

}  // namespace scenario::lettura
