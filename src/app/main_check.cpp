// scenario-check: reports every problem of an author's line and train descriptions.
#include <iostream>

#include "app/controllo.h"
#include "app/riga_comando.h"

namespace {

using namespace scenario;

int controlla(const RigaComando& riga) {
    // The names as scenario-compile takes them: what the check passes, the compile takes.
    const auto opzioni = opzioni_verifica(riga);
    if (const auto* perche = std::get_if<std::string>(&opzioni))
        return rispondi(uso_errato(programma_verifica, *perche));
    const OpzioniVerifica& o = std::get<OpzioniVerifica>(opzioni);
    if (const int stato = ingressi_leggibili(programma_verifica.nome, o.file_linea, o.file_treno))
        return stato;
    const auto tutte = controlla_file(o);
    stampa_segnalazioni(std::cout, programma_verifica.nome, tutte, o.silenzioso, true);
    const bool errori = verifica::conta(tutte, verifica::Gravita::errore) > 0;
    const bool avvisi = verifica::conta(tutte, verifica::Gravita::avviso) > 0;
    return errori || (o.avvisi_errori && avvisi) ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    return esegui_main(programma_verifica, argc, argv, controlla);
}
