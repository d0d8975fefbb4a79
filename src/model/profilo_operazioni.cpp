#include "model/profilo_operazioni.h"

#include <stdexcept>

namespace scenario {

void profilo_avvia(Profilo&) { throw std::logic_error("da scrivere"); }
bool profilo_estendi(Profilo&, int32_t&, int32_t, int32_t, double) { throw std::logic_error("da scrivere"); }
void profilo_completa(Profilo&, int32_t&) { throw std::logic_error("da scrivere"); }

}  // namespace scenario
