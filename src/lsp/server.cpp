/*
 * Runs a language server session: servi() reads framed messages, hands each body to ricevi(), and
 * writes back the messages that come out. ricevi() checks the JSON-RPC envelope and passes a
 * request to richiesta(), a notification to notifica_ricevuta(). Open documents live in
 * documenti_; opening, changing, saving or closing one makes rianalizza() refresh the entries of
 * analisi_ that the requests read. What is to be sent gathers in uscita_ for the length of one
 * message. initialize must come before other requests, and after shutdown only exit still has an
 * effect.
 */
#include "lsp/server.h"

#include <algorithm>
#include <new>

#include "app/esecuzione.h"
#include "lsp/completamento.h"
#include "lsp/funzioni.h"
#include "lsp/messaggi.h"
#include "lsp/trasporto.h"
#include "platform/file.h"
#include "platform/versione.h"

namespace scenario::lsp {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// An answer of the protocol's errors, thrown by a handler and sent where the request
// is answered.
struct ErroreRichiesta {
    int codice;
    std::string messaggio;
};

// A null or fractional id is refused here, so a message carrying one gets an error with a null id,
// and its method is not run.
bool id_valido(const json& id) {
    return id.is_string() || id.is_number_integer() || id.is_number_unsigned();
}

// at() and get() throw a json::exception on a missing or mistyped member, which ricevi() turns
// into an invalid-parameters error.
Posizione posizione_di(const json& p) {
    return {p.at("line").get<uint32_t>(), p.at("character").get<uint32_t>()};
}

std::optional<std::string> leggi_se_c_e(const fs::path& p) {
    try {
        if (p.empty() || !file_esiste(p)) return std::nullopt;
        return leggi_descrizione(p).byte;
    } catch (const ErroreFile&) {
        return std::nullopt;
    }
}

}  // namespace

std::string Server::intestazione_errata(const std::string& perche) const {
    return errore(nullptr, codice::errore_di_lettura, "intestazione del messaggio: " + perche);
}

std::vector<std::string> Server::ricevi(std::string_view corpo) {
    // The call before moved uscita_ away, so it is cleared before it is used again.
    uscita_.clear();
    const json m = json::parse(corpo, nullptr, false);
    if (m.is_discarded()) {
        uscita_.push_back(errore(nullptr, codice::errore_di_lettura, "JSON non valido"));
        return std::move(uscita_);
    }
    // is_object() and contains() come first, since operator[] on a const object needs the key to
    // be there.
    const bool con_id = m.is_object() && m.contains("id");
    const json id = con_id && id_valido(m["id"]) ? m["id"] : json(nullptr);
    if (!m.is_object() || m.value("jsonrpc", json()) != "2.0" || (con_id && !id_valido(m["id"])) ||
        (m.contains("params") && !m["params"].is_object() && !m["params"].is_array() &&
         !m["params"].is_null())) {
        uscita_.push_back(
            errore(id, codice::richiesta_non_valida, "non e' un messaggio JSON-RPC 2.0 valido"));
        return std::move(uscita_);
    }
    if (!m.contains("method") || !m["method"].is_string()) {
        // An answer to a request of ours (the server sends none) is let be.
        if (!(con_id && (m.contains("result") || m.contains("error"))))
            uscita_.push_back(
                errore(id, codice::richiesta_non_valida, "messaggio senza \"method\""));
        return std::move(uscita_);
    }
    const std::string metodo = m["method"];
    // Some clients write "params": null for none.
    const json parametri =
        m.contains("params") && !m["params"].is_null() ? m["params"] : json::object();
    try {
        if (con_id) {
            json r = richiesta(metodo, parametri);
            // The answer goes to the front: while the handler ran, an analysis may have put
            // diagnostics in uscita_, and they follow it.
            uscita_.insert(uscita_.begin(), risposta(id, r));
        } else {
            notifica_ricevuta(metodo, parametri);
        }
    } catch (const ErroreRichiesta& e) {
        if (con_id) uscita_.insert(uscita_.begin(), errore(id, e.codice, e.messaggio));
    } catch (const json::exception& e) {
        // Parameters of the wrong shape: the answer says which, the session goes on.
        if (con_id)
            uscita_.insert(uscita_.begin(), errore(id, codice::parametri_non_validi,
                                                   std::string("parametri: ") + e.what()));
    } catch (const std::bad_alloc&) {
        if (con_id)
            uscita_.insert(uscita_.begin(), errore(id, codice::errore_interno, "memoria esaurita"));
    }
    return std::move(uscita_);
}

