/*
 * Accepts 0 to 25 except 14 and 23, and 101 to 103.
 */
#include "app/codici.h"

namespace scenario {

bool codice_valido(int32_t codice) {
    if (codice >= 0 && codice <= 25) return codice != 14 && codice != 23;
    return codice >= 101 && codice <= 103;
}

}  // namespace scenario
