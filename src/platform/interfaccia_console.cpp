/*
 * Writes each message as one line on standard error and returns without waiting for an answer.
 */
#include <iostream>

#include "platform/interfaccia.h"

namespace scenario {

void InterfacciaConsole::mostra_attesa() {
    std::cerr << "Attendere" << std::endl;
}

void InterfacciaConsole::mostra_errore(const std::string& testo) {
    // The text goes out unchanged, any leading space included.
    std::cerr << testo << std::endl;
}

void InterfacciaConsole::mostra_errore_fatale(const std::string& testo) {
    std::cerr << testo << std::endl;
}

}  // namespace scenario