// The state is checked before the method: after shutdown even a second shutdown is refused, and
// before initialize an unknown method gets the not-initialized error. A member missing from p
// throws from at() and is answered by ricevi().
json Server::richiesta(const std::string& metodo, const json& p) {
    if (chiuso_)
        throw ErroreRichiesta{codice::richiesta_non_valida, "server gia' chiuso (shutdown)"};
    if (metodo == "initialize") {
        if (inizializzato_)
            throw ErroreRichiesta{codice::richiesta_non_valida, "gia' inizializzato"};
        return inizializza(p);
    }
    if (!inizializzato_)
        throw ErroreRichiesta{codice::non_inizializzato, "prima di tutto \"initialize\""};
    if (metodo == "shutdown") {
        chiuso_ = true;
        return nullptr;
    }
    if (metodo == "textDocument/hover") {
        // documento() comes first because it refuses a document that is not open, which analisi()
        // relies on. The reference d holds while analisi() runs, because a new analysis leaves
        // documenti_ alone.
        Documento& d = documento(p);
        Analisi& a = analisi(d.uri);
        return hover(d, a, file_di(d, a), posizione_di(p.at("position")), codifica_);
    }
    if (metodo == "textDocument/completion") {
        Documento& d = documento(p);
        Analisi& a = analisi(d.uri);
        return completamento(d, file_di(d, a) == 0 ? Ruolo::linea : Ruolo::treno,
                             posizione_di(p.at("position")), codifica_);
    }
    if (metodo == "textDocument/inlayHint") {
        Documento& d = documento(p);
        Analisi& a = analisi(d.uri);
        return suggerimenti(d, a, file_di(d, a), posizione_di(p.at("range").at("start")),
                            posizione_di(p.at("range").at("end")), codifica_);
    }
    if (metodo == "textDocument/documentSymbol") {
        Documento& d = documento(p);
        Analisi& a = analisi(d.uri);
        return simboli(d, a, file_di(d, a), codifica_);
    }
    if (metodo == "textDocument/codeAction") {
        Documento& d = documento(p);
        return azioni(d, analisi(d.uri), posizione_di(p.at("range").at("start")),
                      posizione_di(p.at("range").at("end")), codifica_);
    }
    throw ErroreRichiesta{codice::metodo_sconosciuto, "metodo sconosciuto: " + metodo};
}

void Server::notifica_ricevuta(const std::string& metodo, const json& p) {
    // exit counts in any state, so the loop in servi() can end even before initialize.
    if (metodo == "exit") {
        finito_ = true;
        return;
    }
    // Before "initialize" and after "shutdown" a notification is dropped.
    if (!inizializzato_ || chiuso_) return;
    if (metodo == "textDocument/didOpen")
        apri(p);
    else if (metodo == "textDocument/didChange")
        cambia(p);
    else if (metodo == "textDocument/didClose")
        chiudi(p);
    else if (metodo == "textDocument/didSave")
        rianalizza(p.at("textDocument").at("uri"));
    // Any other ("initialized", "$/cancelRequest", ...) needs nothing.
}

json Server::inizializza(const json& p) {
    inizializzato_ = true;
    const json offerte = p.contains("capabilities") ? p["capabilities"]
                                                          .value("general", json::object())
                                                          .value("positionEncodings", json::array())
                                                    : json::array();
    // utf-8 is taken wherever it stands in the client's list; without it, utf-16, the protocol's
    // default. The choice holds for the session, since a second initialize is refused.
    codifica_ = std::find(offerte.begin(), offerte.end(), "utf-8") != offerte.end()
                    ? Codifica::utf8
                    : Codifica::utf16;
    // A "change" of 1 asks for the whole text at each edit, which cambia() depends on.
    return {{"capabilities",
             {{"positionEncoding", codifica_ == Codifica::utf8 ? "utf-8" : "utf-16"},
              {"textDocumentSync", {{"openClose", true}, {"change", 1}, {"save", true}}},
              {"hoverProvider", true},
              {"completionProvider", {{"triggerCharacters", json::array({"["})}}},
              {"inlayHintProvider", true},
              {"documentSymbolProvider", true},
              {"codeActionProvider", {{"codeActionKinds", json::array({"quickfix"})}}}}},
            {"serverInfo", {{"name", "scenario-lsp"}, {"version", SCENARIO_VERSIONE}}}};
}

