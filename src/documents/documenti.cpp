/*
 * Each of the six functions throws std::logic_error at once, so a caller gets no lines and no file
 * is written; the arguments of the dati_ functions are unnamed and never read.
 */
#include "documents/documenti.h"

#include <stdexcept>

namespace scenario {

std::vector<std::string> righe_note() { throw std::logic_error("da scrivere"); }
std::vector<std::string> righe_rallentamenti() { throw std::logic_error("da scrivere"); }
std::vector<std::string> righe_scheda() { throw std::logic_error("da scrivere"); }
void dati_note(const Stato&, const std::filesystem::path&) { throw std::logic_error("da scrivere"); }
void dati_rallentamenti(const Stato&, const std::filesystem::path&) { throw std::logic_error("da scrivere"); }
void dati_scheda(const Stato&, const std::filesystem::path&) { throw std::logic_error("da scrivere"); }

}  // namespace scenario
