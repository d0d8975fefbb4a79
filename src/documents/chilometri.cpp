/*
 * Finds the stretch that holds a route position, counts the metres along it and formats them as
 * kilometres plus metres.
 */
#include "documents/chilometri.h"

namespace scenario {

namespace {

// What the line reader adds to the end of a stretch counted down.
constexpr int64_t aggiunta_fine = 100;

bool inutilizzato(const Voce& e) {
    return e.inizio_zona == 0 && e.fine_zona == 0 && e.progressiva == 0;
}

}  // namespace

std::optional<int64_t> progressiva_km(const Voci& voci, int32_t p) {
    for (int v : {voce_progressiva_tre, voce_progressiva_due, voce_progressiva_uno}) {
        const Voce& e = voci[static_cast<size_t>(v)];
        if (inutilizzato(e) || e.inizio_zona > p) continue;
        // With start 1500 and stored end 51100, position 1650 gives 51100 - 100 - 1650 = 49350.
        if (e.progressiva == 1) return int64_t{e.fine_zona} - aggiunta_fine - p;
        return int64_t{p} - e.inizio_zona;
    }
    return std::nullopt;
}

std::string testo_km(int64_t metri) {
    // Kept apart because -150 has zero whole kilometres, which would lose the sign: "-0+150".
    const std::string segno = metri < 0 ? "-" : "";
    const int64_t m = metri < 0 ? -metri : metri;
    std::string resto = std::to_string(m % 1000);
    resto.insert(0, 3 - resto.size(), '0');
    return segno + std::to_string(m / 1000) + "+" + resto;
}

}  // namespace scenario
