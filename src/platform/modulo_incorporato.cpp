// The window module's bytes in the program's read-only data, taken from the built module
// at compile time (SCENARIO_MODULO_FINESTRA is its path): the program stays one file.
#include "platform/modulo_finestra.h"

asm(R"(
    .pushsection .rodata
    .balign 64
    .globl scenario_modulo_finestra_inizio
    .hidden scenario_modulo_finestra_inizio
scenario_modulo_finestra_inizio:
    .incbin ")" SCENARIO_MODULO_FINESTRA R"("
    .globl scenario_modulo_finestra_fine
    .hidden scenario_modulo_finestra_fine
scenario_modulo_finestra_fine:
    .popsection
)");

extern "C" const unsigned char scenario_modulo_finestra_inizio[];
extern "C" const unsigned char scenario_modulo_finestra_fine[];

namespace scenario {

std::span<const unsigned char> modulo_finestra_incorporato() {
    return {scenario_modulo_finestra_inizio, scenario_modulo_finestra_fine};
}

}  // namespace scenario
