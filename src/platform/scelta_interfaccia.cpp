#include "platform/interfaccia.h"

namespace scenario {

// The window comes with its own toolkit; until then every host runs on the console.
std::unique_ptr<Interfaccia> crea_interfaccia() { return std::make_unique<InterfacciaConsole>(); }

}  // namespace scenario
