#include "platform/interfaccia.h"

namespace scenario {

// A build without the window toolkit runs on standard error on every host.
std::unique_ptr<Interfaccia> crea_interfaccia() {
    return std::make_unique<InterfacciaConsole>();
}

}  // namespace scenario
