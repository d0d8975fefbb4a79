// scenario-lsp: the language server of the two descriptions, on standard input and output.
#include <iostream>

#include "lsp/server.h"
#include "platform/programma.h"
#include "platform/standard.h"

namespace {

using namespace scenario;

const Programma programma_lsp{
    "scenario-lsp",
    "uso: scenario-lsp\n"
    "Server del Language Server Protocol per le descrizioni della linea e del treno: un editor\n"
    "lo avvia e gli parla sullo standard input e output (JSON-RPC, intestazioni\n"
    "Content-Length). Mostra nell'editor gli errori e gli avvisi di scenario-check mentre si\n"
    "scrive, il significato di ogni chiave e valore (dal riferimento docs/descrizioni.md), le\n"
    "chiavi di ogni sezione, la cella e la progressiva di ogni posizione, la struttura del\n"
    "file e le correzioni dei problemi che ne hanno una. Non scrive alcun file.\n"
    "La coppia si trova dai nomi, come per scenario-compile: LINEA_linea.txt e\n"
    "LINEA_TRENO-.txt nella stessa cartella. Come collegarlo a un editor: docs/editor.md.\n"
    "  --help, --version  questo aiuto, la versione\n"
    "Stato di uscita: 0 dopo shutdown ed exit, 1 se l'ingresso finisce o exit arriva senza\n"
    "shutdown, 64 uso errato.\n",
    {},
    0,
};

int servi(const RigaComando&) {
    // An editor that goes away closes the pipe: the write fails, the input ends, and the
    // session ends with its status rather than a signal. The messages' lengths count
    // bytes, CR LF included.
    scritture_senza_segnale();
    ingresso_binario();
    return lsp::servi(*std::cin.rdbuf(), std::cout);
}

}  // namespace

int main(int argc, char** argv) {
    return esegui_main(programma_lsp, argc, argv, servi);
}
