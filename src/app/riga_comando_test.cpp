#include "app/riga_comando.h"

#include <gtest/gtest.h>

namespace scenario {
namespace {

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

}  // namespace
}  // namespace scenario
