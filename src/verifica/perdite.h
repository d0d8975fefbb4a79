#pragma once
// The records the compile read but whose marks its tables do not hold: each on its own
// line, naming what took its place or why its own values dropped it.
#include <vector>

#include "verifica/record.h"

namespace scenario::verifica {

// Where each lost record stands, taken from the walk as it reads the records, so none
// need be kept for it.
class LuoghiPerdite {
public:
    LuoghiPerdite(const IngressoVerifica& in, const ElencoPerdite& p);
    void record(const Record& r);

    struct Luogo {
        int file = 0;
        int32_t linea = 0;
        bool visto = false;
        // Where the record's first and second values stand: a value lent by a line
        // below stands on that line.
        int32_t linea_valore = 0;
        int32_t colonna = 1;
        int64_t posizione = 0;  // its first value
        int32_t linea_due = 0;
        int32_t colonna_due = 0;  // 0 for no second value
    };
    const Luogo* di(int file, int32_t linea) const;

private:
    std::vector<Luogo> luoghi_;  // by file, then line
};

void perdite(const IngressoVerifica& in, const EsitoCompilazione& e, const LuoghiPerdite& dove,
             std::vector<Segnalazione>& out);

}  // namespace scenario::verifica
