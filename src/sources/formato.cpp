/*
 * Turns integers into decimal text with leading blanks, counted either from a total width or given
 * directly as a number of blanks.
 */
#include "sources/formato.h"

namespace scenario {

std::string allinea(int32_t v, int larghezza) {
    std::string numero = std::to_string(v);
    const auto mancanti = larghezza - static_cast<int>(numero.size());
    return mancanti > 0 ? std::string(static_cast<size_t>(mancanti), ' ') + numero : numero;
}

std::string dopo_spazi(int32_t v, int spazi) {
    return std::string(static_cast<size_t>(spazi), ' ') + std::to_string(v);
}

}  // namespace scenario
