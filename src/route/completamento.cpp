#include "route/completamento.h"

#include <stdexcept>

namespace scenario {

void completa_codici(Stato&) { throw std::logic_error("completa_codici: da scrivere"); }

}  // namespace scenario
