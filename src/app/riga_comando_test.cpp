#include "app/riga_comando.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "app/controllo.h"
#include "platform/percorso.h"

namespace scenario {
namespace {

namespace fs = std::filesystem;

TEST(NomiDaFile, LineAndTrainFollowTheNamingConvention) {
    EXPECT_EQ(linea_da_nome_file("Borgo Morlacena - Lurnio_linea.txt"), "Borgo Morlacena - Lurnio");
    EXPECT_EQ(linea_da_nome_file("a_b_linea.txt"), "a_b");
    EXPECT_EQ(linea_da_nome_file("_linea.txt"), std::nullopt);
    EXPECT_EQ(linea_da_nome_file("linea.txt"), std::nullopt);
    EXPECT_EQ(treno_da_nome_file("Borgo Morlacena - Lurnio_Merci-.txt", "Borgo Morlacena - Lurnio"),
              "Merci");
    EXPECT_EQ(treno_da_nome_file("L_T_2-.txt", "L"), "T_2");
    EXPECT_EQ(treno_da_nome_file("L_-.txt", "L"), std::nullopt);
    EXPECT_EQ(treno_da_nome_file("M_T-.txt", "L"), std::nullopt);
    EXPECT_EQ(treno_da_nome_file("L_T.txt", "L"), std::nullopt);
}

TEST(RigaComando, NamesComeFromTheFilesOrTheOptions) {
    auto e = analizza_riga_comando({"dir/Lx_linea.txt", "other/Lx_Tr-.txt"});
    ASSERT_TRUE(e.opzioni);
    EXPECT_EQ(e.opzioni->nome_linea, "Lx");
    EXPECT_EQ(e.opzioni->nome_treno, "Tr");
    EXPECT_TRUE(e.opzioni->con_profilo);
    EXPECT_EQ(e.opzioni->cartella_uscita, ".");

    e = analizza_riga_comando(
        {"--no-profile", "--line-name", "A", "--train-name", "B", "--out", "o", "x.txt", "y.txt"});
    ASSERT_TRUE(e.opzioni);
    EXPECT_EQ(e.opzioni->nome_linea, "A");
    EXPECT_EQ(e.opzioni->nome_treno, "B");
    EXPECT_FALSE(e.opzioni->con_profilo);
    EXPECT_EQ(e.opzioni->cartella_uscita, "o");
    EXPECT_EQ(e.opzioni->file_linea, "x.txt");
    EXPECT_EQ(e.opzioni->file_treno, "y.txt");

    EXPECT_FALSE(e.opzioni->scrivi_con_stato);
    EXPECT_FALSE(e.opzioni->cartella_modello);
    e = analizza_riga_comando(
        {"--write-on-error", "x.txt", "y.txt", "--line-name", "A", "--train-name", "B"});
    ASSERT_TRUE(e.opzioni);
    EXPECT_TRUE(e.opzioni->scrivi_con_stato);
    e = analizza_riga_comando({"--template", "mia"});
    ASSERT_TRUE(e.opzioni);
    EXPECT_EQ(e.opzioni->cartella_modello, "mia");

    // The line name given by option also drives the train file's convention.
    e = analizza_riga_comando({"--line-name", "A", "x.txt", "A_T-.txt"});
    ASSERT_TRUE(e.opzioni);
    EXPECT_EQ(e.opzioni->nome_treno, "T");
}

TEST(RigaComando, WrongUsageIs64AndHelpIs0) {
    const std::vector<std::vector<std::string>> errati = {
        {},
        {"a_linea.txt"},
        {"a_linea.txt", "a_T-.txt", "c"},
        {"--bogus", "a_linea.txt", "a_T-.txt"},
        {"x.txt", "a_T-.txt"},
        {"a_linea.txt", "b_T-.txt"},
        {"a_linea.txt", "a_T-.txt", "--out"},
        // A name is part of a file name: no folder separator, no name the file system
        // cannot hold.
        {"--line-name", "../x", "a_linea.txt", "a_T-.txt"},
        {"--train-name", "t/u", "a_linea.txt", "a_T-.txt"},
        {"--line-name", std::string(70000, 'a'), "--train-name", "T", "x.txt", "y.txt"},
        // --template takes a folder and nothing to compile.
        {"--template", ""},
        {"--template", "t", "a_linea.txt", "a_T-.txt"},
        {"--template"}};
    for (const auto& argomenti : errati) {
        auto e = analizza_riga_comando(argomenti);
        EXPECT_FALSE(e.opzioni);
        EXPECT_EQ(e.stato_uscita, 64);
        EXPECT_NE(e.messaggio.find("uso: scenario-compile"), std::string::npos);
    }
    auto h = analizza_riga_comando({"a_linea.txt", "--help"});
    EXPECT_FALSE(h.opzioni);
    EXPECT_EQ(h.stato_uscita, 0);
}

// The two programs' names of a command line, or the message of their wrong usage.
struct NomiOMessaggio {
    std::string linea, treno, messaggio;
};

NomiOMessaggio come_compilazione(const std::vector<std::string>& argomenti) {
    const auto riga = interpreta(programma_compilazione, argomenti);
    if (!std::holds_alternative<RigaComando>(riga)) return {"", "", "<risposta>"};
    const auto o = opzioni_compilazione(std::get<RigaComando>(riga));
    if (const auto* m = std::get_if<std::string>(&o)) return {"", "", *m};
    return {std::get<OpzioniCompilazione>(o).nome_linea,
            std::get<OpzioniCompilazione>(o).nome_treno, ""};
}

NomiOMessaggio come_verifica(const std::vector<std::string>& argomenti) {
    const auto riga = interpreta(programma_verifica, argomenti);
    if (!std::holds_alternative<RigaComando>(riga)) return {"", "", "<risposta>"};
    const auto o = opzioni_verifica(std::get<RigaComando>(riga));
    if (const auto* m = std::get_if<std::string>(&o)) return {"", "", *m};
    return {std::get<OpzioniVerifica>(o).nome_linea, std::get<OpzioniVerifica>(o).nome_treno, ""};
}

// scenario-check passes only what scenario-compile takes: both find the same names, or
// refuse the command line with the same message, which asks for every missing name at
// once and names a name the scenario cannot hold with its character.
TEST(NomiScenario, BothProgramsTakeTheSameNamesAndAskForEverythingAtOnce) {
    struct Caso {
        std::vector<std::string> argomenti;
        std::string linea, treno;            // expected names, when taken
        std::vector<std::string> nel_testo;  // otherwise: parts of the message
        std::vector<std::string> non_nel_testo = {};
    };
    const std::vector<Caso> casi = {
        {{"d/A_linea.txt", "e/A_T_2-.txt"}, "A", "T_2", {}},
        // The compile's command line, as it is, checks the same files.
        {{"--out", "o", "--no-wait", "--write-on-error", "--werror", "A_linea.txt", "A_T-.txt"},
         "A",
         "T",
         {}},
        // A train called "linea" would write its cells over the line's profile.
        {{"S_linea.txt", "S_linea-.txt"},
         "",
         "",
         {"il profilo e il file delle celle si chiamerebbero entrambi " +
          utf8_del_percorso(fs::path(".") / "S_linea.dat")}},
        {{"--line-name", "Città", "--train-name", "Prezzo €", "x.txt", "y.txt"},
         "Città",
         "Prezzo €",
         {}},
        {{"linea.txt", "treno.txt"},
         "",
         "",
         {"il nome della linea non si ricava da linea.txt, che non si chiama NOME_linea.txt: "
          "usare --line-name NOME; il nome del treno non si ricava da treno.txt, che non si "
          "chiama LINEA_NOME-.txt: usare --train-name NOME"}},
        // The train file would give a name once the line has the right one.
        {{"linea.txt", "a_b_T-.txt"},
         "",
         "",
         {"--line-name NOME; il nome del treno si ricava da a_b_T-.txt solo con --line-name a o "
          "--line-name a_b, altrimenti usare anche --train-name NOME"}},
        {{"d/S_linea.txt", "treno.txt"},
         "",
         "",
         {"il nome del treno non si ricava da treno.txt, che non si chiama S_NOME-.txt: usare "
          "--train-name NOME"},
         {"--line-name"}},
        {{"S_T-.txt", "d/S_linea.txt"},
         "",
         "",
         {"i due file sembrano scambiati: d/S_linea.txt ha il nome di una descrizione di linea, "
          "che va data per prima: d/S_linea.txt S_T-.txt"}},
        // A name the code page cannot hold, and what else is missing, together.
        {{"--line-name", "Łódź", "linea.txt", "treno.txt"},
         "",
         "",
         {"il nome della linea \"Łódź\" contiene \"Ł\" (U+0141), che Windows-1252, il codice "
          "dei nomi nello scenario, non ha: scegliere un nome senza quel carattere; ",
          "usare --train-name NOME"}},
        {{"--line-name", "L", "--train-name", "\xF0\x9F\x9A\x82", "x.txt", "y.txt"},
         "",
         "",
         {"il nome del treno \"\xF0\x9F\x9A\x82\" contiene \"\xF0\x9F\x9A\x82\" (U+1F682)"}},
#ifndef _WIN32  // a Windows command line is UTF-16: no name there holds a lone byte
        // A Latin-1 file name is no UTF-8: its byte is shown, and the fix is the file's.
        {{"Citt\xE0_linea.txt", "Citt\xE0_T-.txt"},
         "",
         "",
         {"il nome della linea \"Citt\\xE0\" contiene il byte 0xE0, che non e' testo UTF-8",
          "rinominare il file o dare il nome con --line-name NOME"}},
#endif
        {{"--line-name", "", "--train-name", "T", "x.txt", "y.txt"},
         "",
         "",
         {"il nome della linea \"\" e' vuoto"}},
        {{"--line-name", "L", "--train-name", "t/u", "x.txt", "y.txt"},
         "",
         "",
         {"il nome del treno \"t/u\" contiene un separatore di cartella"}},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.argomenti[caso.argomenti.size() - 2]);
        const NomiOMessaggio c = come_compilazione(caso.argomenti);
        const NomiOMessaggio v = come_verifica(caso.argomenti);
        EXPECT_EQ(c.linea, caso.linea);
        EXPECT_EQ(c.treno, caso.treno);
        EXPECT_EQ(v.linea, c.linea);
        EXPECT_EQ(v.treno, c.treno);
        EXPECT_EQ(v.messaggio, c.messaggio);
        EXPECT_EQ(c.messaggio.empty(), caso.nel_testo.empty()) << c.messaggio;
        for (const auto& t : caso.nel_testo)
            EXPECT_NE(c.messaggio.find(t), std::string::npos) << c.messaggio;
        for (const auto& t : caso.non_nel_testo)
            EXPECT_EQ(c.messaggio.find(t), std::string::npos) << c.messaggio;
    }
}

TEST(RigaComando, WerrorIsAnOptionOfTheCompileToo) {
    auto e = analizza_riga_comando({"--werror", "a_linea.txt", "a_T-.txt"});
    ASSERT_TRUE(e.opzioni);
    EXPECT_TRUE(e.opzioni->avvisi_errori);
    e = analizza_riga_comando({"a_linea.txt", "a_T-.txt"});
    ASSERT_TRUE(e.opzioni);
    EXPECT_FALSE(e.opzioni->avvisi_errori);
}

}  // namespace
}  // namespace scenario
