#pragma once
// The three binary files read back into the model, for tools that examine compiled
// scenarios. A file that does not have exactly the layout of its table is refused with
// the offset of the first byte that does not fit; nothing is read past the end.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "model/cella.h"
#include "model/profilo.h"
#include "model/voce.h"

namespace scenario {

class ErroreDecodifica : public std::runtime_error {
public:
    enum class Difetto {
        troncato,              // the file ends inside a field or before the last element
        lunghezza_non_intera,  // the track-cell file is not a whole number of records
        tag_sconosciuto,       // a profile tag other than 0, 2 or 5
        testo_oltre_fine,      // a text's byte count reaches past the end of the file
        byte_in_avanzo,        // bytes after the last element of the table
        elementi_dispari,      // a profile whose elements cannot form two equal halves
        valore_fuori_scala,    // a profile double that is not finite or beyond any plan
        meta_diverse,          // a point whose two coordinates differ in type
    };

    ErroreDecodifica(Difetto difetto, size_t offset);
    Difetto difetto() const { return difetto_; }
    size_t offset() const { return offset_; }

private:
    Difetto difetto_;
    size_t offset_;
};

// The largest coordinate of a plan, in metres. The longest line has 1007001 points and
// its step grows at most by sqrt(1 + 0.003^2) a metre, about 90 times over the line, so no
// compiled coordinate reaches 1e8 m; beyond 1e9 m, or not finite, a value is damage. Every
// difference of two admitted coordinates is finite.
inline constexpr double coordinata_massima = 1e9;
inline bool coordinata_ammessa(double v) {
    return v >= -coordinata_massima && v <= coordinata_massima;  // false for a NaN
}

// A profile of points 0..L: exactly 2 x (L + 1) elements. L below 0 stands for the
// unsized profile, whose file is empty.
Profilo decodifica_profilo(std::string_view file, int32_t L);
// The same when L is not known: the elements, decoded up to the end, are split into
// two equal halves.
Profilo decodifica_profilo(std::string_view file);

// What the layout allows but no compile writes, for the tools that must tell a damaged
// profile: a double that coordinata_ammessa refuses (at the offset of its value, the
// first in the file), then a point whose two coordinates differ in type (at the offset of
// its element in the second half): every compile sets the two coordinates of a point
// together. The decoders above keep such a profile bit for bit; this throws.
void verifica_profilo_compilato(const Profilo& p);

Voci decodifica_voci(std::string_view file);
std::vector<Cella> decodifica_percorso(std::string_view file);

}  // namespace scenario
