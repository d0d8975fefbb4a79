// scenario-build: compiles the built-in scenario into the folder of the executable.
#include "app/esecuzione.h"
#include "platform/cartella.h"
#include "platform/file.h"

#include <iostream>

int main() {
    using namespace scenario;
    auto ui = crea_interfaccia();
    try {
        return esegui_programma(cartella_eseguibile(), *ui);
    } catch (const ErroreFile& e) {
        ui->mostra_errore_fatale(e.what());
        return 3;
    }
}
