#include "model/piazzamento.h"

#include <string>

#include "app/codici.h"
#include "model/arrotonda.h"
#include "model/guasto.h"

namespace scenario {

namespace {

inline constexpr int32_t capacita_montagne = 80;

// Products and sums of record values wrap in 32 bits; going through uint32_t keeps
// the wrap defined.
uint32_t u32(int32_t x) { return static_cast<uint32_t>(x); }
int16_t basso16(uint32_t v) { return static_cast<int16_t>(static_cast<uint16_t>(v)); }
uint8_t basso8(uint32_t v) { return static_cast<uint8_t>(v); }

bool in_percorso(const Stato& s, int32_t n) { return n >= 0 && n <= s.numero_celle(); }

// A derived cell with no storage refuses the record: nothing is read or written
// outside the track.
Cella& cella(Stato& s, int32_t n) {
    if (!in_percorso(s, n)) throw GuastoLettura("cella " + std::to_string(n) + " fuori dal percorso");
    return s.percorso[static_cast<size_t>(n)];
}

// round(vd / 5 + vs x 20), the product wrapping in 32 bits, the result checked to 16 bits.
int16_t velocita_indicatore(int32_t vd, int32_t vs) {
    const int32_t prodotto = static_cast<int32_t>(u32(vs) * 20u);
    return arrotonda16(vd / 5.0 + prodotto);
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

    const int32_t ultimo = arrotonda(fine / 50.0 - 1);
    const int32_t primo = arrotonda(inizio / 50.0);
    if (primo <= ultimo) segna_montagna(s, primo, ultimo, basso8(u32(tipo)), marcatori);
}

void memo_rallentamento(Stato& s, int32_t x, int32_t v, int32_t l, int32_t f_tt, int32_t f_ta,
                        int32_t d_v) {
    // Offsets are taken in double, where every int32 sum and difference is exact.
    const bool con_avviso = x > 1500;
    int32_t w = 0;
    if (con_avviso) {
        w = arrotonda((x - 1200.0) / 50 + 1);
        if (!cella_libera(cella(s, w))) {
            s.codice_errore = codice_avviso_occupato;
            return;
        }
    } else {
        f_ta = 0;
    }
    const int32_t inizio = arrotonda(x / 50.0 + 1);
    if (!cella_libera(cella(s, inizio))) {
        s.codice_errore = codice_inizio_rallentamento_occupato;
        return;
    }
    // An end that does not lie after the start would leave a start with no end for the
    // code completion: refused like an occupied end cell.
    const int32_t fine = arrotonda((static_cast<double>(x) + l) / 50 + 1);
    if (fine <= inizio || !cella_libera(cella(s, fine))) {
        s.codice_errore = codice_fine_rallentamento_occupato;
        return;
    }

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

    if (f_ta == 0) return;
    // Anchor rounded on its own expression: not always w - 1.
    const int32_t k = arrotonda((x - 1200.0) / 50);
    for (int32_t i = 0; i < 4; ++i) {
        if (!cella_libera(cella(s, k - i))) {
            s.codice_errore = codice_preavviso_occupato;
            return;
        }
    }
    for (int32_t i = 0; i < 4; ++i) {
        Cella& cp = s.percorso[static_cast<size_t>(k - i)];
        cp.tipo = tipo_preavviso_rallentamento;
        cp.par1 = static_cast<int16_t>(i + 1);
        if (d_v != 0) cp.par2 = static_cast<int16_t>(i + 1);
    }
}

void memo_segnale(Stato& s, int32_t posizione, int32_t sx, int32_t s1, int32_t s2, int32_t s3,
                  int32_t rapp, int32_t dx, int32_t d1, int32_t d2, int32_t d3, int32_t tempo) {
    const int32_t n = cella_di(posizione);
    Cella& c = cella(s, n);
    if (!cella_libera(c)) {
        s.codice_errore = codice_segnale_occupato;
        return;
    }
    c.tipo = tipo_segnale;
    c.par4 = basso16(u32(rapp) * 10u + u32(sx) * 3u + u32(dx));
    c.par1 = basso16(u32(s1) * 10u + u32(d1));
    c.par2 = basso16(u32(s2) * 10u + u32(d2));
    c.par3 = basso16(u32(s3) * 10u + u32(d3));
    if (tempo >= 1 && tempo <= 100) tempo = 101;
    c.par5 = sx == 2 ? basso8(u32(tempo)) : 0;
    // Markers 100 to 400 m before the signal; those before cell 0 have no storage and
    // are left out, the others are still set.
    for (int32_t b = 1; b <= 4; ++b) {
        const int32_t m = n - 2 * b;
        if (!in_percorso(s, m)) continue;
        s.percorso[static_cast<size_t>(m)].par6 = basso8(u32(sx) * 30u + u32(dx) * 10u + u32(b));
    }
}

void memo_indicatori_v_max(Stato& s, int32_t posizione, int32_t vas, int32_t vbs, int32_t vcs,
                           int32_t strisces, int32_t vad, int32_t vbd, int32_t vcd,
                           int32_t strisced) {
    Cella& c = cella(s, cella_di(posizione));
    if (!cella_libera(c)) {
        s.codice_errore = codice_indicatore_occupato;
        return;
    }
    // Written in this order: a speed that does not fit 16 bits fails with the kind and
    // the earlier speeds already in the cell.
    c.tipo = tipo_indicatore_vmax;
    c.par1 = velocita_indicatore(vad, vas);
    c.par2 = velocita_indicatore(vbd, vbs);
    c.par3 = velocita_indicatore(vcd, vcs);
    c.par4 = basso16(u32(strisces) * 10u + u32(strisced));
}

}  // namespace scenario
