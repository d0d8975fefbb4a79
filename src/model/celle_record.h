#pragma once
// Where a record's features fall in the cell table: the one computation the placement
// procedures write through and the author's checker reads, so the two cannot differ.
#include <cstdint>
#include <vector>

#include "model/grammatica.h"

namespace scenario {

// A slowdown further than this from the line's start has a warning cell, and four
// approach cells when its sign is asked for, this far before its start.
inline constexpr int32_t soglia_avviso_rallentamento = 1500;
inline constexpr int32_t anticipo_avviso_rallentamento = 1200;
inline constexpr int32_t celle_preavviso = 4;

struct CelleRallentamento {
    bool con_avviso = false;  // x beyond the threshold: the warning and approach cells exist
    int32_t avviso = 0;       // round((x - 1200) / 50 + 1)
    int32_t inizio = 0;       // round(x / 50 + 1)
    int32_t fine = 0;         // round((x + l) / 50 + 1)
    int32_t preavviso = 0;    // round((x - 1200) / 50): the first of four, counting down
};
// Offsets are taken in double, where every int32 sum and difference is exact.
CelleRallentamento celle_rallentamento(int32_t x, int32_t l);

// A mountain stretch marks cells round(inizio / 50) to round(fine / 50 - 1); none when
// the last comes before the first.
struct CelleMontagna {
    int32_t prima = 0;
    int32_t ultima = 0;
};
CelleMontagna celle_montagna(int32_t inizio, int32_t fine);

// The cell of a code point: round(p / 50), unlike the point features' round(p / 50 + 1).
int32_t cella_abbattimento(int32_t p);

// A station's end cell: round(fine_zona / 50 - 1), when that lies beyond cell 1.
bool ha_cella_fine_stazione(int32_t fine_zona);
int32_t cella_fine_stazione(int32_t fine_zona);

// A station's zone from its progressive, type, length and its third datum (dato_c),
// which the zone of types 5 to 8 does not use. A bound beyond 32 bits fails
// (GuastoLettura).
struct ZonaStazione {
    int32_t inizio = 0;
    int32_t fine = 0;
};
ZonaStazione zona_stazione(int32_t progressiva, int32_t tipo, int32_t lunghezza, int32_t dato_c);
// Types from this on have no end cell and no approach markers.
inline constexpr int32_t primo_tipo_senza_fine = 25;

// The cells whose point feature a placed record of kind `g` writes, from the record's
// values in order (missing ones read 0). None for a kind that writes no point feature.
// For a station, the values are its first six: progressive, type, length, data a to c.
std::vector<int32_t> celle_del_record(Genere g, const std::vector<int32_t>& valori);

}  // namespace scenario