Documento& Server::documento(const json& p) {
    const std::string uri = p.at("textDocument").at("uri");
    const auto d = documenti_.find(uri);
    if (d == documenti_.end())
        throw ErroreRichiesta{codice::parametri_non_validi, "documento non aperto: " + uri};
    return d->second;
}

// The document must be open: rianalizza() does nothing for a URI not in documenti_, and at() would
// then throw.
Analisi& Server::analisi(const std::string& uri) {
    if (!analisi_.contains(uri)) rianalizza(uri);
    return *analisi_.at(uri);
}

// 0 is the line's file, 1 the train's; a document without a path gives 1.
int Server::file_di(const Documento& d, const Analisi& a) const {
    return !d.percorso.empty() && d.percorso == a.coppia().linea ? 0 : 1;
}

void Server::apri(const json& p) {
    const json& t = p.at("textDocument");
    Documento d;
    d.uri = t.at("uri");
    // A URI that gives no path leaves percorso empty: the document is then analysed alone, with no
    // file read and no neighbours.
    d.percorso = percorso_da_uri(d.uri).value_or(fs::path());
    d.versione = t.value("version", int64_t{0});
    // Saved as it was opened: a Windows-1252 file stays one.
    d.testo = prepara(t.at("text"), salvato_in_cp1252(leggi_se_c_e(d.percorso)));
    // std::move is only a cast here: the key is read from d.uri before the assignment moves d.
    // After this line d is spent, hence the URI taken from t below.
    documenti_[d.uri] = std::move(d);
    rianalizza(t.at("uri"));
}

void Server::cambia(const json& p) {
    Documento& d = documento(p);
    const json& cambi = p.at("contentChanges");
    // The whole text is sent each time (the sync the server asks for): the last counts.
    if (cambi.empty()) return;
    const json& ultimo = cambi.back();
    // A fragment taken for the whole text would replace the document, so the change is refused and
    // the old text stays.
    if (ultimo.contains("range"))
        throw ErroreRichiesta{codice::parametri_non_validi, "solo testi interi"};
    // The encoding flag set on opening is carried over; the disk is not read again.
    d.testo = prepara(ultimo.at("text"), d.testo.cp1252);
    d.versione = p.at("textDocument").value("version", d.versione);
    rianalizza(d.uri);
}

void Server::chiudi(const json& p) {
    const std::string uri = p.at("textDocument").at("uri");
    const auto d = documenti_.find(uri);
    if (d == documenti_.end()) return;
    // Taken before the erase, which ends the life of the element d points to.
    const fs::path cartella = d->second.percorso.parent_path();
    documenti_.erase(d);
    analisi_.erase(uri);
    uscita_.push_back(notifica("textDocument/publishDiagnostics",
                               {{"uri", uri}, {"diagnostics", json::array()}}));
    // The others of its folder read it from the disk now.
    for (const auto& [altro, doc] : documenti_)
        if (!cartella.empty() && doc.percorso.parent_path() == cartella) {
            // One call covers the whole folder, so the first neighbour found is enough.
            rianalizza(altro);
            break;
        }
}

// A change in one file can alter the findings of its neighbours, so the open documents of the same
// folder are analysed again along with it. fatte lives for this one round: when A_linea.txt and
// A_B-.txt are both open and form one pair, the first builds the Analisi, the second reuses it,
// and two publications go out.
void Server::rianalizza(const std::string& uri) {
    const auto d = documenti_.find(uri);
    if (d == documenti_.end()) return;
    std::map<std::string, std::shared_ptr<Analisi>> fatte;
    const fs::path cartella = d->second.percorso.parent_path();
    for (const auto& [altro, doc] : documenti_)
        if (altro == uri || (!cartella.empty() && doc.percorso.parent_path() == cartella))
            analizza_documento(altro, fatte);
}

