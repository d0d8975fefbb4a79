// The server as a JSON-RPC peer: framing, malformed and out-of-order messages, and the
// exit status, in the process and as the program on a pipe.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "lsp/messaggi.h"
#include "lsp/prova_lsp.h"
#include "lsp/trasporto.h"
#include "prova/cartella_temporanea.h"
#include "prova/processo.h"

namespace scenario::lsp {
namespace {

using nlohmann::json;
namespace fs = std::filesystem;

std::string messaggio(const json& m) {
    return incornicia(m.dump());
}

json richiesta(int id, const std::string& metodo, const json& parametri = json::object()) {
    return {{"jsonrpc", "2.0"}, {"id", id}, {"method", metodo}, {"params", parametri}};
}

// Every framed message of the server's output, in order.
std::vector<json> letti(const std::string& uscita) {
    std::istringstream in(uscita);
    LettoreMessaggi l(*in.rdbuf());
    std::vector<json> r;
    for (Letto m = l.prossimo(); m.tipo == Letto::Tipo::messaggio; m = l.prossimo())
        r.push_back(json::parse(m.corpo));
    return r;
}

struct Sessione {
    int stato = -1;
    std::vector<json> risposte;
};

Sessione sessione(const std::string& ingresso) {
    std::istringstream in(ingresso);
    std::ostringstream out;
    Sessione s;
    s.stato = servi(*in.rdbuf(), out);
    s.risposte = letti(out.str());
    return s;
}

int codice_errore(const json& m) {
    return m.contains("error") ? m["error"]["code"].get<int>() : 0;
}

// Each broken or misplaced message gets its own error, the next message is answered as
// if none had come, and the session still ends cleanly on shutdown and exit.
TEST(Protocollo, EveryBadMessageGetsItsErrorAndTheSessionGoesOn) {
    const json hover = {{"textDocument", {{"uri", "file:///x/A_linea.txt"}}},
                        {"position", {{"line", 0}, {"character", 0}}}};
    struct Caso {
        const char* cosa;
        std::string byte;
        json id;  // of the error answer
        int codice;
    };
    const Caso casi[] = {
        {"a request before initialize", messaggio(richiesta(1, "textDocument/hover", hover)), 1,
         codice::non_inizializzato},
        {"shutdown before initialize", messaggio(richiesta(2, "shutdown")), 2,
         codice::non_inizializzato},
        {"a header without Content-Length", "Content-Type: x\r\n\r\n{}", nullptr,
         codice::errore_di_lettura},
        {"a Content-Length that is no number", "Content-Length: dodici\r\n\r\n", nullptr,
         codice::errore_di_lettura},
        {"a header line without a colon", "Content-Length 2\r\n\r\n", nullptr,
         codice::errore_di_lettura},
        {"a header line past its limit", std::string(10000, 'x') + "\r\n\r\n", nullptr,
         codice::errore_di_lettura},
        {"a body that is not JSON", incornicia("{\"jsonrpc\": \"2.0\", \"id\": 3,"), nullptr,
         codice::errore_di_lettura},
        {"a body that is not UTF-8", incornicia("{\"a\": \"\xC0\xC0\"}"), nullptr,
         codice::errore_di_lettura},
        {"a batch", messaggio(json::array({richiesta(4, "shutdown")})), nullptr,
         codice::richiesta_non_valida},
        {"no jsonrpc member", messaggio({{"id", 5}, {"method", "initialize"}}), 5,
         codice::richiesta_non_valida},
        {"an id that is an object",
         messaggio({{"jsonrpc", "2.0"}, {"id", {{"a", 1}}}, {"method", "x"}}), nullptr,
         codice::richiesta_non_valida},
        {"a method that is a number", messaggio({{"jsonrpc", "2.0"}, {"id", 6}, {"method", 6}}), 6,
         codice::richiesta_non_valida},
        {"params that are a string",
         messaggio({{"jsonrpc", "2.0"}, {"id", 7}, {"method", "initialize"}, {"params", "x"}}), 7,
         codice::richiesta_non_valida},
    };
    std::string ingresso;
    for (const Caso& c : casi) ingresso += c.byte;
    // Blank lines between messages are taken as the clients that write them mean them.
    ingresso += "\r\n" + messaggio(richiesta(10, "initialize", {{"capabilities", json::object()}}));
    const Caso dopo[] = {
        {"initialize again", messaggio(richiesta(11, "initialize")), 11,
         codice::richiesta_non_valida},
        {"an unknown method", messaggio(richiesta(12, "textDocument/rename")), 12,
         codice::metodo_sconosciuto},
        {"a hover without its document", messaggio(richiesta(13, "textDocument/hover")), 13,
         codice::parametri_non_validi},
        {"a hover on a document not open", messaggio(richiesta(14, "textDocument/hover", hover)),
         14, codice::parametri_non_validi},
        {"a position that is a string",
         messaggio(richiesta(15, "textDocument/hover",
                             {{"textDocument", {{"uri", "x"}}}, {"position", "0:0"}})),
         15, codice::parametri_non_validi},
    };
    for (const Caso& c : dopo) ingresso += c.byte;
    // An unknown notification and a broken one need no answer, and leave none.
    ingresso += messaggio({{"jsonrpc", "2.0"}, {"method", "$/qualcosa"}});
    ingresso +=
        messaggio({{"jsonrpc", "2.0"}, {"method", "textDocument/didOpen"}, {"params", {{"x", 1}}}});
    ingresso += messaggio(richiesta(20, "shutdown"));
    ingresso += messaggio(richiesta(21, "textDocument/hover", hover));
    ingresso += messaggio({{"jsonrpc", "2.0"}, {"method", "exit"}});
    ingresso += messaggio(richiesta(22, "shutdown"));  // after exit: never read

    const Sessione s = sessione(ingresso);
    EXPECT_EQ(s.stato, 0);
    size_t i = 0;
    auto attesa = [&](const Caso& c) {
        SCOPED_TRACE(c.cosa);
        ASSERT_LT(i, s.risposte.size());
        const json& r = s.risposte[i++];
        EXPECT_EQ(r["jsonrpc"], "2.0");
        EXPECT_EQ(r["id"], c.id);
        EXPECT_EQ(codice_errore(r), c.codice) << r.dump();
        EXPECT_TRUE(r["error"]["message"].is_string());
    };
    for (const Caso& c : casi) attesa(c);
    ASSERT_LT(i, s.risposte.size());
    EXPECT_EQ(s.risposte[i]["id"], 10);
    EXPECT_TRUE(s.risposte[i++]["result"].contains("capabilities"));
    for (const Caso& c : dopo) attesa(c);
    ASSERT_LT(i + 1, s.risposte.size());
    EXPECT_EQ(s.risposte[i]["id"], 20);
    EXPECT_TRUE(s.risposte[i++]["result"].is_null());
    attesa({"a request after shutdown", "", 21, codice::richiesta_non_valida});
    EXPECT_EQ(i, s.risposte.size()) << s.risposte.back().dump();
}

TEST(Protocollo, TheExitStatusSaysWhetherShutdownCameFirst) {
    const std::string init = messaggio(richiesta(1, "initialize"));
    const std::string shutdown = messaggio(richiesta(2, "shutdown"));
    const std::string exit = messaggio({{"jsonrpc", "2.0"}, {"method", "exit"}});
    EXPECT_EQ(sessione(init + shutdown + exit).stato, 0);
    EXPECT_EQ(sessione(init + exit).stato, 1);
    EXPECT_EQ(sessione(exit).stato, 1);
    EXPECT_EQ(sessione(init + shutdown).stato, 1);  // the input ends without exit
    // A body cut short by the end of the input is no message, and no hang.
    EXPECT_EQ(sessione(init + "Content-Length: 100\r\n\r\n{\"jsonrpc\"").stato, 1);
    // A body past the limit is dropped as it comes, unread.
    const auto s = sessione("Content-Length: 99999999999999\r\n\r\n" + shutdown);
    EXPECT_EQ(s.stato, 1);
    ASSERT_EQ(s.risposte.size(), 1u);
    EXPECT_EQ(codice_errore(s.risposte[0]), codice::errore_di_lettura);
}

// The program on a pipe, as an editor starts it: it answers, ends with the status of the
// session, and --help and --version as every program.
TEST(Protocollo, TheProgramOnAPipe) {
    CartellaTemporanea c;
    const fs::path ingresso = c.dir / "ingresso";
    const fs::path programma = scenario::prova::cartella_programmi() / "scenario-lsp";
    auto esegui = [&](const std::string& byte) {
        std::ofstream(ingresso, std::ios::binary) << byte;
        return scenario::prova::esegui_con_ingresso({programma.string()}, c.dir, ingresso);
    };
    const std::string init = messaggio(richiesta(1, "initialize"));
    const auto bene = esegui(init + messaggio(richiesta(2, "shutdown")) +
                             messaggio({{"jsonrpc", "2.0"}, {"method", "exit"}}));
    EXPECT_EQ(bene.stato, 0) << bene.errori;
    const auto r = letti(bene.uscita);
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0]["result"]["capabilities"]["positionEncoding"], "utf-16");
    EXPECT_EQ(esegui(init + messaggio({{"jsonrpc", "2.0"}, {"method", "exit"}})).stato, 1);
    EXPECT_EQ(esegui("").stato, 1);
    EXPECT_EQ(esegui("\x01\x02 garbage\r\n\r\n").stato, 1);
    const auto aiuto = scenario::prova::esegui({programma.string(), "--help"}, c.dir);
    EXPECT_EQ(aiuto.stato, 0);
    EXPECT_NE(aiuto.uscita.find("uso: scenario-lsp"), std::string::npos);
    EXPECT_EQ(scenario::prova::esegui({programma.string(), "--version"}, c.dir).stato, 0);
    EXPECT_EQ(scenario::prova::esegui({programma.string(), "--boh"}, c.dir).stato, 64);
}

}  // namespace
}  // namespace scenario::lsp
