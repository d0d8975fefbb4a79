/*
 * Notes what each description record writes while the readers run, then compares those notes with
 * the final cells to list the records whose writing is gone. A reader opens a record, gets its
 * index, and passes it to the other calls as it writes; -1 stands for no record and makes each of
 * them do nothing. The final listing reads notes, cells and status, and changes none of them.
 */
#include "model/tracce.h"

#include "model/stato.h"

namespace scenario {

namespace {

bool stesso_punto(const Cella& a, const Cella& b) {
    return a.tipo == b.tipo && a.par1 == b.par1 && a.par2 == b.par2 && a.par3 == b.par3 &&
           a.par4 == b.par4 && a.par5 == b.par5;
}

uint8_t byte_di(const Cella& c, Impronta i) {
    switch (i) {
        case Impronta::montagna:
            return c.montagna;
        case Impronta::velocita:
            return c.vel_limite;
        case Impronta::aderenza:
            return c.aderenza;
        case Impronta::pendenza:
            return c.pendenza;
        case Impronta::punto:
            break;
    }
    return c.tipo;
}

// Null for an index outside the route, which includes a route not yet sized, so callers test the
// pointer and not the bounds.
const Cella* cella_finale(const Stato& s, int32_t n) {
    return n >= 0 && static_cast<size_t>(n) < s.percorso.size()
               ? &s.percorso[static_cast<size_t>(n)]
               : nullptr;
}

// True when the tables still hold the mark: a point as it was written, a stretch byte
// in at least one of its cells.
bool tenuto(const Stato& s, const Segno& g) {
    if (g.impronta == Impronta::punto) {
        const Cella* c = cella_finale(s, g.prima);
        return c && stesso_punto(*c, g.valore);
    }
    // One surviving cell is enough, so a stretch partly overwritten counts as kept: cells 10..20
    // noted with byte 2 are held while cell 15 alone still has 2, whichever record put it there.
    const uint8_t atteso = byte_di(g.valore, g.impronta);
    for (int32_t n = g.prima; n <= g.ultima; ++n)
        if (const Cella* c = cella_finale(s, n); c && byte_di(*c, g.impronta) == atteso)
            return true;
    return false;
}

bool e_la_sorgente(const Stato& s, const RecordTracciato& r) {
    const std::string& f = s.tracce.file[r.file];
    const SorgenteErrore& e = s.sorgente_errore;
    if (e.file == f && e.linea == r.linea) return true;
    // A status passed on from an earlier record has two places, and neither record is listed as a
    // loss.
    return e.origine && e.origine->file == f && e.origine->linea == r.linea;
}

AlPosto al_posto(const Stato& s, int32_t indice) {
    const RecordTracciato& r = s.tracce.record[static_cast<size_t>(indice)];
    AlPosto a{s.tracce.file[r.file], r.linea, r.cosa, {}};
    if (r.voce >= 0 && r.voce < numero_voci) a.nome = s.voci[static_cast<size_t>(r.voce)].nome;
    return a;
}

}  // namespace

int32_t traccia_record(Stato& s, int file, int32_t linea, CosaTracciata cosa) {
    if (s.tracce.record.size() >= record_tracciati_massimi) return -1;
    RecordTracciato& r = s.tracce.record.emplace_back();
    r.file = static_cast<uint8_t>(file);
    r.cosa = cosa;
    r.linea = linea;
    return static_cast<int32_t>(s.tracce.record.size()) - 1;
}

// Call it after the cell is written: the mark is a copy of the cell as it stands, and an earlier
// copy would look overwritten in the final table.
void traccia_punto(Stato& s, int32_t r, int32_t cella) {
    const Cella* c = cella_finale(s, cella);
    if (r < 0 || !c) return;
    Tracce& t = s.tracce;
    t.segni.push_back({r, cella, cella, Impronta::punto, *c});
    ++t.record[static_cast<size_t>(r)].segni;
    if (t.autore.size() < s.percorso.size()) t.autore.resize(s.percorso.size(), -1);
    t.autore[static_cast<size_t>(cella)] = r;
}

void traccia_campo(Stato& s, int32_t r, Impronta i, int32_t prima, int32_t ultima) {
    const Cella* c = cella_finale(s, prima);
    if (r < 0 || !c || ultima < prima) return;
    // Only a mountain stretch leaves a mark to compare. Other parts just raise the count, which is
    // enough for perdite to take the record as kept.
    if (i == Impronta::montagna) s.tracce.segni.push_back({r, prima, ultima, i, *c});
    ++s.tracce.record[static_cast<size_t>(r)].segni;
}

void traccia_voce_di(Stato& s, int32_t r, int32_t voce) {
    if (r >= 0) s.tracce.record[static_cast<size_t>(r)].voce = voce;
}

void traccia_voce(Stato& s, int32_t r) {
    if (r >= 0) ++s.tracce.record[static_cast<size_t>(r)].segni;
}

void traccia_in_attesa(Stato& s, int32_t r) {
    if (r >= 0) s.tracce.record[static_cast<size_t>(r)].in_attesa = true;
}

void traccia_sostituito(Stato& s, int32_t r, int32_t nuovo) {
    if (r >= 0) s.tracce.record[static_cast<size_t>(r)].sostituito_da = nuovo;
}

void traccia_motivo(Stato& s, int32_t r, MotivoPerdita m, int32_t a, int32_t b) {
    if (r < 0) return;
    RecordTracciato& x = s.tracce.record[static_cast<size_t>(r)];
    x.motivo = m;
    x.a = a;
    x.b = b;
}

ElencoPerdite perdite(const Stato& s) {
    const Tracce& t = s.tracce;
    // The first mark of each record that the tables lost, if any.
    std::vector<const Segno*> perso(t.record.size(), nullptr);
    for (const Segno& g : t.segni) {
        const auto r = static_cast<size_t>(g.record);
        if (!perso[r] && !tenuto(s, g)) perso[r] = &g;
    }
    ElencoPerdite out;
    for (size_t i = 0; i < t.record.size(); ++i) {
        const RecordTracciato& r = t.record[i];
        // A record with marks is lost once a single one is gone; a record without marks is lost by
        // that alone, unless it set or passed on the status.
        if ((r.segni > 0 && !perso[i]) || e_la_sorgente(s, r)) continue;
        const bool fermata = s.codice_errore != 0;
        if (fermata && r.segni == 0 && r.in_attesa && r.sostituito_da < 0) continue;
        // Tested after the skips, so altre counts losses only. Of 1100 speeds given for the same
        // place, 1099 are replaced before any fill: 1000 are listed and 99 counted.
        if (out.prime.size() >= perdite_massime) {
            ++out.altre;
            continue;
        }
        Perdita p{t.file[r.file], r.linea, r.cosa, 0, std::nullopt, r.motivo, r.a, r.b};
        if (const Segno* g = perso[i]) {
            p.cella = g->prima;
            p.motivo = MotivoPerdita::nessuno;
            // When a sign marks cell 22 and a station then ends there, autore[22] is the station,
            // which goes into al_posto. A mountain mark has no author to look up, and a record
            // that is itself the last author is not named as its own replacement.
            const int32_t a =
                g->impronta == Impronta::punto && static_cast<size_t>(g->prima) < t.autore.size()
                    ? t.autore[static_cast<size_t>(g->prima)]
                    : -1;
            if (a >= 0 && static_cast<size_t>(a) != i) p.al_posto = al_posto(s, a);
        } else if (r.sostituito_da >= 0) {
            p.al_posto = al_posto(s, r.sostituito_da);
        }
        out.prime.push_back(std::move(p));
    }
    return out;
}

}  // namespace scenario
