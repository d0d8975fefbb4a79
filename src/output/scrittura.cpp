#include "output/scrittura.h"

#include <stdexcept>

namespace scenario {

std::string codifica_profilo(const Profilo&) { throw std::logic_error("da scrivere"); }
std::string codifica_voci(const Voci&) { throw std::logic_error("da scrivere"); }
std::string codifica_percorso(const std::vector<Cella>&) { throw std::logic_error("da scrivere"); }
void scrivi_file_profilo(const std::filesystem::path&, const Profilo&) { throw std::logic_error("da scrivere"); }
void scrivi_file_voci(const std::filesystem::path&, const Voci&) { throw std::logic_error("da scrivere"); }
void scrivi_file_percorso(const std::filesystem::path&, const std::vector<Cella>&) {
    throw std::logic_error("da scrivere");
}

}  // namespace scenario
