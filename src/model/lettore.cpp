#include "model/lettore.h"

#include <stdexcept>

namespace scenario {

void memorizza_dati(Stato&, const Descrizioni&) { throw std::logic_error("memorizza_dati: da scrivere"); }

}  // namespace scenario
