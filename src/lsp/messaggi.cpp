#include "lsp/messaggi.h"

namespace scenario::lsp {

using nlohmann::json;

namespace {

// The author's bytes reach the messages (a key, a station's name): what is not UTF-8 is
// replaced rather than thrown on.
std::string testo(const json& j) {
    return j.dump(-1, ' ', false, json::error_handler_t::replace);
}

}  // namespace

std::string risposta(const json& id, const json& risultato) {
    return testo({{"jsonrpc", "2.0"}, {"id", id}, {"result", risultato}});
}

std::string errore(const json& id, int codice, const std::string& messaggio) {
    return testo(
        {{"jsonrpc", "2.0"}, {"id", id}, {"error", {{"code", codice}, {"message", messaggio}}}});
}

std::string notifica(const std::string& metodo, const json& parametri) {
    return testo({{"jsonrpc", "2.0"}, {"method", metodo}, {"params", parametri}});
}

}  // namespace scenario::lsp
