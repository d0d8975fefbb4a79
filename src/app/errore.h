#pragma once
#include <string>

#include "platform/interfaccia.h"
#include "platform/stati_uscita.h"

namespace scenario {

// Shows " Errore n. " + a in the error box and returns once it is closed. It ends the
// run: its caller does nothing more and the program exits with uscita_errore.
void errore(Interfaccia& ui, const std::string& a);

}  // namespace scenario
