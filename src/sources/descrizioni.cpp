#include "sources/descrizioni.h"

#include <stdexcept>

namespace scenario {

std::vector<std::string> righe_linea() { throw std::logic_error("righe_linea: da scrivere"); }
std::vector<std::string> righe_treno() { throw std::logic_error("righe_treno: da scrivere"); }
void dati_linea(const Stato&, const std::filesystem::path&) { throw std::logic_error("dati_linea: da scrivere"); }
void dati_treno(const Stato&, const std::filesystem::path&) { throw std::logic_error("dati_treno: da scrivere"); }

}  // namespace scenario
