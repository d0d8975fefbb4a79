#pragma once
// The descriptions at the byte bound that cost the author's checker most, each the
// built-in pair with lines added before the line description's end marker:
// - righe: a million unmatched lines (5 MB), each a warning;
// - record: one padding line up to the byte bound, then 300 identical signs in one cell,
//   each an error found by compiling again without the one before;
// - riga: one line of the largest length the bound leaves, quoted in its warning.
#include <string>

namespace scenario::banco {

enum class Limite { righe, record, riga };
inline constexpr int numero_limiti = 3;
const char* nome_limite(Limite l);

struct CoppiaAlLimite {
    std::string linea;
    std::string treno;
};
CoppiaAlLimite genera_al_limite(Limite l);

}  // namespace scenario::banco
