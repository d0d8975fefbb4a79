#include "model/piazzamento.h"

#include <stdexcept>

namespace scenario {

void memo_montagna(Stato&, int32_t, int32_t, int32_t) { throw std::logic_error("da scrivere"); }
void memo_rallentamento(Stato&, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t) {
    throw std::logic_error("da scrivere");
}
void memo_segnale(Stato&, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t,
                  int32_t, int32_t, int32_t) {
    throw std::logic_error("da scrivere");
}
void memo_indicatori_v_max(Stato&, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t,
                           int32_t, int32_t) {
    throw std::logic_error("da scrivere");
}

}  // namespace scenario
