// scenario-watch [--out DIR] [--port N] LINE_FILE TRAIN_FILE: the page of the scenario on
// 127.0.0.1, checked, compiled and redrawn on every save of either description.
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <thread>

#include "app/errore.h"
#include "app/riga_comando.h"
#include "dump/json.h"
#include "osserva/osserva.h"
#include "platform/file.h"
#include "platform/programma.h"
#include "plot/pagina.h"

namespace {

using namespace scenario;
using namespace scenario::strumenti;

// scenario-compile's options but --template, and the port.
std::vector<Opzione> opzioni_osserva() {
    std::vector<Opzione> v;
    for (const Opzione& o : programma_compilazione.opzioni)
        if (o.nome != "template") v.push_back(o);
    v.push_back({"port", true});
    return v;
}

const char* const uso_osserva =
    "uso: scenario-watch [--no-profile] [--line-name NOME] [--train-name NOME]\n"
    "                    [--out CARTELLA] [--no-wait] [--write-on-error] [--werror]\n"
    "                    [--quiet] [--no-documents] [--port N] FILE_LINEA FILE_TRENO\n"
    "     scenario-watch --help | --version\n"
    "Mostra lo scenario delle due descrizioni in una pagina servita su 127.0.0.1 (ne stampa\n"
    "l'indirizzo) e, a ogni salvataggio di una delle due, le controlla e le compila come\n"
    "scenario-compile con le stesse opzioni (i file compilati, la scheda del treno, l'ordine\n"
    "di rallentamento e le note nella CARTELLA, predefinita quella corrente; nulla con un\n"
    "codice di errore) e ridisegna le pagine aperte, che mantengono il loro ingrandimento.\n"
    "Errori e avvisi sono elencati accanto all'immagine; con un errore resta l'ultima\n"
    "immagine buona, segnata come vecchia. Ctrl-C ferma il programma.\n"
    "  --no-profile       non scrive il profilo (X_linea.dat); la pagina non ha la pianta\n"
    "  --line-name NOME   nome della linea, se il file di linea non si chiama NOME_linea.txt\n"
    "  --train-name NOME  nome del treno, se il file di treno non si chiama LINEA_NOME-.txt\n"
    "  --out CARTELLA     cartella dei file compilati, creata se manca\n"
    "  --no-wait          se un'altra esecuzione sta scrivendo nella CARTELLA, non attende:\n"
    "                     quel salvataggio non e' compilato, il successivo riprova\n"
    "  --write-on-error   scrive i file anche con un codice di errore\n"
    "  --werror           gli avvisi del controllo contano come errori: nessun file scritto\n"
    "  --quiet            non stampa gli avvisi del controllo (la pagina li elenca)\n"
    "  --no-documents     non scrive la scheda treno, l'ordine di rallentamento e le note\n"
    "  --port N           porta (da 1 a 65535; predefinita: una libera, scelta dal sistema)\n"
    "Stato di uscita: 0 fermato con Ctrl-C, 1 la porta non si apre, 64 uso errato.\n";

// Dati that draw an empty line, for a page opened before the first good compile.
const char* const dati_vuoti =
    "{\"linea\":\"\",\"treno\":\"\",\"lunghezza\":1,\"pendenza\":[0,2],\"limite\":[0,2],"
    "\"vigore\":[0,2],\"aderenza\":[0,2],\"montagna\":[0,2],\"curva\":[0,2],\"piano\":[],"
    "\"stazioni\":[],\"orari\":[],\"segni\":{\"g\":\"\",\"m\":[],\"e\":[],\"v\":[],"
    "\"d\":[],\"n\":[],\"parole\":[]}}";

std::atomic<bool> fermati{false};
extern "C" void al_segnale(int) {
    fermati = true;
}

// What tells a save: the file's identity, size and time of change, or its absence.
using Impronta = std::optional<Disco::Impronta>;

std::string stato_json(const StatoOsserva& s) {
    return "{\"versione\":" + std::to_string(s.versione) +
           ",\"vecchio\":" + (s.vecchio ? "true" : "false") +
           ",\"esito\":" + stringa_json(s.esito) + ",\"segnalazioni\":" + s.segnalazioni +
           ",\"dati\":" + (s.vecchio || s.dati.empty() ? std::string("null") : s.dati) + "}";
}

struct Avvio {
    OpzioniOsserva o;
    int porta = 0;
};

// The compile's options read by scenario-compile's own reading of the command line,
// so that the folder is written as that program would write it; then the port.
std::variant<Avvio, std::string> avvio(const RigaComando& riga) {
    Avvio a;
    const auto c = opzioni_compilazione(riga);
    if (const auto* perche = std::get_if<std::string>(&c)) return *perche;
    const OpzioniCompilazione& o = std::get<OpzioniCompilazione>(c);
    a.o = {o.file_linea,
           o.file_treno,
           o.nome_linea,
           o.nome_treno,
           percorso_utf8(o.cartella_uscita),
           o.con_profilo,
           o.con_documenti,
           o.scrivi_con_stato,
           o.avvisi_errori,
           o.silenzioso,
           o.attende};
    if (riga.ha("port")) {
        const std::string v = riga.valore("port");
        char* fine = nullptr;
        const long p = std::strtol(v.c_str(), &fine, 10);
        if (v.empty() || *fine != '\0' || p < 1 || p > 65535)
            return "--port " + v + ": non e' una porta da 1 a 65535";
        a.porta = static_cast<int>(p);
    }
    return a;
}

// Only the page and its data: no path of a request ever reaches the disk.
void instrada(httplib::Server& srv, Osservatore& oss, const std::string& titolo) {
    // Answers go uncompressed: the server is on this machine, and the library's brotli
    // takes about a second over the page and data of the longest line. The request is
    // the server's own object, handed to the handlers as const; dropping the header
    // there is what turns compression off for the answer.
    srv.set_pre_routing_handler([](const httplib::Request& q, httplib::Response&) {
        const_cast<httplib::Request&>(q).headers.erase("Accept-Encoding");
        return httplib::Server::HandlerResponse::Unhandled;
    });
    srv.Get("/", [&oss, titolo](const httplib::Request&, httplib::Response& r) {
        const StatoOsserva s = oss.stato();
        // The version the page's data is of goes last, so that its first question
        // brings the findings without drawing the same data again.
        std::string dati = s.dati.empty() ? dati_vuoti : s.dati;
        dati.pop_back();
        dati += ",\"versione\":" + std::to_string(s.versione) + "}";
        r.set_header("Cache-Control", "no-store");
        r.set_content(pagina_html(titolo, dati, true), "text/html; charset=utf-8");
    });
    srv.Get("/stato", [&oss](const httplib::Request& q, httplib::Response& r) {
        uint64_t dopo = 0;
        if (q.has_param("dopo"))
            dopo = std::strtoull(q.get_param_value("dopo").c_str(), nullptr, 10);
        r.set_header("Cache-Control", "no-store");
        r.set_content(stato_json(oss.attendi_dopo(dopo, 20000)), "application/json");
    });
}

int osserva(const Avvio& a) {
    Osservatore oss(a.o);
    std::cout << oss.ricompila() << std::endl;
    httplib::Server srv;
    instrada(srv, oss, a.o.nome_linea + " \u2014 " + a.o.nome_treno);
    const int porta = a.porta ? (srv.bind_to_port("127.0.0.1", a.porta) ? a.porta : -1)
                              : srv.bind_to_any_port("127.0.0.1");
    if (porta <= 0) {
        std::cerr << "scenario-watch: la porta " << a.porta
                  << " di 127.0.0.1 non si apre (gia' in uso?): sceglierne un'altra con --port"
                  << std::endl;
        return uscita_porta_chiusa;
    }
    std::signal(SIGINT, al_segnale);
    std::signal(SIGTERM, al_segnale);
    std::thread servizio([&] { srv.listen_after_bind(); });
    std::cout << "pagina: http://127.0.0.1:" << porta << "/" << std::endl;
    const std::filesystem::path file_linea = percorso_utf8(a.o.file_linea),
                                file_treno = percorso_utf8(a.o.file_treno);
    Impronta linea = impronta_file(file_linea), treno = impronta_file(file_treno);
    while (!fermati) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        const Impronta l = impronta_file(file_linea), t = impronta_file(file_treno);
        if (l == linea && t == treno) continue;
        linea = l;
        treno = t;
        // A save still being written (an editor that truncates, then writes) settles
        // first: the files are compiled once they stay the same for one poll, or after
        // half a second of changes, so a half-written file is rarely taken for a save.
        for (int i = 0; i < 25 && !fermati; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            const Impronta l2 = impronta_file(file_linea), t2 = impronta_file(file_treno);
            if (l2 == linea && t2 == treno) break;
            linea = l2;
            treno = t2;
        }
        const auto t0 = std::chrono::steady_clock::now();
        const std::string esito = oss.ricompila();
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                            std::chrono::steady_clock::now() - t0)
                            .count();
        std::cout << esito << " (" << ms << " ms)" << std::endl;
    }
    oss.sveglia();
    srv.stop();
    servizio.join();
    std::cout << "scenario-watch: fermato" << std::endl;
    return uscita_completa;
}

}  // namespace

int main(int argc, char** argv) {
    // Made here, not as a global: scenario-compile's options are a global of another file.
    const Programma programma_osserva{"scenario-watch", uso_osserva, opzioni_osserva(), 2};
    return esegui_main(programma_osserva, argc, argv,
                       [&programma_osserva](const RigaComando& riga) {
                           const auto a = avvio(riga);
                           if (const auto* perche = std::get_if<std::string>(&a))
                               return rispondi(uso_errato(programma_osserva, *perche));
                           return osserva(std::get<Avvio>(a));
                       });
}
