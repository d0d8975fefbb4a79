#include "app/esecuzione.h"

#include <iostream>
#include <new>
#include <vector>

#include "app/errore.h"
#include "app/rapporto.h"
#include "app/testi.h"
#include "model/limite_descrizione.h"
#include "output/nomi_file.h"
#include "output/scrittura.h"
#include "platform/cartella.h"
#include "platform/file.h"
#include "platform/programma.h"
#include "sources/descrizioni.h"

namespace scenario {

namespace {

// In the order the reader consumed them: the line description, then the train's.
void elimina_consumate(const Consumo& c, const PassoCompilazione& passo) {
    for (const auto& [consumata, file] :
         {std::pair{c.linea, &passo.linea}, std::pair{c.treno, &passo.treno}}) {
        if (!consumata) continue;
        if (!c.dopo_guasto) {
            elimina_se_esiste(*file);
            continue;
        }
        try {
            elimina_se_esiste(*file);
        } catch (const ErroreFile&) {
            // after a failure the status already reports the reading as failed
        }
    }
}

// The three files (and any others of the step) written to their temporaries first, then
// flushed and renamed in this order and their folder flushed once: a run killed anywhere
// before the renames leaves all old files, and the simulator never finds a new profile
// beside an old track, nor a card of another train.
void scrivi_binari(const Compilato& c, const PassoCompilazione& passo) {
    const FileBinari& out = passo.uscita;
    SostituzioneInsieme binari;
    if (c.con_profilo != 0) scrivi_file_profilo(binari, out.profilo, c.profilo);
    // A killed run's profile temporary goes also with a run that writes no profile.
    if (c.con_profilo == 0) binari.rimuovi_orfani_di(out.profilo);
    scrivi_file_voci(binari, out.voci, c.voci);
    scrivi_file_percorso(binari, out.percorso, c.percorso);
    if (passo.altri_file) passo.altri_file(binari, c);
    binari.conferma();
}

// An author's compile that ended on a status or held its files back: nothing written,
// where, and why.
std::string riga_nessun_file(const Compilato& c, const PassoCompilazione& passo,
                             const std::optional<std::string>& trattenuti) {
    std::filesystem::path cartella = passo.uscita.voci.parent_path();
    if (cartella.empty()) cartella = ".";
    const std::string perche = c.rapporto.codice != 0
                                   ? "per il codice_errore " + std::to_string(c.rapporto.codice)
                                   : trattenuti.value_or("");
    return "nessun file compilato scritto in " + utf8_del_percorso(cartella) + " " + perche +
           ": i file gia' presenti restano come erano (--write-on-error li scrive lo stesso)";
}

// What the author reads about a description larger than any accepted line needs.
std::string descrizione_troppo_grande(uintmax_t byte) {
    return "file di " + std::to_string(byte) + " byte, oltre i " +
           std::to_string(byte_massimi_descrizione) +
           " che bastano alla descrizione della linea piu' lunga accettata (" +
           std::to_string(lunghezza_massima_linea) +
           " m) e del suo treno: indicare il file giusto, o togliere le righe vuote e i "
           "record ripetuti";
}

// The descriptions the built-in run has written, deleted as it ends, however it ends
// (a document that cannot be written, a failed read): a description lives only for the
// run that wrote it. One already deleted after the read is not there any more; one that
// cannot be deleted now is left, the run already failing for another reason.
class DescrizioniScritte {
public:
    DescrizioniScritte() = default;
    DescrizioniScritte(const DescrizioniScritte&) = delete;
    DescrizioniScritte& operator=(const DescrizioniScritte&) = delete;
    ~DescrizioniScritte() {
        for (const auto& f : file_) {
            try {
                elimina_se_esiste(f);
            } catch (const ErroreFile&) {
                // the run is already failing: its own message names the first fault
            }
        }
    }
    void scritta(std::filesystem::path file) { file_.push_back(std::move(file)); }

private:
    std::vector<std::filesystem::path> file_;
};

}  // namespace

std::optional<BloccoCartella> blocca_cartella(const std::filesystem::path& cartella, bool attende) {
    if (!attende) return BloccoCartella::se_libero(cartella);
    return BloccoCartella::attendi(cartella, [&] {
        std::cerr << "Attendere: la cartella " << utf8_del_percorso(cartella)
                  << " e' in uso da un'altra esecuzione; si prosegue appena finisce" << std::endl;
    });
}

std::optional<std::string> motivo_descrizione_rifiutata(const std::filesystem::path& file) {
    if (auto motivo = motivo_se_illeggibile(file)) return motivo;
    if (const auto byte = byte_del_file(file); byte && *byte > byte_massimi_descrizione)
        return descrizione_troppo_grande(*byte);
    return std::nullopt;
}

TestoDescrizione leggi_descrizione(const std::filesystem::path& file) {
    TestoDescrizione d;
    d.nome = utf8_del_percorso(file.filename());
    d.esiste = file_esiste(file);
    if (!d.esiste) return d;
    if (const auto byte = byte_del_file(file); byte && *byte > byte_massimi_descrizione)
        throw ErroreFile(file, descrizione_troppo_grande(*byte));
    try {
        // Bounded again while read: a file that grows meanwhile is not read on.
        d.byte = leggi_file(file, byte_massimi_descrizione);
    } catch (const ErroreFile&) {
        // a description that cannot be read is the reader's failure, status 25
    }
    return d;
}

int memorizza_percorso(int32_t j, const PassoCompilazione& passo, Interfaccia& ui,
                       Rapporto& rapporto) {
    IngressoCompilazione in{
        passo.nome_linea, passo.nome_treno, j, {leggi_descrizione(passo.linea), {}}};
    // The train description is read only when there is a line description to read first.
    if (in.descrizioni.linea.esiste) in.descrizioni.treno = leggi_descrizione(passo.treno);
    if (passo.nomi_come_dati) {
        in.descrizioni.linea.nome = utf8_del_percorso(passo.linea);
        in.descrizioni.treno.nome = utf8_del_percorso(passo.treno);
    }
    const Compilato c = compila(in);
    rapporto = c.rapporto;
    std::optional<std::string> trattenuti;
    if (passo.dopo_compilazione) trattenuti = passo.dopo_compilazione(in, c);
    if (passo.elimina) elimina_consumate(c.consumo, passo);
    if (c.posto_occupato != PostoOccupato::nessuno) {
        errore(ui, numero_errore(c.posto_occupato));
        if (passo.nomina_occupante) std::cerr << riga_occupante(c) << std::endl;
        return uscita_errore;
    }
    const bool riuscita = c.rapporto.codice == 0 && !trattenuti;
    const bool scrivi = c.tabelle && (riuscita || passo.scrivi_con_stato);
    if (scrivi) scrivi_binari(c, passo);
    if (!scrivi && !passo.scrivi_con_stato)
        std::cerr << riga_nessun_file(c, passo, trattenuti) << std::endl;
    return riuscita ? uscita_completa : uscita_con_stato;
}

int form_load(const std::filesystem::path& cartella, Interfaccia& ui, Rapporto& rapporto) {
    Stato s;
    s.nome_linea = linea_incorporata;
    s.nome_treno = treno_incorporato;
    ui.mostra_attesa();
    const auto blocco = blocca_cartella(cartella, true);
    DescrizioniScritte descrizioni;  // goes before the lock
    dati_linea(s, cartella);
    descrizioni.scritta(nel_cartella(cartella, nome_descrizione_linea(s.nome_linea)));
    dati_treno(s, cartella);
    descrizioni.scritta(nel_cartella(cartella, nome_descrizione_treno(s.nome_linea, s.nome_treno)));
    SostituzioneInsieme documenti;
    dati_note(s, cartella, documenti);
    dati_rallentamenti(s, cartella, documenti);
    dati_scheda(s, cartella, documenti);
    documenti.conferma();

    const PassoCompilazione passo{
        s.nome_linea,
        s.nome_treno,
        nel_cartella(cartella, nome_descrizione_linea(s.nome_linea)),
        nel_cartella(cartella, nome_descrizione_treno(s.nome_linea, s.nome_treno)),
        true,
        {nel_cartella(cartella, nome_file_profilo(s.nome_linea)),
         nel_cartella(cartella, nome_file_voci(s.nome_linea, s.nome_treno)),
         nel_cartella(cartella, nome_file_percorso(s.nome_linea, s.nome_treno))}};
    return memorizza_percorso(1, passo, ui, rapporto);
}

int esegui_e_riporta(const Rapporto& rapporto, Interfaccia& ui,
                     const std::function<int()>& esecuzione) {
    int stato = uscita_fatale;
    std::optional<std::string> guasto;
    try {
        stato = esecuzione();
    } catch (const ErroreDestinazione& e) {
        // A name no output may take is a wrong command line, not a failed write.
        ui.mostra_errore_fatale("Errore sul file " + utf8_del_percorso(e.file()) + ": " +
                                e.motivo());
        stato = uscita_uso;
    } catch (const ErroreFile& e) {
        ui.mostra_errore_fatale("Errore sul file " + utf8_del_percorso(e.file()) + ": " +
                                e.motivo());
        stato = uscita_fatale;
        guasto = "sul file " + utf8_del_percorso(e.file());
    } catch (const std::bad_alloc&) {
        ui.mostra_errore_fatale(messaggio_memoria_esaurita);
        stato = uscita_fatale;
        guasto = "di memoria esaurita";
    }
    if (stato != uscita_cartella_occupata) {
        std::cerr << riga_stato(rapporto, guasto) << std::endl;
        if (const auto origine = riga_origine(rapporto)) std::cerr << *origine << std::endl;
    }
    return stato;
}

int esegui_programma(const std::filesystem::path& cartella, Interfaccia& ui) {
    Rapporto rapporto;
    return esegui_e_riporta(rapporto, ui, [&] { return form_load(cartella, ui, rapporto); });
}

}  // namespace scenario
