// The file writers' hook of the test builds (interruzione.h): the variable
// SCENARIO_INTERROMPI_SCRITTURA="<end of a file name>:<N>" lets N bytes of that file
// through and then kills the process.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/interruzione.h"

namespace scenario {

size_t byte_prima_di_interrompere(const std::filesystem::path& file) {
    const char* gancio = std::getenv("SCENARIO_INTERROMPI_SCRITTURA");
    if (!gancio) return SIZE_MAX;
    std::string g = gancio;
    auto due_punti = g.rfind(':');
    if (due_punti == std::string::npos) return SIZE_MAX;
    std::string coda = g.substr(0, due_punti);
    std::string nome = file.filename().string();
    if (nome.size() < coda.size() ||
        nome.compare(nome.size() - coda.size(), coda.size(), coda) != 0)
        return SIZE_MAX;
    return std::strtoull(g.c_str() + due_punti + 1, nullptr, 10);
}

}  // namespace scenario
