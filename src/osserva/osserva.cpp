#include "osserva/osserva.h"

#include <chrono>
#include <map>
#include <optional>
#include <vector>

#include "app/compilazione_autore.h"
#include "app/controllo.h"
#include "app/errore.h"
#include "app/esecuzione.h"
#include "app/rapporto.h"
#include "dump/json.h"
#include "dump/lettura_file.h"
#include "platform/cp1252.h"
#include "platform/file.h"
#include "plot/pagina.h"
#include "verifica/testi.h"

namespace scenario::strumenti {
namespace {

// The run's boxes, kept for the page instead of shown.
class InterfacciaRaccolta : public Interfaccia {
public:
    void mostra_attesa() override {}
    void mostra_errore(const std::string& testo) override { messaggi.push_back(testo); }
    void mostra_errore_fatale(const std::string& testo) override { messaggi.push_back(testo); }
    std::vector<std::string> messaggi;
};

// The lines shown under the findings, each file read and cut into lines once a round:
// the descriptions as the round compiled them, any other (the notes) from the disk.
class RigheDeiFile {
public:
    explicit RigheDeiFile(const Descrizioni& d) {
        for (const TestoDescrizione* t : {&d.linea, &d.treno})
            if (t->byte) testi_.emplace(t->nome, Testo::di(*t->byte));
    }

