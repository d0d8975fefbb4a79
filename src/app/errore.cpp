/*
 * Puts the fixed wording before an error number for the error box.
 */
#include "app/errore.h"

namespace scenario {

void errore(Interfaccia& ui, const std::string& a) {
    ui.mostra_errore(" Errore n. " + a);
}

}  // namespace scenario
