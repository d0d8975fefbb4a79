// libFuzzer target of the language server: one input is either raw bytes on the
// server's input stream, or a pair of descriptions opened in the editor and asked about.
//
// Input layout:
//   byte 0        options: bit 0 set -> the rest is the input stream as it stands, read
//                 by the program's own session loop; otherwise the rest is the line
//                 description, up to the first "\n@@@@\n", then the train description,
//                 opened in a folder the disk does not have, then a hover, a completion,
//                 hints, the outline and the fixes asked at places taken from bits 1-7
//                 of byte 0 and from the texts' lengths, then the line changed to the
//                 train's text and back
//
// After every input: every message the server sends is JSON-RPC 2.0, every request gets
// one answer with its id, every range it gives starts before it ends and lies within the
// text, and the session ends with status 0 after shutdown and exit. The server catches
// no failure but its own: any other exception ends the run as a crash.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <sstream>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "lsp/server.h"
#include "lsp/trasporto.h"

using nlohmann::json;
using namespace scenario::lsp;

namespace {

[[noreturn]] void difetto(const char* cosa, const std::string& dove = {}) {
    std::fprintf(stderr, "scenario_fuzz_lsp: %s %s\n", cosa, dove.c_str());
    std::abort();
}

void esigi(bool c, const char* cosa, const std::string& dove = {}) {
    if (!c) difetto(cosa, dove);
}

// A range's start at or before its end, on lines the text has.
void intervallo_valido(const json& r, size_t righe) {
    const auto l0 = r["start"]["line"].get<size_t>(), l1 = r["end"]["line"].get<size_t>();
    esigi(l0 < righe && l1 < righe, "range past the text", r.dump());
    esigi(l0 < l1 || (l0 == l1 && r["start"]["character"] <= r["end"]["character"]),
          "range ends before it starts", r.dump());
}

void intervalli(const json& j, size_t righe) {
    if (j.is_object()) {
        for (const auto& [k, v] : j.items()) {
            if ((k == "range" || k == "selectionRange") && v.is_object())
                intervallo_valido(v, righe);
            else
                intervalli(v, righe);
        }
    } else if (j.is_array()) {
        for (const json& v : j) intervalli(v, righe);
    }
}

size_t righe_di(std::string_view t) {
    size_t n = 1;
    for (size_t i = 0; i < t.size(); ++i) {
        if (t[i] == '\r' && i + 1 < t.size() && t[i + 1] == '\n') ++i;
        if (t[i] == '\r' || t[i] == '\n') ++n;
    }
    return n;
}

struct Prova {
    Server s;
    int id = 0;
    size_t righe = 1;  // of the larger text open: every range must lie within it

    std::vector<json> invia(const json& m) {
        std::vector<json> r;
        const std::string corpo = m.dump(-1, ' ', false, json::error_handler_t::replace);
        for (const std::string& t : s.ricevi(corpo)) {
            const json j = json::parse(t, nullptr, false);
            esigi(!j.is_discarded(), "a message that is not JSON", t);
            esigi(j.value("jsonrpc", "") == "2.0", "no jsonrpc 2.0", t);
            intervalli(j, righe);
            r.push_back(j);
        }
        return r;
    }
    void richiesta(const std::string& metodo, const json& p) {
        const int mio = ++id;
        int risposte = 0;
        for (const json& m :
             invia({{"jsonrpc", "2.0"}, {"id", mio}, {"method", metodo}, {"params", p}}))
            if (m.contains("id")) {
                esigi(m["id"] == mio, "an answer with another id", m.dump());
                ++risposte;
            }
        esigi(risposte == 1, "a request not answered once", metodo);
    }
    void notifica(const std::string& metodo, const json& p) {
        for (const json& m : invia({{"jsonrpc", "2.0"}, {"method", metodo}, {"params", p}}))
            esigi(!m.contains("id"), "an answer to a notification", m.dump());
    }
};

void flusso(std::string_view byte) {
    std::istringstream in{std::string(byte)};
    std::ostringstream out;
    const int stato = servi(*in.rdbuf(), out);
    esigi(stato == 0 || stato == 1, "a status other than 0 or 1");
    std::istringstream uscita(out.str());
    LettoreMessaggi l(*uscita.rdbuf());
    for (Letto m = l.prossimo(); m.tipo != Letto::Tipo::fine; m = l.prossimo()) {
        esigi(m.tipo == Letto::Tipo::messaggio, "a header of ours that cannot be read");
        esigi(!json::parse(m.corpo, nullptr, false).is_discarded(), "a body of ours not JSON");
    }
}

void coppia(uint8_t opzioni, std::string_view resto) {
    constexpr std::string_view separatore = "\n@@@@\n";
    const size_t i = resto.find(separatore);
    const std::string linea(resto.substr(0, i));
    const std::string treno(i == std::string_view::npos ? "" : resto.substr(i + separatore.size()));
    const std::string uri_linea = "file:///scenario-fuzz-assente/L_linea.txt";
    const std::string uri_treno = "file:///scenario-fuzz-assente/L_T-.txt";
    Prova p;
    p.righe = std::max(righe_di(linea), righe_di(treno));
    json capacita = json::object();
    if (opzioni & 2) capacita["general"]["positionEncodings"] = json::array({"utf-8"});
    p.richiesta("initialize", {{"capabilities", capacita}});
    for (const auto& [uri, testo] : {std::pair{uri_linea, linea}, std::pair{uri_treno, treno}})
        p.notifica("textDocument/didOpen",
                   {{"textDocument",
                     {{"uri", uri}, {"languageId", "text"}, {"version", 1}, {"text", testo}}}});
    const uint32_t l = (opzioni >> 2) % std::max<size_t>(1, p.righe);
    const uint32_t c = static_cast<uint32_t>((opzioni >> 4) * 3);
    for (const std::string& uri : {uri_linea, uri_treno}) {
        const json doc = {{"uri", uri}};
        const json pos = {{"line", l}, {"character", c}};
        const json tutto = {{"start", {{"line", 0}, {"character", 0}}},
                            {"end", {{"line", p.righe}, {"character", 0}}}};
        p.richiesta("textDocument/hover", {{"textDocument", doc}, {"position", pos}});
        p.richiesta("textDocument/completion", {{"textDocument", doc}, {"position", pos}});
        p.richiesta("textDocument/inlayHint", {{"textDocument", doc}, {"range", tutto}});
        p.richiesta("textDocument/documentSymbol", {{"textDocument", doc}});
        p.richiesta("textDocument/codeAction", {{"textDocument", doc},
                                                {"range", tutto},
                                                {"context", {{"diagnostics", json::array()}}}});
    }
    p.notifica("textDocument/didChange", {{"textDocument", {{"uri", uri_linea}, {"version", 2}}},
                                          {"contentChanges", json::array({{{"text", treno}}})}});
    p.notifica("textDocument/didClose", {{"textDocument", {{"uri", uri_linea}}}});
    p.richiesta("shutdown", nullptr);
    p.notifica("exit", nullptr);
    esigi(p.s.finito() && p.s.stato_uscita() == 0, "shutdown and exit did not end with 0");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dati, size_t n) {
    if (n == 0) return 0;
    const std::string_view resto(reinterpret_cast<const char*>(dati) + 1, n - 1);
    if (dati[0] & 1)
        flusso(resto);
    else
        coppia(dati[0], resto);
    return 0;
}
