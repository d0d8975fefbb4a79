// scenario-compile: compiles an author's own line and train descriptions.
#include <iostream>

#include "app/compila.h"
#include "app/errore.h"
#include "app/nomi_file.h"
#include "app/rapporto.h"
#include "app/riga_comando.h"
#include "platform/cartella.h"
#include "platform/file.h"

int main(int argc, char** argv) {
    using namespace scenario;
    auto esito = analizza_riga_comando(std::vector<std::string>(argv + 1, argv + argc));
    if (!esito.opzioni) {
        (esito.stato_uscita == 0 ? std::cout : std::cerr) << esito.messaggio;
        return esito.stato_uscita;
    }
    const auto& o = *esito.opzioni;
    InterfacciaConsole ui;
    Stato s;
    s.nome_linea = o.nome_linea;
    s.nome_treno = o.nome_treno;
    const std::filesystem::path out = o.cartella_uscita;
    const Descrizioni d{o.file_linea, o.file_treno, false};
    const FileBinari binari{nel_cartella(out, nome_file_profilo(s.nome_linea)),
                            nel_cartella(out, nome_file_voci(s.nome_linea, s.nome_treno)),
                            nel_cartella(out, nome_file_percorso(s.nome_linea, s.nome_treno))};
    int32_t j = o.con_profilo ? 1 : 0;
    try {
        memorizza_percorso(s, j, d, binari, ui);
    } catch (const FineProgramma& f) {
        return f.stato_uscita;
    } catch (const ErroreFile& e) {
        ui.mostra_errore_fatale("Errore sul file " + e.file().string() + ": " + e.motivo());
        return uscita_fatale;
    }
    std::cerr << riga_stato(s) << std::endl;
    return stato_uscita(s);
}
