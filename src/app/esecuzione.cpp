#include "app/esecuzione.h"

#include <iostream>

#include "app/compila.h"
#include "app/errore.h"
#include "app/nomi_file.h"
#include "app/rapporto.h"
#include "documents/documenti.h"
#include "platform/cartella.h"
#include "platform/file.h"
#include "sources/descrizioni.h"

namespace scenario {

int form_load(Stato& s, const std::filesystem::path& cartella, Interfaccia& ui) {
    s.nome_linea = linea_incorporata;
    s.nome_treno = treno_incorporato;
    ui.mostra_attesa();
    dati_linea(s, cartella);
    dati_treno(s, cartella);
    dati_note(s, cartella);
    dati_rallentamenti(s, cartella);
    dati_scheda(s, cartella);

    const Descrizioni d{nel_cartella(cartella, nome_descrizione_linea(s.nome_linea)),
                        nel_cartella(cartella, nome_descrizione_treno(s.nome_linea, s.nome_treno)),
                        true};
    const FileBinari out{nel_cartella(cartella, nome_file_profilo(s.nome_linea)),
                         nel_cartella(cartella, nome_file_voci(s.nome_linea, s.nome_treno)),
                         nel_cartella(cartella, nome_file_percorso(s.nome_linea, s.nome_treno))};
    int32_t j = 1;
    memorizza_percorso(s, j, d, out, ui);
    return stato_uscita(s);
}

int esegui_e_riporta(Stato& s, Interfaccia& ui, const std::function<int()>& esecuzione) {
    int stato = uscita_fatale;
    try {
        stato = esecuzione();
    } catch (const FineProgramma& f) {
        stato = f.stato_uscita;
    } catch (const ErroreFile& e) {
        ui.mostra_errore_fatale("Errore sul file " + e.file().string() + ": " + e.motivo());
        stato = uscita_fatale;
    }
    std::cerr << riga_stato(s) << std::endl;
    return stato;
}

int esegui_programma(const std::filesystem::path& cartella, Interfaccia& ui) {
    Stato s;
    return esegui_e_riporta(s, ui, [&] { return form_load(s, cartella, ui); });
}

}  // namespace scenario
