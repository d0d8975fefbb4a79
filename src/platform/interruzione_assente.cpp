// The file writers' hook as every program a plain build makes has it: never interrupts.
// Kept alone in its source, so that a program linking interruzione_prova.cpp never
// pulls this definition in beside it.
#include <cstdint>

#include "platform/interruzione.h"

namespace scenario {

size_t byte_prima_di_interrompere(const std::filesystem::path&) {
    return SIZE_MAX;
}

}  // namespace scenario
