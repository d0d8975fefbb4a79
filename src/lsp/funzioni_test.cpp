// The server's features on the built-in pair, in the test's process: diagnostics of the
// editor's text with its pair, the fixes, hovers from the format reference, completion,
// hints, the outline, and the columns of a text that is not ASCII.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

#include "lsp/prova_lsp.h"
#include "lsp/riferimento.h"
#include "lsp/testo.h"
#include "prova/cartella_temporanea.h"
#include "verifica/record.h"

namespace scenario::lsp {
namespace {

using nlohmann::json;
using prova::Sessione;
namespace fs = std::filesystem;

// `testo` with the first `da` after position `dopo` replaced by `a`.
std::string sostituisci(std::string testo, const std::string& da, const std::string& a,
                        size_t dopo = 0) {
    const size_t i = testo.find(da, dopo);
    EXPECT_NE(i, std::string::npos) << da;
    if (i != std::string::npos) testo.replace(i, da.size(), a);
    return testo;
}

// The 0-based line of the first line of `testo` that starts with `inizio`.
uint32_t riga_di(const std::string& testo, const std::string& inizio) {
    std::istringstream in(testo);
    uint32_t n = 0;
    for (std::string r; std::getline(in, r); ++n)
        if (r.starts_with(inizio)) return n;
    ADD_FAILURE() << "no line starts with " << inizio;
    return 0;
}

json documento(const std::string& uri) {
    return {{"uri", uri}};
}

json tutto() {
    return {{"start", {{"line", 0}, {"character", 0}}},
            {"end", {{"line", 100000}, {"character", 0}}}};
}

// The edits of a code action applied to the text, the last first.
std::string applica(std::string testo, const json& modifiche) {
    std::vector<json> m(modifiche.begin(), modifiche.end());
    std::sort(m.begin(), m.end(), [](const json& a, const json& b) {
        return a["range"]["start"]["line"] > b["range"]["start"]["line"];
    });
    for (const json& e : m) {
        const auto l = e["range"]["start"]["line"].get<size_t>();
        size_t inizio = 0;
        for (size_t k = 0; k < l; ++k) inizio = testo.find('\n', inizio) + 1;
        const size_t a = inizio + e["range"]["start"]["character"].get<size_t>();
        const size_t b = inizio + e["range"]["end"]["character"].get<size_t>();
        testo.replace(a, b - a, e["newText"].get<std::string>());
    }
    return testo;
}

struct Istantanea {
    std::map<std::string, std::pair<uintmax_t, fs::file_time_type>> file;
    bool operator==(const Istantanea&) const = default;
};
Istantanea istantanea(const fs::path& dir) {
    Istantanea s;
    for (const auto& e : fs::directory_iterator(dir))
        s.file[e.path().filename().string()] = {fs::file_size(e.path()),
                                                fs::last_write_time(e.path())};
    return s;
}

class Funzioni : public ::testing::Test {
protected:
    void SetUp() override {
        coppia = prova::coppia_incorporata(cartella.dir);
        uri_linea = prova::uri_di(coppia.linea);
        uri_treno = prova::uri_di(coppia.treno);
        s.inizializza();
    }
    CartellaTemporanea cartella;
    prova::CoppiaIncorporata coppia;
    std::string uri_linea, uri_treno;
    Sessione s;
};

// A misspelt key and a signal off the 50 m grid in the editor's text (not the file's):
// two warnings where they stand, each with its one fix, which clears it; no file written.
TEST_F(Funzioni, TheEditorsTextIsCheckedAndItsFixesClearTheFindings) {
    const Istantanea prima = istantanea(cartella.dir);
    const size_t segnali = coppia.testo_treno.find("[segnali]");
    std::string testo = sostituisci(coppia.testo_treno, "segnale,", "segnalle,", segnali);
    testo = sostituisci(testo, "segnale,    3500", "segnale,    3520", segnali);
    const auto d = prova::diagnostiche_di(s.apri(uri_treno, testo), uri_treno);
    ASSERT_TRUE(d);
    ASSERT_EQ(d->size(), 2u) << d->dump(1);
    const uint32_t sbagliata = riga_di(testo, "segnalle,");
    const uint32_t fuori = riga_di(testo, "segnale,    3520");
    EXPECT_EQ((*d)[0]["range"]["start"], json({{"line", sbagliata}, {"character", 0}}));
    EXPECT_EQ((*d)[0]["range"]["end"], json({{"line", sbagliata}, {"character", 8}}));
    EXPECT_EQ((*d)[0]["severity"], 2);
    EXPECT_NE((*d)[0]["message"].get<std::string>().find("\"segnale\""), std::string::npos);
    EXPECT_EQ((*d)[1]["range"]["start"], json({{"line", fuori}, {"character", 12}}));
    EXPECT_EQ((*d)[1]["range"]["end"], json({{"line", fuori}, {"character", 16}}));
    EXPECT_NE((*d)[1]["message"].get<std::string>().find("arrotondata a 3500 m"),
              std::string::npos);

    const json azioni =
        s.richiesta("textDocument/codeAction", {{"textDocument", documento(uri_treno)},
                                                {"range", tutto()},
                                                {"context", {{"diagnostics", *d}}}})["result"];
    ASSERT_EQ(azioni.size(), 2u) << azioni.dump(1);
    EXPECT_EQ(azioni[0]["title"], "Scrivere \"segnale\"");
    EXPECT_EQ(azioni[1]["title"], "Scrivere \"3500\"");
    json modifiche = json::array();
    for (const json& a : azioni) {
        EXPECT_EQ(a["kind"], "quickfix");
        for (const json& e : a["edit"]["changes"][uri_treno]) modifiche.push_back(e);
    }
    const std::string corretto = applica(testo, modifiche);
    EXPECT_EQ(corretto, coppia.testo_treno);
    const auto dopo = prova::diagnostiche_di(s.cambia(uri_treno, corretto, 2), uri_treno);
    ASSERT_TRUE(dopo);
    EXPECT_TRUE(dopo->empty()) << dopo->dump(1);
    EXPECT_TRUE(istantanea(cartella.dir) == prima);
}

// The train's findings follow the line's text in the editor, then its file once closed.
TEST_F(Funzioni, AChangeToTheLineRefreshesTheTrain) {
    ASSERT_TRUE(prova::diagnostiche_di(s.apri(uri_treno, coppia.testo_treno), uri_treno)->empty());
    s.apri(uri_linea, coppia.testo_linea);
    // A line of 20 km leaves the train's later records past its end.
    const std::string corta =
        sostituisci(coppia.testo_linea, "lunghezza percorso,", "lunghezza percorso, 20000 ;");
    const auto messaggi = s.cambia(uri_linea, corta, 2);
    const auto treno = prova::diagnostiche_di(messaggi, uri_treno);
    ASSERT_TRUE(treno) << "no diagnostics of the train after the line changed";
    EXPECT_FALSE(treno->empty());
    bool oltre = false;
    for (const json& x : *treno)
        oltre = oltre || x["message"].get<std::string>().find("oltre la fine") != std::string::npos;
    EXPECT_TRUE(oltre) << treno->dump(1);
    const auto chiusa =
        s.notifica("textDocument/didClose", {{"textDocument", documento(uri_linea)}});
    ASSERT_TRUE(prova::diagnostiche_di(chiusa, uri_linea));
    EXPECT_TRUE(prova::diagnostiche_di(chiusa, uri_linea)->empty());
    ASSERT_TRUE(prova::diagnostiche_di(chiusa, uri_treno));
    EXPECT_TRUE(prova::diagnostiche_di(chiusa, uri_treno)->empty())
        << "the train is checked against the line's file again";
}

std::string hover(Sessione& s, const std::string& uri, uint32_t l, uint32_t c) {
    const json r = s.richiesta(
        "textDocument/hover",
        {{"textDocument", documento(uri)}, {"position", {{"line", l}, {"character", c}}}});
    return r["result"].is_null() ? std::string()
                                 : r["result"]["contents"]["value"].get<std::string>();
}

std::string leggi(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// A hover says what the page says: the built-in reference is the page as it is now, and
// every key the readers know has its entry with one row a value.
TEST_F(Funzioni, HoversAreThePagesText) {
    EXPECT_EQ(pagina_riferimento, leggi(fs::path(SCENARIO_SORGENTI) / "../../docs/descrizioni.md"));
    for (const auto& k : verifica::chiavi_note()) {
        const VoceRiferimento* v = voce_riferimento(k.canonica);
        ASSERT_NE(v, nullptr) << k.canonica;
        EXPECT_EQ(v->campi.size(), k.campi.size()) << k.canonica;
    }
    s.apri(uri_treno, coppia.testo_treno);
    const uint32_t l = riga_di(coppia.testo_treno, "stazione,    1650");
    const std::string chiave = hover(s, uri_treno, l, 3);
    EXPECT_NE(chiave.find(voce_riferimento("stazione")->testo.substr(0, 60)), std::string::npos)
        << chiave;
    // The type of BORGO MORLACENA, 12: a centred zone of 300 m, as the reference says.
    const std::string tipo = hover(s, uri_treno, l, 19);
    EXPECT_NE(tipo.find("tipo della stazione (8 bit, da 0 a 255)"), std::string::npos) << tipo;
    EXPECT_NE(tipo.find(voce_riferimento("stazione")->campi[1].cambia), std::string::npos);
    EXPECT_NE(tipo.find("letto 12; zona da 1500 m a 1800 m, cella di fine 35"), std::string::npos)
        << tipo;
    // A position: its cell and the driver's progressive.
    const std::string p = hover(s, uri_treno, l, 14);
    EXPECT_NE(p.find("progressiva 49+350"), std::string::npos) << p;
    EXPECT_EQ(hover(s, uri_treno, 0, 3), "");  // "[generale]" is no record
}

TEST_F(Funzioni, HintsAndOutlineGiveCellsProgressivesStationsAndSignals) {
    std::string testo = sostituisci(coppia.testo_treno, "segnale,    3500", "segnale,    3520");
    s.apri(uri_treno, testo);
    s.apri(uri_linea, coppia.testo_linea);
    const json h = s.richiesta("textDocument/inlayHint", {{"textDocument", documento(uri_treno)},
                                                          {"range", tutto()}})["result"];
    const uint32_t l = riga_di(testo, "segnale,    3520");
    bool trovato = false;
    for (const json& x : h)
        if (x["position"] == json({{"line", l}, {"character", 16}})) {
            trovato = true;
            EXPECT_EQ(x["label"], "cella 71 · 3500 m · km 47+480");
        }
    EXPECT_TRUE(trovato) << h.dump(1);
    const json simboli = s.richiesta("textDocument/documentSymbol",
                                     {{"textDocument", documento(uri_treno)}})["result"];
    std::map<std::string, std::vector<std::string>> schema;
    for (const json& sezione : simboli)
        for (const json& c : sezione["children"]) schema[sezione["name"]].push_back(c["name"]);
    ASSERT_GE(schema["[stazioni]"].size(), 3u);
    EXPECT_EQ(schema["[stazioni]"][1], "BORGO MORLACENA");
    ASSERT_GE(schema["[segnali]"].size(), 2u);
    EXPECT_EQ(schema["[segnali]"][1], "segnale 3520 m");
    const json linea = s.richiesta("textDocument/documentSymbol",
                                   {{"textDocument", documento(uri_linea)}})["result"];
    bool cartelli = false;
    for (const json& sezione : linea)
        if (sezione["name"] == "[indicazioni]")
            cartelli = !sezione["children"].empty() &&
                       sezione["children"][0]["name"].get<std::string>().starts_with("cartello ");
    EXPECT_TRUE(cartelli) << linea.dump(1);
}

std::vector<std::string> etichette(Sessione& s, const std::string& uri, uint32_t l, uint32_t c) {
    std::vector<std::string> r;
    const json v = s.richiesta("textDocument/completion",
                               {{"textDocument", documento(uri)},
                                {"position", {{"line", l}, {"character", c}}}})["result"];
    for (const json& x : v) r.push_back(x["label"]);
    return r;
}

bool ha(const std::vector<std::string>& v, const std::string& x) {
    return std::find(v.begin(), v.end(), x) != v.end();
}

TEST_F(Funzioni, CompletionOffersTheKeysOfTheSectionAndTheHeaders) {
    s.apri(uri_treno, coppia.testo_treno);
    s.apri(uri_linea, coppia.testo_linea);
    const uint32_t segnali = riga_di(coppia.testo_treno, "[segnali]") + 1;
    const auto t = etichette(s, uri_treno, segnali, 0);
    EXPECT_TRUE(ha(t, "segnale"));
    EXPECT_FALSE(ha(t, "stazione"));
    EXPECT_TRUE(ha(t, "[stazioni]"));
    EXPECT_TRUE(etichette(s, uri_treno, segnali, 10).empty()) << "past the key's comma";
    const auto c = etichette(s, uri_linea, riga_di(coppia.testo_linea, "[curve]") + 1, 0);
    EXPECT_TRUE(ha(c, "curvad4"));
    EXPECT_TRUE(ha(c, "curvas6"));
    EXPECT_FALSE(ha(c, "pendenza"));
    const json v = s.richiesta("textDocument/completion",
                               {{"textDocument", documento(uri_treno)},
                                {"position", {{"line", segnali}, {"character", 0}}}})["result"];
    EXPECT_EQ(v[0]["textEdit"]["newText"],
              "segnale, ${1:posizione}, ${2:sx}, ${3:s1}, ${4:s2}, ${5:s3}, ${6:rapp}, ${7:dx}, "
              "${8:d1}, ${9:d2}, ${10:d3}, ${11:tempo}");
}

// The columns of a line with a letter outside ASCII, in the editor's units, for a file
// saved in UTF-8 and one saved in Windows-1252; and a character the code page lacks.
TEST(Colonne, FollowTheEditorsEncodingAndTheFilesCodePage) {
    CartellaTemporanea cartella;
    const auto coppia = prova::coppia_incorporata(cartella.dir);
    const std::string testo =
        sostituisci(coppia.testo_treno, "velocita,    2000", "velocità,    2020");
    const uint32_t l = riga_di(testo, "velocità,");
    struct Caso {
        const char* cosa;
        bool cp1252_su_disco;
        const char* codifica;  // offered by the client; none: UTF-16
        uint32_t colonna;      // of "2020"
        bool avviso_utf8;
    };
    const Caso casi[] = {
        {"UTF-8 file, UTF-16 columns", false, nullptr, 13, true},
        {"UTF-8 file, UTF-8 columns", false, "utf-8", 14, true},
        {"Windows-1252 file, UTF-16 columns", true, nullptr, 13, false},
        {"Windows-1252 file, UTF-8 columns", true, "utf-8", 14, false},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.cosa);
        // On the disk as the editor would save it.
        prova::scrivi(coppia.treno, c.cp1252_su_disco ? a_cp1252(testo) : testo);
        Sessione s;
        json capacita = json::object();
        if (c.codifica)
            capacita["general"]["positionEncodings"] = json::array({c.codifica, "utf-16"});
        const json init = s.inizializza(capacita);
        EXPECT_EQ(init["result"]["capabilities"]["positionEncoding"],
                  c.codifica ? "utf-8" : "utf-16");
        const std::string uri = prova::uri_di(coppia.treno);
        const auto d = prova::diagnostiche_di(s.apri(uri, testo), uri);
        ASSERT_TRUE(d);
        bool arrotondata = false, utf8 = false;
        for (const json& x : *d) {
            const std::string m = x["message"];
            if (m.find("arrotondata a 2000 m") != std::string::npos) {
                arrotondata = true;
                EXPECT_EQ(x["range"]["start"], json({{"line", l}, {"character", c.colonna}}));
                EXPECT_EQ(x["range"]["end"], json({{"line", l}, {"character", c.colonna + 4}}));
            }
            utf8 = utf8 || m.find("testo UTF-8") != std::string::npos;
        }
        EXPECT_TRUE(arrotondata) << d->dump(1);
        EXPECT_EQ(utf8, c.avviso_utf8) << d->dump(1);
    }
    // A character Windows-1252 lacks, in a Windows-1252 file: saved as "?", told where.
    // A letter of the code page's upper half makes the file one of Windows-1252.
    prova::scrivi(coppia.treno,
                  a_cp1252(sostituisci(coppia.testo_treno, "BORGO MORLACENA", "BORGO MORLACENÀ")));
    Sessione s;
    s.inizializza();
    const std::string uri = prova::uri_di(coppia.treno);
    const std::string con_l =
        sostituisci(coppia.testo_treno, "BORGO MORLACENA", "BORGO \xF0\x9F\x9A\x82 MORLACENA");
    const auto d = prova::diagnostiche_di(s.apri(uri, con_l), uri);
    ASSERT_TRUE(d);
    ASSERT_EQ(d->size(), 1u) << d->dump(1);
    const uint32_t r = riga_di(con_l, "stazione,    1650");
    EXPECT_EQ((*d)[0]["range"]["start"]["line"], r);
    EXPECT_NE((*d)[0]["message"].get<std::string>().find("U+1F682"), std::string::npos)
        << d->dump(1);
    // The train is 2 UTF-16 units wide.
    EXPECT_EQ((*d)[0]["range"]["end"]["character"].get<int>() -
                  (*d)[0]["range"]["start"]["character"].get<int>(),
              2);
}

}  // namespace
}  // namespace scenario::lsp

