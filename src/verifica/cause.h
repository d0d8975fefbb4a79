#pragma once
// The report line of one status at the record that set it: what the status means for
// that record, what was read, what was expected and the fix.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "verifica/avvisi.h"
#include "verifica/record.h"

namespace scenario::verifica {

// What the search knows of one status at one record.
struct Colpa {
    int32_t codice = 0;
    int32_t posizione = 0;  // posizione_errore
    std::string file;
    std::string altro_file;  // the other description's name
    int32_t linea = 0;
    const Record* record = nullptr;  // none when the line holds no record the walk knows
    const std::vector<Record>* tutti = nullptr;
    std::optional<Misure> misure;
    std::optional<SorgenteErrore> ereditato;  // the record the compile names for this status 15
    // "da FILE:LINE (...)" for the record that holds one of these cells, "" when none.
    std::function<std::string(const std::vector<int64_t>&)> occupante;
};

Segnalazione errore_del_record(const Colpa& c);

// The last speed record before `prima_di` (all of them for nullptr), when its speed does
// not fit the cells' byte; nullptr otherwise.
const Record* velocita_fuori_byte(const std::vector<Record>& tutti, const Record* prima_di);
Segnalazione errore_di_velocita(const std::string& file, const std::string& cosa, const Record& v);

// The cells a placed record occupies, as the placement procedures compute them.
std::vector<int64_t> celle(const Record& r);

}  // namespace scenario::verifica
