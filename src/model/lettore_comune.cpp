/*
 * Gives the two halves of the reader their ways of ending a record. Sorgente binds a description
 * to the frame's Contesto, and ValoriRecord then draws the record's values in the order and width
 * of its rule. A problem the reader can report becomes a status in Stato plus a Passo that unwinds
 * the loops. A value or cell that cannot be held throws GuastoLettura instead, and memorizza_dati
 * turns it into a status using the same Contesto, which must therefore name the right record at
 * that moment.
 */
#include "model/lettore_comune.h"

#include <stdexcept>

#include "model/codici.h"
#include "model/guasto.h"
#include "platform/cp1252.h"

namespace scenario::lettura {

namespace {
const std::string& byte_di(const TestoDescrizione& d) {
    if (!d.byte) throw GuastoLettura("descrizione " + d.nome + " non leggibile");
    return *d.byte;
}
}  // namespace

// The line is cleared along with the change of file, so a failure before the first key of this
// description is not pinned to a line number left from the one before.
Sorgente::Sorgente(const TestoDescrizione& descrizione, Contesto& contesto)
    : campi(byte_di(descrizione)), contesto_(contesto) {
    contesto_.file = descrizione.nome;
    contesto_.linea.reset();
}

void Sorgente::leggi_chiave(Stato& s) {
    s.riga = campi.testo();
    linea_chiave_ = campi.linea();
}

char ValoriRecord::prossima(bool testo) {
    // A reader that reads other values than its rule lists is a bug, not a description's
    // fault: it is no failure of reading.
    if (i_ >= lettere_.size() || (lettere_[i_] == 't') != testo)
        throw std::logic_error("valore letto fuori dalla regola del record");
    return lettere_[i_++];
}

int32_t ValoriRecord::intero() {
    switch (prossima(false)) {
        case 'h':
            return campi_.intero16();
        case 'b':
            return campi_.intero8();
        default:
            return campi_.intero32();
    }
}

std::string ValoriRecord::testo() {
    prossima(true);
    return campi_.testo();
}

Passo ferma(Stato& s, const Sorgente& src, int32_t codice) {
    s.codice_errore = codice;
    s.sorgente_errore = src.record();
    return Passo::arresto;
}

Passo ferma(Stato& s, const Sorgente& src, int32_t codice, int32_t posizione) {
    s.posizione_errore = posizione;
    return ferma(s, src, codice);
}

// With codice 0 and s.codice_errore already 7 from an earlier record, the half still stops here,
// and origine keeps that record with its 7 and its position. An origine already present is carried
// over, so the first cause survives repeated calls. It has to be built before posizione_errore is
// overwritten below.
Passo dopo_piazzamento(Stato& s, const Sorgente& src, int32_t codice, int32_t posizione) {
    if (codice > 0) s.codice_errore = codice;
    if (s.codice_errore <= 0) return Passo::avanti;
    SorgenteErrore qui = src.record();
    // A status this record did not set: the report also names the record that set it.
    if (codice <= 0 && !s.sorgente_errore.file.empty())
        qui.origine = s.sorgente_errore.origine.value_or(OrigineErrore{
            s.sorgente_errore.file, s.sorgente_errore.linea, s.codice_errore, s.posizione_errore});
    s.posizione_errore = posizione;
    s.sorgente_errore = std::move(qui);
    return Passo::arresto;
}

bool cella_riservata_da_annotare(const Stato& s) {
    if (s.percorso.size() < 2) return false;
    const Cella& prima = s.percorso[1];
    const OccupantiCellaRiservata& o = s.occupanti_cella_1;
    return (!o.par1 && prima.par1 != 0) || (!o.par2 && prima.par2 != 0);
}

void nota_cella_riservata(Stato& s, const std::optional<SorgenteErrore>& record) {
    if (!record || !cella_riservata_da_annotare(s)) return;
    const Cella& prima = s.percorso[1];
    OccupantiCellaRiservata& o = s.occupanti_cella_1;
    if (!o.par1 && prima.par1 != 0) o.par1 = record;
    if (!o.par2 && prima.par2 != 0) o.par2 = record;
}

void nota_cella_riservata(Stato& s, const Sorgente& src) {
    if (cella_riservata_da_annotare(s)) nota_cella_riservata(s, src.record());
}

int32_t numero_celle(const Stato& s) {
    if (!s.percorso_dimensionato())
        throw GuastoLettura("celle usate prima della lunghezza del percorso");
    return s.numero_celle();
}

Cella& cella(Stato& s, int64_t indice) {
    // The upper bound is inclusive: with 1160 cells, index 1160 is valid and 1161 throws.
    if (indice < 0 || indice > numero_celle(s))
        throw GuastoLettura("cella " + std::to_string(indice) + " fuori dal percorso");
    return s.percorso[static_cast<size_t>(indice)];
}

Passo controlla_posizione(Stato& s, const Sorgente& src, int32_t p, int32_t margine) {
    // With 1160 cells the limit is 58000, so a station (margin 800) passes at 57200 and gets the
    // status at 57201. The sum is made in 64 bits because a position near INT32_MAX plus the
    // margin would overflow.
    if (int64_t{p} + margine <= int64_t{50} * numero_celle(s)) return Passo::avanti;
    s.codice_errore = codice_fuori_percorso;
    s.posizione_errore = p;
    s.sorgente_errore = src.record();
    return Passo::fuori_percorso;
}

int32_t in_32_bit(int64_t v) {
    if (v < INT32_MIN || v > INT32_MAX) throw GuastoLettura("valore fuori dai 32 bit");
    return static_cast<int32_t>(v);
}

const std::string& testo_di_voce(const std::string& testo) {
    if (testo.size() > byte_massimi_testo)
        throw GuastoLettura("testo di " + std::to_string(testo.size()) + " byte, oltre " +
                            std::to_string(byte_massimi_testo));
    return testo;
}

bool contiene(std::string_view testo, std::string_view parola) {
    return testo.find(parola) != std::string_view::npos;
}

std::string minuscolo(std::string_view testo) {
    return minuscolo_cp1252(testo);
}

}  // namespace scenario::lettura
