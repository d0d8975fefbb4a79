// finestra_prova: drives the program's own interface for the window tests and the
// screenshot. `errore A` calls errore with A; `fatale T` reports T as a fatal error
// and ends with status 3; `attesa` shows the busy window and, unlike the program,
// keeps it up until its standard input closes.
#include <iostream>
#include <string>

#include "app/errore.h"
#include "platform/interfaccia.h"

int main(int argc, char** argv) {
    using namespace scenario;
    const std::string modo = argc > 1 ? argv[1] : "";
    auto ui = crea_interfaccia();
    if (modo == "errore" && argc == 3) {
        errore(*ui, argv[2]);
        return uscita_errore;
    }
    if (modo == "fatale" && argc == 3) {
        ui->mostra_errore_fatale(argv[2]);
        return uscita_fatale;
    }
    if (modo == "attesa" && argc == 2) {
        ui->mostra_attesa();
        while (std::cin.get() != EOF) {
        }
        return 0;
    }
    std::cerr << "uso: finestra_prova errore A | fatale TESTO | attesa\n";
    return uscita_uso;
}
