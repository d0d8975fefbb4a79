// scenario-build: compiles the built-in scenario into the folder of the executable.
#include "app/esecuzione.h"
#include "app/riga_comando.h"
#include "platform/cartella.h"
#include "platform/file.h"

#include <iostream>

// Answers from the command line alone when it can; otherwise runs the build, turning a file error
// into a fatal message and status 3.
int main(int argc, char** argv) {
    using namespace scenario;
    if (auto esito = analizza_riga_build(std::vector<std::string>(argv + 1, argv + argc))) {
        (esito->stato_uscita == 0 ? std::cout : std::cerr) << esito->messaggio;
        return esito->stato_uscita;
    }
    // Created outside the try block so that the handler can still show the error through it.
    auto ui = crea_interfaccia();
    try {
        return esegui_programma(cartella_eseguibile(), *ui);
    } catch (const ErroreFile& e) {
        ui->mostra_errore_fatale(e.what());
        return 3;
    }
}
