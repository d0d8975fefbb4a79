#pragma once
#include <optional>
#include <string>

#include "app/compila.h"

namespace scenario {

// The status line printed at the end of every run:
// "[file:line: ]codice_errore C posizione_errore P: <cause>". A run stopped by a fatal
// failure says so, whatever the status: `guasto` is what stopped it, as its message says
// ("sul file out/S_T.dat", "di memoria esaurita").
std::string riga_stato(const Rapporto& r, const std::optional<std::string>& guasto = std::nullopt);

// When the status was inherited from an earlier record, the line that names it:
// "file:line: codice_errore C posizione_errore P: qui ha origine".
std::optional<std::string> riga_origine(const Rapporto& r);

// After the box of a reserved place found taken: the record that holds cell 1, or the
// completion pass when no record wrote the field.
std::string riga_occupante(const Compilato& c);

}  // namespace scenario
