#include "output/timbro.h"

#include <stdexcept>

namespace scenario {

int32_t codice_gara_og(Stato&) { throw std::logic_error("da scrivere"); }
int32_t codice_gara_st(Stato&) { throw std::logic_error("da scrivere"); }
void timbra(Stato&, Interfaccia&) { throw std::logic_error("da scrivere"); }

}  // namespace scenario
