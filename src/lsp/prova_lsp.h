#pragma once
// Test support: a session with the server in the test's own process, one message at a
// time, and the built-in pair written into a folder of the test's own.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "lsp/server.h"
#include "platform/cp1252.h"
#include "platform/percorso.h"
#include "platform/testo.h"
#include "sources/descrizioni.h"

namespace scenario::lsp::prova {

using nlohmann::json;

class Sessione {
public:
    // Everything the server sends for one message.
    std::vector<json> invia(const json& m) {
        std::vector<json> r;
        for (const std::string& s : server.ricevi(m.dump())) r.push_back(json::parse(s));
        return r;
    }
    json richiesta(const std::string& metodo, const json& parametri) {
        for (const json& m :
             invia({{"jsonrpc", "2.0"}, {"id", ++id_}, {"method", metodo}, {"params", parametri}}))
            if (m.contains("id") && m["id"] == id_) return m;
        return nullptr;
    }
    std::vector<json> notifica(const std::string& metodo, const json& parametri) {
        return invia({{"jsonrpc", "2.0"}, {"method", metodo}, {"params", parametri}});
    }
    json inizializza(const json& capacita = json::object()) {
        const json r = richiesta("initialize", {{"capabilities", capacita}});
        notifica("initialized", json::object());
        return r;
    }
    std::vector<json> apri(const std::string& uri, const std::string& testo) {
        return notifica(
            "textDocument/didOpen",
            {{"textDocument",
              {{"uri", uri}, {"languageId", "text"}, {"version", 1}, {"text", testo}}}});
    }
    std::vector<json> cambia(const std::string& uri, const std::string& testo, int versione) {
        return notifica("textDocument/didChange",
                        {{"textDocument", {{"uri", uri}, {"version", versione}}},
                         {"contentChanges", json::array({{{"text", testo}}})}});
    }

    Server server;

private:
    int id_ = 0;
};

// The URI an editor gives a file: on Windows its drive after the URI's own slash,
// "file:///C:/...", with forward slashes.
inline std::string uri_di(const std::filesystem::path& p) {
#ifdef _WIN32
    const std::string nome = "/" + utf8_del_percorso(std::filesystem::path(p.generic_wstring()));
#else
    const std::string nome = p.string();
#endif
    std::string u = "file://";
    for (const char c : nome) {
        if (c == ' ')
            u += "%20";
        else
            u += c;
    }
    return u;
}

// The diagnostics of `uri` among the messages, the last published; none when none was.
inline std::optional<json> diagnostiche_di(const std::vector<json>& messaggi,
                                           const std::string& uri) {
    std::optional<json> d;
    for (const json& m : messaggi)
        if (m.value("method", "") == "textDocument/publishDiagnostics" && m["params"]["uri"] == uri)
            d = m["params"]["diagnostics"];
    return d;
}

inline void scrivi(const std::filesystem::path& p, const std::string& byte) {
    std::ofstream(p, std::ios::binary) << byte;
}

struct CoppiaIncorporata {
    std::filesystem::path linea;
    std::filesystem::path treno;
    std::string testo_linea;  // the built-in texts as the editor shows them
    std::string testo_treno;
};

// The built-in pair under its names in `dir`, Windows-1252 with CR LF as the programs
// write it.
inline CoppiaIncorporata coppia_incorporata(const std::filesystem::path& dir) {
    const std::string linea = testo_da_righe(righe_linea());
    const std::string treno = testo_da_righe(righe_treno());
    CoppiaIncorporata c{dir / (std::string(linea_incorporata) + "_linea.txt"),
                        dir / (std::string(linea_incorporata) + "_" + treno_incorporato + "-.txt"),
                        da_cp1252(linea), da_cp1252(treno)};
    scrivi(c.linea, linea);
    scrivi(c.treno, treno);
    return c;
}

}  // namespace scenario::lsp::prova
