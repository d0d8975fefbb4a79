#include "model/progressive.h"

#include <stdexcept>

namespace scenario {

void progressive_ordina(Voci&) { throw std::logic_error("progressive_ordina: da scrivere"); }

}  // namespace scenario
