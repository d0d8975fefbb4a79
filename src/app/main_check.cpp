// scenario-check: reports every problem of an author's line and train descriptions.
#include <filesystem>
#include <iostream>

#include "app/controllo.h"
#include "app/riga_comando.h"

namespace {

using namespace scenario;

int controlla(const RigaComando& riga) {
    if (riga.operandi.size() != 2)
        return rispondi(uso_errato(programma_verifica, "servono FILE_LINEA e FILE_TRENO"));
    OpzioniVerifica o;
    o.con_profilo = !riga.ha("no-profile");
    o.silenzioso = riga.ha("quiet");
    o.avvisi_errori = riga.ha("werror");
    o.file_linea = riga.operandi[0];
    o.file_treno = riga.operandi[1];
    // The names only reach the compiled tables; a file named otherwise still is checked.
    const std::string base_linea = std::filesystem::path(o.file_linea).filename().string();
    o.nome_linea = riga.valore("line-name", linea_da_nome_file(base_linea).value_or("linea"));
    const std::string base_treno = std::filesystem::path(o.file_treno).filename().string();
    o.nome_treno =
        riga.valore("train-name", treno_da_nome_file(base_treno, o.nome_linea).value_or("treno"));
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
