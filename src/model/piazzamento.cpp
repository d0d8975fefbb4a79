#include "model/piazzamento.h"

#include <string>

#include "model/arrotonda.h"
#include "model/celle_record.h"
#include "model/codici.h"
#include "model/codifica_cella.h"
#include "model/grammatica.h"
#include "model/guasto.h"

namespace scenario {

namespace {

using codifica::basso16;
using codifica::basso8;
using codifica::u32;

bool in_percorso(const Stato& s, int32_t n) {
    return n >= 0 && n <= s.numero_celle();
}

// A derived cell with no storage refuses the record: nothing is read or written
// outside the track.
Cella& cella(Stato& s, int32_t n) {
    if (!in_percorso(s, n))
        throw GuastoLettura("cella " + std::to_string(n) + " fuori dal percorso");
    return s.percorso[static_cast<size_t>(n)];
}

// Cell by cell: a cell past the table fails there, the cells before it keep what
// the stretch gave them.
void segna_montagna(Stato& s, int32_t primo, int32_t ultimo, uint8_t tipo, bool marcatori) {
    for (int32_t i = primo, c = 1; i <= ultimo; ++i, ++c) {
        Cella& ce = cella(s, i);
        ce.montagna = tipo;
        if (marcatori && c % 4 == 0 && ce.tipo == tipo_libero) ce.tipo = tipo_marcatore_montagna;
    }
}

}  // namespace

void memo_montagna(Stato& s, int32_t inizio, int32_t fine, int32_t tipo) {
    bool marcatori = false;
    if (tipo > 10) {
        tipo -= 10;
        marcatori = true;
    }
    const int32_t n = ++s.numero_montagne;
    // The list holds 80 stretches: an 81st has no entry to be written into.
    if (n > capacita_montagne) throw GuastoLettura("troppe montagne");
    s.inizio_montagne[static_cast<size_t>(n)] = inizio;
    s.fine_montagne[static_cast<size_t>(n)] = fine;
    // Close to the previous record (in file order) or overlapping it: type 3. The gap
    // is taken exactly, so extreme values cannot wrap into a small one.
    if (n > 1 && int64_t{inizio} - s.fine_montagne[static_cast<size_t>(n - 1)] <= 150) tipo = 3;

    const CelleMontagna c = celle_montagna(inizio, fine);
    if (c.prima <= c.ultima) segna_montagna(s, c.prima, c.ultima, basso8(u32(tipo)), marcatori);
}

int32_t memo_rallentamento(Stato& s, int32_t x, int32_t v, int32_t l, int32_t f_tt, int32_t f_ta,
                           int32_t d_v) {
    const CelleRallentamento celle = celle_rallentamento(x, l);
    const bool con_avviso = celle.con_avviso;
    const int32_t w = celle.avviso;
    if (con_avviso) {
        if (!cella_libera(cella(s, w))) return codice_avviso_occupato;
    } else {
        f_ta = 0;
    }
    const int32_t inizio = celle.inizio;
    if (!cella_libera(cella(s, inizio))) return codice_inizio_rallentamento_occupato;
    // An end that does not lie after the start would leave a start with no end for the
    // code completion: refused like an occupied end cell.
    const int32_t fine = celle.fine;
    if (fine <= inizio || !cella_libera(cella(s, fine))) return codice_fine_rallentamento_occupato;

    Cella& ce = s.percorso[static_cast<size_t>(fine)];
    Cella& cs = s.percorso[static_cast<size_t>(inizio)];
    ce.tipo = tipo_fine_rallentamento;
    if (d_v != 0) ce.par2 = basso16(u32(d_v));
    cs.tipo = tipo_inizio_rallentamento;
    if (d_v != 0) cs.par2 = basso16(u32(d_v));
    if (con_avviso) {
        Cella& cw = s.percorso[static_cast<size_t>(w)];
        cw.tipo = tipo_avviso_rallentamento;
        if (d_v != 0) cw.par2 = basso16(u32(d_v));
        cw.par1 = basso16(u32(v));
    }
    cs.par1 = basso16(u32(v));
    ce.par1 = basso16(u32(v));
    cs.par3 = basso16(u32(f_tt));
    ce.par3 = basso16(u32(f_tt));

    if (f_ta == 0) return codice_nessun_errore;
    // Anchor rounded on its own expression: not always w - 1.
    const int32_t k = celle.preavviso;
    for (int32_t i = 0; i < celle_preavviso; ++i) {
        if (!cella_libera(cella(s, k - i))) return codice_preavviso_occupato;
    }
    for (int32_t i = 0; i < celle_preavviso; ++i) {
        Cella& cp = s.percorso[static_cast<size_t>(k - i)];
        cp.tipo = tipo_preavviso_rallentamento;
        cp.par1 = static_cast<int16_t>(i + 1);
        if (d_v != 0) cp.par2 = static_cast<int16_t>(i + 1);
    }
    return codice_nessun_errore;
}

int32_t memo_segnale(Stato& s, int32_t posizione, int32_t sx, int32_t s1, int32_t s2, int32_t s3,
                     int32_t rapp, int32_t dx, int32_t d1, int32_t d2, int32_t d3, int32_t tempo) {
    const int32_t n = cella_di(posizione);
    Cella& c = cella(s, n);
    if (!cella_libera(c)) return codice_segnale_occupato;
    c.tipo = tipo_segnale;
    c.par4 = codifica_lati(rapp, sx, dx);
    c.par1 = codifica_aspetto(s1, d1);
    c.par2 = codifica_aspetto(s2, d2);
    c.par3 = codifica_aspetto(s3, d3);
    if (tempo >= 1 && tempo <= 100) tempo = 101;
    c.par5 = sx == 2 ? basso8(u32(tempo)) : 0;
    // Markers 100 to 400 m before the signal; those before cell 0 have no storage and
    // are left out, the others are still set.
    for (int32_t b = 1; b <= 4; ++b) {
        const int32_t m = n - 2 * b;
        if (!in_percorso(s, m)) continue;
        s.percorso[static_cast<size_t>(m)].par6 = codifica_marcatore_segnale(sx, dx, b);
    }
    return codice_nessun_errore;
}

int32_t memo_indicatori_v_max(Stato& s, int32_t posizione, int32_t vas, int32_t vbs, int32_t vcs,
                              int32_t strisces, int32_t vad, int32_t vbd, int32_t vcd,
                              int32_t strisced) {
    Cella& c = cella(s, cella_di(posizione));
    if (!cella_libera(c)) return codice_indicatore_occupato;
    // Written in this order: a speed that does not fit 16 bits fails with the kind and
    // the earlier speeds already in the cell.
    c.tipo = tipo_indicatore_vmax;
    c.par1 = codifica_velocita_indicatore(vad, vas);
    c.par2 = codifica_velocita_indicatore(vbd, vbs);
    c.par3 = codifica_velocita_indicatore(vcd, vcs);
    c.par4 = codifica_strisce(strisces, strisced);
    return codice_nessun_errore;
}

}  // namespace scenario