namespace scenario::lsp {
namespace {

// A description whose other half is not in its folder, and a file named by neither form,
// each get the one finding that says so, and no other.
TEST(Coppie, ADescriptionWithoutItsPairSaysSo) {
    CartellaTemporanea c;
    const auto coppia = prova::coppia_incorporata(c.dir);
    const fs::path linea = c.dir / "A_linea.txt", treno = c.dir / "B_T-.txt",
                   altro = c.dir / "x.txt";
    fs::rename(coppia.linea, linea);
    fs::rename(coppia.treno, treno);
    Sessione s;
    s.inizializza();
    struct Caso {
        fs::path file;
        std::string testo;
        int gravita;
        std::string inizio;
    };
    const Caso casi[] = {
        {linea, coppia.testo_linea, 2, "nessuna descrizione del treno \"A_TRENO-.txt\""},
        {treno, coppia.testo_treno, 1, "descrizione della linea \"B_linea.txt\" non trovata"},
        {altro, coppia.testo_treno, 2, "nome del file fuori dalla regola"},
    };
    for (const Caso& k : casi) {
        SCOPED_TRACE(k.file.string());
        const std::string uri = prova::uri_di(k.file);
        const auto d = prova::diagnostiche_di(s.apri(uri, k.testo), uri);
        ASSERT_TRUE(d);
        ASSERT_EQ(d->size(), 1u) << d->dump(1);
        EXPECT_EQ((*d)[0]["severity"], k.gravita);
        EXPECT_TRUE((*d)[0]["message"].get<std::string>().starts_with(k.inizio)) << d->dump(1);
    }
}

}  // namespace
}  // namespace scenario::lsp