void Server::analizza_documento(const std::string& uri,
                                std::map<std::string, std::shared_ptr<Analisi>>& fatte) {
    const Documento& d = documenti_.at(uri);
    // Text open in the editor wins over the file on disk, here and where the pair's texts are read
    // below.
    auto aperto = [&](const fs::path& f) -> const Documento* {
        for (const auto& [u, doc] : documenti_)
            if (!f.empty() && doc.percorso == f) return &doc;
        return nullptr;
    };
    const Presente presente = [&](const fs::path& f) { return aperto(f) || file_esiste(f); };
    const Treni treni = [&](const fs::path& cartella) {
        std::vector<fs::path> aperti, su_disco;
        for (const auto& [u, doc] : documenti_)
            if (doc.percorso.parent_path() == cartella && ruolo_di(doc.percorso) == Ruolo::treno)
                aperti.push_back(doc.percorso);
        // The error_code keeps an unreadable folder from throwing; the listing stops with what it
        // has.
        std::error_code ec;
        for (fs::directory_iterator i(cartella, ec), fine; !ec && i != fine; i.increment(ec))
            if (ruolo_di(i->path()) == Ruolo::treno) su_disco.push_back(i->path());
        // Directory order is unspecified, so each group is sorted by itself, and the open trains
        // stay ahead of those on disk.
        std::sort(aperti.begin(), aperti.end());
        std::sort(su_disco.begin(), su_disco.end());
        aperti.insert(aperti.end(), su_disco.begin(), su_disco.end());
        return aperti;
    };
    std::optional<Coppia> coppia;
    if (!d.percorso.empty()) coppia = coppia_di(d.percorso, presente, treni);
    if (!coppia) {
        // A name that follows neither form is no part of a pair: the one finding says so.
        Coppia sola;
        sola.linea = d.percorso.empty() ? percorso_utf8(uri) : d.percorso;
        auto a = std::make_shared<Analisi>(sola, TestoDescrizione{}, TestoDescrizione{});
        // Stored even without a pair, so that later requests on the document find an analysis.
        analisi_[uri] = a;
        json diag = json::array({{{"range",
                                   {{"start", {{"line", 0}, {"character", 0}}},
                                    {"end", {{"line", 0}, {"character", 0}}}}},
                                  {"severity", 2},
                                  {"source", "scenario-check"},
                                  {"message",
                                   "nome del file fuori dalla regola: una descrizione si chiama "
                                   "LINEA_linea.txt o LINEA_TRENO-.txt, e l'altra della coppia "
                                   "sta nella stessa cartella"}}});
        uscita_.push_back(notifica("textDocument/publishDiagnostics",
                                   {{"uri", uri}, {"version", d.versione}, {"diagnostics", diag}}));
        return;
    }
    const std::string chiave =
        utf8_del_percorso(coppia->linea) + "\n" + utf8_del_percorso(coppia->treno);
    auto& a = fatte[chiave];
    // operator[] puts in a null pointer for a new pair, and filling it through the reference
    // stores the result for the documents still to come in this round.
    if (!a) {
        auto testo = [&](const fs::path& f) {
            if (f.empty()) return TestoDescrizione{};
            if (const Documento* o = aperto(f))
                return TestoDescrizione::letta(utf8_del_percorso(f), o->testo.byte);
            try {
                return leggi_descrizione(f);
            } catch (const ErroreFile&) {
                // A file that cannot be read still yields a description with its name, so the
                // other half of the pair is analysed.
                return TestoDescrizione{utf8_del_percorso(f), true, std::nullopt};
            }
        };
        a = std::make_shared<Analisi>(*coppia, testo(coppia->linea), testo(coppia->treno));
    }
    analisi_[uri] = a;
    uscita_.push_back(notifica(
        "textDocument/publishDiagnostics",
        {{"uri", uri}, {"version", d.versione}, {"diagnostics", diagnostiche(d, *a, codifica_)}}));
}

int servi(std::streambuf& in, std::ostream& out) {
    Server s;
    LettoreMessaggi lettore(in);
    // Flushed each time, since the client waits for the message at the other end of a pipe.
    auto invia = [&](const std::string& corpo) { out << incornicia(corpo) << std::flush; };
    while (!s.finito()) {
        const Letto l = lettore.prossimo();
        if (l.tipo == Letto::Tipo::fine) break;
        if (l.tipo == Letto::Tipo::intestazione_errata) {
            invia(s.intestazione_errata(l.errore));
            continue;
        }
        for (const std::string& m : s.ricevi(l.corpo)) invia(m);
    }
    // 0 needs exit to have come: input that ends after shutdown alone gives 1.
    return s.stato_uscita() == 0 && s.finito() ? 0 : 1;
}

}  // namespace scenario::lsp
