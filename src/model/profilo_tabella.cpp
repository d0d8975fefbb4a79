/*
 * Sizes the table and converts between tagged values and the parallel tag and number arrays;
 * dimensiona must come before the indexed writes, which do no bounds check.
 */
#include "model/profilo.h"

namespace scenario {

void Profilo::dimensiona(int32_t L) {
    for (int j = 0; j < 2; ++j) {
        // Fresh arrays rather than a fill: an empty element is all zero bytes.
        const size_t n = L < 0 ? 0 : static_cast<size_t>(L) + 1;
        tag_[j] = Tag(n);
        numero_[j] = Numeri(n);
    }
}

// Only the field the tag selects is kept: {intero, 7, 2.5} is stored as 7.0 and read back as
// {intero, 7, 0.0}.
void Profilo::imposta(int32_t m, int j, const ValoreProfilo& v) {
    const size_t i = static_cast<size_t>(m);
    tag_[j][i] = v.tag;
    switch (v.tag) {
        case TagProfilo::intero:
            numero_[j][i] = v.intero;
            break;
        case TagProfilo::doppio:
            numero_[j][i] = v.doppio;
            break;
        default:
            numero_[j][i] = 0.0;
    }
}

std::vector<ValoreProfilo> Profilo::coordinata(int j) const {
    std::vector<ValoreProfilo> c;
    c.reserve(tag_[j].size());
    for (size_t m = 0; m < tag_[j].size(); ++m) c.push_back(elemento(tag_[j][m], numero_[j][m]));
    return c;
}

}  // namespace scenario
