#pragma once
// The language server's session: the messages of the protocol in, the answers and the
// diagnostics out. It keeps the open descriptions, and for each the analysis of its
// pair; it reads the other description of a pair from the disk when the editor does
// not hold it, and writes no file.
#include <map>
#include <memory>
#include <ostream>
#include <streambuf>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "lsp/analisi.h"
#include "lsp/documento.h"

namespace scenario::lsp {

class Server {
public:
    // One message's body in; the bodies to send, in order.
    std::vector<std::string> ricevi(std::string_view corpo);
    // A header the reader could not read: the ParseError to send.
    std::string intestazione_errata(const std::string& perche) const;

    // After "exit": the session is over, with status 0 when "shutdown" came first, else 1.
    bool finito() const { return finito_; }
    int stato_uscita() const { return chiuso_ ? 0 : 1; }

private:
    using json = nlohmann::json;
    json richiesta(const std::string& metodo, const json& parametri);
    void notifica_ricevuta(const std::string& metodo, const json& parametri);
    json inizializza(const json& parametri);

    void apri(const json& parametri);
    void cambia(const json& parametri);
    void chiudi(const json& parametri);
    // Every open description of the folder of `uri` analysed again, its pair once, and
    // its diagnostics queued.
    void rianalizza(const std::string& uri);
    void analizza_documento(const std::string& uri,
                            std::map<std::string, std::shared_ptr<Analisi>>& fatte);

    Documento& documento(const json& parametri);
    Analisi& analisi(const std::string& uri);
    int file_di(const Documento& d, const Analisi& a) const;

    bool inizializzato_ = false;
    bool chiuso_ = false;  // "shutdown" answered
    bool finito_ = false;
    Codifica codifica_ = Codifica::utf16;
    std::map<std::string, Documento> documenti_;
    std::map<std::string, std::shared_ptr<Analisi>> analisi_;  // by URI; a pair shares one
    std::vector<std::string> uscita_;  // the messages queued by the one being handled
};

// The whole session on a stream: reads messages from `in`, answers on `out`, to "exit"
// or the end of the input. Returns the exit status: 0 after "shutdown" and "exit",
// otherwise 1.
int servi(std::streambuf& in, std::ostream& out);

}  // namespace scenario::lsp
