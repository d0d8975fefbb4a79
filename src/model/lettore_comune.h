#pragma once
// What the two halves of the reader share: the description under way, the record being
// read (for the author's report), how a record leaves its half, and the cell guards.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "model/campi.h"
#include "model/grammatica.h"
#include "model/lettore.h"
#include "model/stato.h"

namespace scenario::lettura {

// How a record leaves its half. Every step returns it, and a step that is not `avanti`
// ends the loops above it at once. Failures are not steps: they raise GuastoLettura.
enum class [[nodiscard]] Passo{
    avanti,          // on to the next field or record
    fuori_percorso,  // status 15 set: the half goes on with its end of reading
    arresto,         // a status that ends reading: no end of reading, the reader returns
};

// Kept by the frame: the description being read and the line of the record under way,
// if any, for the report of a failure. The name is stored once per description, not
// copied for every record.
struct Contesto {
    std::string file;
    std::optional<int32_t> linea;

    std::optional<SorgenteErrore> record() const {
        if (!linea) return std::nullopt;
        return SorgenteErrore{file, *linea};
    }
};

// One description being read.
class Sorgente {
public:
    // A description that could not be read is a failure of the reader.
    Sorgente(const TestoDescrizione& descrizione, Contesto& contesto);

    Campi campi;

    // Reads one key field into s.riga and remembers the line where it began.
    void leggi_chiave(Stato& s);
    // The key in s.riga is now under test: a status or failure points at its line.
    void apri_record() { contesto_.linea = linea_chiave_; }
    void chiudi_record() { contesto_.linea.reset(); }
    SorgenteErrore record() const { return contesto_.record().value_or(SorgenteErrore{}); }
    // The line of the record under way, for the marks it leaves.
    int32_t linea_record() const { return linea_chiave_; }

private:
    int32_t linea_chiave_ = 0;
    Contesto& contesto_;
};

// The values of one record, each read in the width its rule gives it.
class ValoriRecord {
public:
    ValoriRecord(Campi& campi, const Regola& regola) : campi_(campi), lettere_(regola.campi) {}
    // The next value, a numeric one; it fails beyond its field's range.
    int32_t intero();
    // The next value, a text one.
    std::string testo();

private:
    char prossima(bool testo);

    Campi& campi_;
    std::string_view lettere_;
    size_t i_ = 0;
};

// Sets the status for the record under way; returns Passo::arresto.
Passo ferma(Stato& s, const Sorgente& src, int32_t codice);
Passo ferma(Stato& s, const Sorgente& src, int32_t codice, int32_t posizione);
// After a placement call: the code it returned, if any, becomes the status, and any
// status above 0, whoever set it, stops the half with the record's position.
Passo dopo_piazzamento(Stato& s, const Sorgente& src, int32_t codice, int32_t posizione);

// After a record (and on a failure during one): the record that first gave cell 1 a
// par1 or par2 is kept for the report of a reserved place found taken.
// The test is two comparisons; the record is built only when a new one is due.
bool cella_riservata_da_annotare(const Stato& s);
void nota_cella_riservata(Stato& s, const std::optional<SorgenteErrore>& record);
void nota_cella_riservata(Stato& s, const Sorgente& src);

// numero_celle, or a failure when the route length has not sized the cells yet.
int32_t numero_celle(const Stato& s);
// The cell `indice`, or a failure when it lies outside 0..numero_celle.
Cella& cella(Stato& s, int64_t indice);

// Position check: p + margine must not exceed 50 x numero_celle, computed exactly.
// Otherwise status 15 with the position, and Passo::fuori_percorso.
Passo controlla_posizione(Stato& s, const Sorgente& src, int32_t p, int32_t margine);

// A run-length fill: writes the cell at `cursore` and advances it, once in any case and
// then while it is below `fino`; the cursor stops when it reaches numero_celle.
template <class Scrivi>
void riempi(Stato& s, int32_t& cursore, int64_t fino, Scrivi scrivi) {
    const int32_t n = numero_celle(s);
    do {
        if (cursore >= n) return;
        scrivi(s.percorso[static_cast<size_t>(cursore)]);
        ++cursore;
    } while (cursore < fino);
}

// A speed or adhesion tail: writes the cell at `cursore` in any case, then goes on while
// the cursor is below `fino`. The record fills leave the cursor at numero_celle at most,
// the last cell of the table, so the first write always has its cell.
template <class Scrivi>
void riempi_coda(Stato& s, int32_t& cursore, int64_t fino, Scrivi scrivi) {
    do {
        scrivi(cella(s, cursore));
        ++cursore;
    } while (cursore < fino);
}

// A value computed in 64 bits that must fit a signed 32-bit field.
int32_t in_32_bit(int64_t v);

// A text about to be stored in the `nome` of an entry: the entry-table file counts its
// bytes in 16 bits, so a longer text is a value too large for its field.
const std::string& testo_di_voce(const std::string& testo);

bool contiene(std::string_view testo, std::string_view parola);
std::string minuscolo(std::string_view testo);

// The two halves. The line half returns true when the train description is to be read.
bool leggi_linea(Stato& s, const TestoDescrizione& linea, Contesto& contesto,
                 int32_t& indice_cartello);
void leggi_treno(Stato& s, const TestoDescrizione& treno, Contesto& contesto,
                 int32_t indice_cartello);

}  // namespace scenario::lettura
