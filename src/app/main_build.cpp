// scenario-build: compiles the built-in scenario into the folder of the executable.
#include "app/esecuzione.h"
#include "app/riga_comando.h"
#include "platform/cartella.h"
#include "platform/file.h"

int main(int argc, char** argv) {
    using namespace scenario;
    return esegui_main(programma_build, argc, argv, [](const RigaComando&) {
        auto ui = crea_interfaccia();
        try {
            return esegui_programma(cartella_eseguibile(), *ui);
        } catch (const ErroreFile& e) {
            ui->mostra_errore_fatale(e.what());
            return uscita_fatale;
        }
    });
}
