// A real client: headless Neovim's built-in LSP client, scripted (prova_neovim.lua), on
// the template's train description. It types a misspelt key and a signal off the 50 m
// grid and reads back the diagnostics, a hover on a station's type and the completion at
// the start of a line in [segnali].
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "lsp/prova_lsp.h"
#include "lsp/riferimento.h"
#include "prova/cartella_temporanea.h"
#include "prova/processo.h"

namespace scenario::lsp {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

std::optional<fs::path> nel_path(const std::string& nome) {
    const char* path = std::getenv("PATH");
    std::istringstream in(path ? path : "");
    for (std::string d; std::getline(in, d, ':');)
        if (!d.empty() && fs::exists(fs::path(d) / nome)) return fs::path(d) / nome;
    return std::nullopt;
}

std::string leggi(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string lua(const fs::path& p) {
    std::string t = "[==[" + p.string() + "]==]";
    return t;
}

TEST(Neovim, DiagnosticsHoverAndCompletionInARealClient) {
    const auto nvim = nel_path("nvim");
    if (!nvim) GTEST_SKIP() << "nvim not installed (script/setup installs it)";
    CartellaTemporanea c;
    const fs::path modello = c.dir / "modello";
    const auto t = scenario::prova::esegui(
        {(scenario::prova::cartella_programmi() / "scenario-compile").string(), "--template",
         modello.string()},
        c.dir);
    ASSERT_EQ(t.stato, 0) << t.errori;
    const fs::path treno =
        modello / (std::string(linea_incorporata) + "_" + treno_incorporato + "-.txt");
    ASSERT_TRUE(fs::exists(treno));
    const std::string prima = leggi(treno);
    const fs::path risultato = c.dir / "risultato.json";
    const fs::path script = c.dir / "prova.lua";
    std::ofstream(script) << "SERVER = "
                          << lua(scenario::prova::cartella_programmi() / "scenario-lsp")
                          << "\nFILE = " << lua(treno) << "\nRISULTATO = " << lua(risultato) << "\n"
                          << leggi(fs::path(SCENARIO_SORGENTI) / "prova_neovim.lua");
    scenario::prova::Figlio n({nvim->string(), "--headless", "--clean", "-n", "-i", "NONE", "-u",
                               "NONE", "-c", "luafile " + script.string()},
                              std::nullopt, c.dir);
    const auto stato = n.attendi(std::chrono::seconds(60));
    ASSERT_TRUE(stato) << "Neovim did not end";
    EXPECT_EQ(*stato, 0) << n.errori();
    const json r = json::parse(leggi(risultato));
    ASSERT_FALSE(r.contains("errore")) << r["errore"] << "\n" << r.dump(1);

    // Both findings where they were typed, as warnings, in the checker's words.
    ASSERT_EQ(r["diagnostiche"].size(), 2u) << r.dump(1);
    const json& chiave = r["diagnostiche"][0];
    const json& segnale = r["diagnostiche"][1];
    EXPECT_EQ(chiave["gravita"], 2);
    EXPECT_EQ(chiave["colonna"], 0);
    EXPECT_EQ(chiave["messaggio"],
              "chiave sconosciuta, riga ignorata (letto \"segnalle\", atteso una chiave del "
              "treno): correggere la chiave in \"segnale\"");
    EXPECT_EQ(segnale["gravita"], 2);
    EXPECT_EQ(segnale["riga"], chiave["riga"].get<int>() + 1);
    EXPECT_EQ(segnale["colonna"], 12);
    EXPECT_NE(segnale["messaggio"].get<std::string>().find(
                  "posizione di \"segnale\" non multipla di 50 m: arrotondata a 3500 m"),
              std::string::npos)
        << segnale;

    // The hover on the type of the first station: the reference's row and what the type
    // makes of its zone.
    const std::string hover = r["hover"].is_string() ? r["hover"].get<std::string>() : "";
    EXPECT_NE(hover.find("tipo della stazione"), std::string::npos) << hover;
    EXPECT_NE(hover.find(voce_riferimento("stazione")->campi[1].cambia), std::string::npos);
    EXPECT_NE(hover.find("letto 23; zona da 0 m a 550 m"), std::string::npos) << hover;

    // In [segnali] the signal's key and the headers, no key of another section.
    const auto& voci = r["completamento"];
    EXPECT_EQ(voci[0], "segnale") << voci;
    EXPECT_NE(std::find(voci.begin(), voci.end(), "[stazioni]"), voci.end()) << voci;
    EXPECT_EQ(std::find(voci.begin(), voci.end(), "stazione"), voci.end()) << voci;

    // The editor saved nothing and the server wrote nothing.
    EXPECT_EQ(leggi(treno), prima);
    size_t file = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(modello)) ++file;
    EXPECT_EQ(file, 2u);
}

}  // namespace
}  // namespace scenario::lsp
