#pragma once
// The warnings: what the compile takes in silence and an author almost never means.
#include <optional>
#include <vector>

#include "verifica/record.h"

namespace scenario::verifica {

// The route length and the last cell the records were read against, when the line
// description gives a length the compile accepts.
struct Misure {
    int32_t lunghezza = 0;
    int32_t numero_celle = 0;
};
std::optional<Misure> misure(const Lettura& l);

// True when every value of the record fits the field that receives it.
bool nei_campi(const Record& r);

void avvisi_dei_record(const Descrizioni& d, const Lettura& l, std::vector<Segnalazione>& out);

}  // namespace scenario::verifica
