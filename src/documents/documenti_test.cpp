/*
 * Puts the three fixed documents through one table of function pointers, so a check written once
 * covers them all. The fixture gives each test a folder of its own under /tmp; the test sets the
 * names in a Stato, has each document written there and compares the bytes read back with what
 * testo_da_righe makes of the same document's lines. A final listing of the folder shows that no
 * other file was left.
 */
#include "documents/documenti.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>

#include "app/nomi_file.h"
#include "platform/file.h"
#include "platform/testo.h"

namespace scenario {
namespace {

namespace fs = std::filesystem;

struct Documento {
    const char* nome;
    void (*scrivi)(const Stato&, const fs::path&);
    std::vector<std::string> (*righe)();
    std::string (*nome_file)(const std::string&, const std::string&);
};

// The functions of a row belong together: the file written by the first is found with nome_file
// and judged against righe.
const Documento documenti[] = {
    {"note", dati_note, righe_note, nome_note},
    {"rallentamenti", dati_rallentamenti, righe_rallentamenti, nome_rallentamenti},
    {"scheda", dati_scheda, righe_scheda, nome_scheda},
};

class Documenti : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp overwrites the X's in place, so this has to be a writable array and not a
        // pointer to the literal.
        char modello[] = "/tmp/documenti_test.XXXXXX";
        ASSERT_NE(mkdtemp(modello), nullptr);
        dir_ = modello;
    }
    void TearDown() override { fs::remove_all(dir_); }
    std::set<std::string> nomi_nella_cartella() const {
        std::set<std::string> nomi;
        for (const auto& e : fs::directory_iterator(dir_))
            nomi.insert(e.path().filename().string());
        return nomi;
    }
    fs::path dir_;
};

TEST_F(Documenti, LongerFileOfTheSameNameIsReplacedWhole) {
    Stato s;
    s.nome_linea = "Borgo Morlacena - Lurnio";
    s.nome_treno = "Merci";
    for (const auto& d : documenti) {
        SCOPED_TRACE(d.nome);
        const fs::path f = dir_ / d.nome_file(s.nome_linea, s.nome_treno);
        // A writer that did not truncate would leave a tail of x after its own text and fail the
        // comparison.
        sostituisci_file(f, std::string(20000, 'x') + fine_del_file);
        d.scrivi(s, dir_);
        EXPECT_EQ(leggi_file(f), testo_da_righe(d.righe()));
    }
    EXPECT_EQ(nomi_nella_cartella(),
              (std::set<std::string>{"Borgo Morlacena - Lurnio_Merci_note.txt",
                                     "Borgo Morlacena - Lurnio_Merci_rallentamenti.txt",
                                     "Borgo Morlacena - Lurnio_Merci_scheda_treno.txt"}));
}

TEST_F(Documenti, OtherNamesChangeOnlyTheFileName) {
    Stato s;
    s.nome_linea = "Valle Alta";
    s.nome_treno = "Regionale 5";
    for (const auto& d : documenti) {
        SCOPED_TRACE(d.nome);
        d.scrivi(s, dir_);
        const fs::path f = dir_ / d.nome_file(s.nome_linea, s.nome_treno);
        const std::string testo = leggi_file(f);
        EXPECT_EQ(testo, testo_da_righe(d.righe()));
        EXPECT_EQ(testo.find("Valle Alta"), std::string::npos);
        EXPECT_EQ(testo.find("Regionale 5"), std::string::npos);
    }
    EXPECT_EQ(nomi_nella_cartella(),
              (std::set<std::string>{"Valle Alta_Regionale 5_note.txt",
                                     "Valle Alta_Regionale 5_rallentamenti.txt",
                                     "Valle Alta_Regionale 5_scheda_treno.txt"}));
}

}  // namespace
}  // namespace scenario
