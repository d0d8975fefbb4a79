/*
 * Finds where the sign region begins by testing entries' contents from the top down.
 */
#include "output/regioni_voci.h"

namespace scenario {

bool solo_testo(const Voce& v) {
    Voce t;
    t.nome = v.nome;
    return !v.nome.empty() && v == t;
}

int primo_della_zona_cartelli(const Voci& voci) {
    // Texts in 80 and 79 only give 79; entry 0 is never tested.
    int k = primo_cartello + 1;
    while (k - 1 >= 1 && solo_testo(voci[static_cast<size_t>(k - 1)])) --k;
    return k;
}

bool voce_vuota(const Voce& v) {
    return v == Voce{};
}

}  // namespace scenario