    // Line `n` (1-based) of `file`, as the checker quotes what it read (UTF-8 as it is,
    // else Windows-1252); empty when the file or the line is not there.
    std::string riga(const std::string& file, int32_t n) {
        if (n < 1) return "";
        auto t = testi_.find(file);
        if (t == testi_.end()) {
            std::string byte;
            try {
                byte = leggi_file(percorso_utf8(file));
            } catch (const ErroreFile&) {
            }
            t = testi_.emplace(file, Testo::di(std::move(byte))).first;
        }
        const Testo& testo = t->second;
        if (static_cast<size_t>(n) > testo.inizi.size()) return "";
        const size_t inizio = testo.inizi[static_cast<size_t>(n) - 1];
        std::string r = testo.byte.substr(inizio, testo.byte.find('\n', inizio) - inizio);
        if (!r.empty() && r.back() == '\r') r.pop_back();
        // Cut before a character, never inside one, so that UTF-8 stays UTF-8.
        if (r.size() > 400) r.resize(taglio_utf8(r, 400));
        return verifica::leggibile(r);
    }

private:
    struct Testo {
        std::string byte;
        std::vector<size_t> inizi;  // where each line starts
        static Testo di(std::string byte) {
            Testo t{std::move(byte), {0}};
            for (size_t i = t.byte.find('\n'); i != std::string::npos; i = t.byte.find('\n', i + 1))
                t.inizi.push_back(i + 1);
            return t;
        }
    };
    std::map<std::string, Testo> testi_;
};

std::string segnalazione_json(const std::string& file, int32_t riga, int32_t colonna,
                              const char* gravita, const std::string& testo,
                              const std::string& linea) {
    return "{\"file\":" + stringa_json(file) + ",\"riga\":" + std::to_string(riga) +
           ",\"colonna\":" + std::to_string(colonna) + ",\"gravita\":\"" + gravita +
           "\",\"testo\":" + stringa_json(testo) + ",\"linea\":" + stringa_json(linea) + "}";
}

std::string elenco(const std::vector<std::string>& v) {
    std::string s = "[";
    for (size_t i = 0; i < v.size(); ++i) s += (i ? "," : "") + v[i];
    return s + "]";
}

// "FILE:LINE:COLUMN: errore: " taken off the checker's line: the page shows the place
// apart from the text.
std::string testo_senza_posto(const verifica::Segnalazione& s) {
    const std::string r = verifica::riga(s);
    const std::string gravita = s.gravita == verifica::Gravita::errore ? "errore: " : "avviso: ";
    const size_t dove = r.find(gravita);
    return dove == std::string::npos ? r : r.substr(dove + gravita.size());
}

}  // namespace

std::string Osservatore::ricompila() {
    StatoOsserva s = stato();
    std::vector<std::string> trovate;
    std::string esito;
    bool buono = false;
    std::string terminale;  // the findings as scenario-check prints them, for the terminal
    for (const std::string& f : {o_.file_linea, o_.file_treno})
        if (const auto perche = motivo_descrizione_rifiutata(percorso_utf8(f))) {
            trovate.push_back(segnalazione_json(f, 0, 0, "errore", *perche, ""));
            terminale += "\n" + f + ": " + *perche;
        }
    if (trovate.empty()) {
        InterfacciaRaccolta ui;
        Rapporto rapporto;
        const OpzioniVerifica ov{o_.con_profilo, o_.silenzioso, o_.avvisi_errori, o_.nome_linea,
                                 o_.nome_treno,  o_.file_linea, o_.file_treno};
        std::optional<std::string> trattenuti;
        // As scenario-compile writes the folder; the findings, the notes' among them, go
        // to the page and the terminal (there without the warnings, with --quiet).
        const PassoCompilazione passo = passo_autore(
            {"scenario-watch", o_.nome_linea, o_.nome_treno, o_.file_linea, o_.file_treno,
             o_.cartella, o_.con_documenti, o_.scrivi_con_stato},
            [&](const IngressoCompilazione& letto, const Compilato& c,
                const std::vector<verifica::Segnalazione>& dalle_note) {
                // As in scenario-compile, a checker that runs out of memory is no finding:
                // std::bad_alloc goes on to the run's fatal report.
                std::vector<verifica::Segnalazione> tutte = verifica_compilato(ov, letto, c);
                tutte.insert(tutte.end(), dalle_note.begin(), dalle_note.end());
                RigheDeiFile righe(letto.descrizioni);
                for (const auto& x : tutte) {
                    const bool errore = x.gravita == verifica::Gravita::errore;
                    trovate.push_back(
                        segnalazione_json(x.file, x.linea, x.colonna, errore ? "errore" : "avviso",
                                          testo_senza_posto(x), righe.riga(x.file, x.linea)));
                    if (errore || !o_.silenzioso) terminale += "\n" + verifica::riga(x);
                }
                // With --werror, any finding holds the files back.
                if (o_.avvisi_errori && !tutte.empty())
                    trattenuti =
                        "nessun file scritto: con --werror gli avvisi contano come errori (" +
                        verifica::riepilogo(tutte) + ")";
                return trattenuti;
            });
        const FileBinari& uscita = passo.uscita;
        int stato = uscita_fatale;
        try {
            crea_cartella_uscita(o_.cartella);
            const auto blocco = blocca_cartella(o_.cartella, o_.attende);
            if (blocco)
                stato = memorizza_percorso(o_.con_profilo ? 1 : 0, passo, ui, rapporto);
            else
                ui.messaggi.push_back(utf8_del_percorso(o_.cartella) +
                                      ": la cartella e' in uso da un'altra esecuzione: il "
                                      "prossimo salvataggio riprova (senza --no-wait attende)");
        } catch (const ErroreFile& e) {
            ui.messaggi.push_back(utf8_del_percorso(e.file()) + ": " + e.motivo());
        }
        if (trattenuti) ui.messaggi.push_back(*trattenuti);
        for (const auto& m : ui.messaggi) esito += (esito.empty() ? "" : "\n") + m;
        buono = stato == uscita_completa && rapporto.codice == 0;
        if (!buono && (stato != uscita_fatale || rapporto.codice != 0))
            esito += (esito.empty() ? "" : "\n") + riga_stato(rapporto);
        if (buono) {
            try {
                // Without the profile (--no-profile) the page draws no plan: a profile
                // left in the folder by an earlier run may be of other descriptions.
                const Piano piano = o_.con_profilo ? leggi_piano(uscita.profilo) : Piano{};
                const auto celle = leggi_file_scenario(uscita.percorso, GenereFile::percorso);
                const auto voci = leggi_file_scenario(uscita.voci, GenereFile::voci);
                s.dati = dati_pagina(piano, celle.celle, voci.voci);
            } catch (const ErroreFileScenario& e) {
                esito += std::string("\n") + e.what();
                buono = false;
            }
        }
    } else {
        esito = "descrizioni non lette: l'ultima immagine buona resta, segnata come vecchia";
    }
    s.vecchio = !buono;
    s.segnalazioni = elenco(trovate);
    s.esito = esito;
    pubblica(s);
    if (buono) return "ridisegnato" + terminale;
    return "immagine vecchia: " + esito + terminale;
}

StatoOsserva Osservatore::stato() const {
    std::lock_guard<std::mutex> l(m_);
    return stato_;
}

StatoOsserva Osservatore::attendi_dopo(uint64_t versione, int attesa_ms) const {
    std::unique_lock<std::mutex> l(m_);
    cambiato_.wait_for(l, std::chrono::milliseconds(attesa_ms),
                       [&] { return stato_.versione > versione || chiuso_; });
    return stato_;
}

void Osservatore::sveglia() {
    {
        std::lock_guard<std::mutex> l(m_);
        chiuso_ = true;
    }
    cambiato_.notify_all();
}

void Osservatore::pubblica(StatoOsserva s) {
    {
        std::lock_guard<std::mutex> l(m_);
        s.versione = stato_.versione + 1;
        stato_ = std::move(s);
    }
    cambiato_.notify_all();
}

}  // namespace scenario::strumenti
