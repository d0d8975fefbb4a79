#pragma once
// What each description record wrote into the cell table, noted as the readers write it,
// and then the records whose writing the final table does not hold: overwritten by a
// later record, never written, or dropped by their own values. One comparison of what
// each record meant against what the tables keep, so a loss of a kind nobody foresaw is
// found too. For the author's report only: nothing of the compile reads it.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/cella.h"

namespace scenario {

struct Stato;

// What a record is, for the report of its loss.
enum class CosaTracciata : uint8_t {
    pendenza,
    montagna,
    indicatore,
    cartello,
    velocita,
    aderenza,
    segnale,
    rallentamento,
    abbattimento,
    stazione,
};

// The part of a cell a mark is in: the point feature (kind and parameters), or one of
// the stretch bytes.
enum class Impronta : uint8_t { punto, montagna, velocita, aderenza, pendenza };

// Why a record with no mark wrote nothing, when its own values say it.
enum class MotivoPerdita : uint8_t {
    nessuno,
    fine_prima_dell_inizio,  // a mountain stretch whose end is not after its start
};

struct RecordTracciato {
    uint8_t file = 0;  // 0 the line description, 1 the train's
    CosaTracciata cosa{};
    int32_t linea = 0;
    int32_t voce = -1;  // the entry of a station, -1 for none
    MotivoPerdita motivo = MotivoPerdita::nessuno;
    int32_t a = 0, b = 0;        // the values the motive names
    int32_t sostituito_da = -1;  // the record whose value took over this one's
    bool in_attesa = false;      // its value waits for a later fill or the tail
    uint32_t segni = 0;          // marks noted, entries included
};

// Cells prima..ultima of one part, as the record left the first of them.
struct Segno {
    int32_t record = 0;
    int32_t prima = 0;
    int32_t ultima = 0;
    Impronta impronta{};
    Cella valore;
};

// Records noted at most: far more than a line of the greatest length holds in sense (four
// of every placing kind in each of its cells), so the notes stay a small part of the
// compile's memory even for a description of repeats at the byte bound. Records past it
// are not noted, and no loss of theirs is told.
inline constexpr size_t record_tracciati_massimi = size_t{1} << 20;

struct Tracce {
    std::string file[2];  // the descriptions' names as the reader was given them
    std::vector<RecordTracciato> record;
    std::vector<Segno> segni;
    std::vector<int32_t> autore;  // per cell: the record that last wrote its point, -1 none
};

// A new record of file `file` at `linea`; returns its index, for the marks, or -1 past
// record_tracciati_massimi, which every other call takes as no record.
int32_t traccia_record(Stato& s, int file, int32_t linea, CosaTracciata cosa);
// Record `r`'s point feature in `cella`, as the cell now holds it.
void traccia_punto(Stato& s, int32_t r, int32_t cella);
// Record `r`'s part `i` of cells prima..ultima, as the first now holds it. A fill (speed,
// adhesion, gradient) is counted only: no later record writes its run's cells again.
void traccia_campo(Stato& s, int32_t r, Impronta i, int32_t prima, int32_t ultima);
// Record `r` is the station of entry `voce`, which the report names it by.
void traccia_voce_di(Stato& s, int32_t r, int32_t voce);
// Record `r` wrote an entry: a mark no later step of the reader rewrites.
void traccia_voce(Stato& s, int32_t r);
// Record `r` gave the value the next fill of its run writes.
void traccia_in_attesa(Stato& s, int32_t r);
// Record `r`'s value was replaced by record `nuovo`'s before any cell took it.
void traccia_sostituito(Stato& s, int32_t r, int32_t nuovo);
void traccia_motivo(Stato& s, int32_t r, MotivoPerdita m, int32_t a, int32_t b);

// The record that took a lost record's place.
struct AlPosto {
    std::string file;
    int32_t linea = 0;
    CosaTracciata cosa{};
    std::string nome;  // a station's name, in the code page; else empty
};

struct Perdita {
    std::string file;
    int32_t linea = 0;
    CosaTracciata cosa{};
    int32_t cella = 0;  // the cell that lost its mark; 0 for a record that wrote none
    std::optional<AlPosto> al_posto;
    MotivoPerdita motivo = MotivoPerdita::nessuno;
    int32_t a = 0, b = 0;
};

// Every record whose marks the tables do not hold, in reading order, but the records
// that set or passed on the status (theirs is the error) and, when a status stopped the
// reading, the records whose value waited for a fill that never came. At most
// perdite_massime are listed; `altre` counts the rest.
inline constexpr size_t perdite_massime = 1000;
struct ElencoPerdite {
    std::vector<Perdita> prime;
    size_t altre = 0;
};
ElencoPerdite perdite(const Stato& s);

}  // namespace scenario
