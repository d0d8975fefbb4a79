#include "model/arrotonda.h"

#include <cmath>

#include "model/guasto.h"

namespace scenario {

namespace {
double pari_piu_vicino(double x) {
    // nearbyint follows the current rounding mode, which is never changed from
    // round-to-nearest-even in this program.
    return std::nearbyint(x);
}
}  // namespace

int32_t arrotonda(double x) {
    double r = pari_piu_vicino(x);
    if (!(r >= -2147483648.0 && r <= 2147483647.0))
        throw GuastoLettura("arrotondamento fuori dai 32 bit");
    return static_cast<int32_t>(r);
}

int16_t arrotonda16(double x) {
    double r = pari_piu_vicino(x);
    if (!(r >= -32768.0 && r <= 32767.0)) throw GuastoLettura("arrotondamento fuori dai 16 bit");
    return static_cast<int16_t>(r);
}

}  // namespace scenario
