/*
 * Writes the run's text files into a temporary folder and compares their bytes with the line lists
 * they are made from. The documents share one table that pairs each writer with its line list and
 * its name function, and a test loops over it, confirming a group for each document. The
 * descriptions are written straight to the folder, and their fixture prepares the expected bytes
 * beforehand. Old, longer files are put in place first where whole replacement is at stake, and
 * changed run names show that the state decides the file name and not the text.
 */
#include "app/testi.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "documents/documenti.h"
#include "output/nomi_file.h"
#include "platform/file.h"
#include "platform/testo.h"
#include "prova/cartella_temporanea.h"
#include "sources/descrizioni.h"

namespace scenario {
namespace {

namespace fs = std::filesystem;

// One row of the table. The pointers of a row must belong to the same document, since the tests
// write with the first and judge the result by the other two.
struct Documento {
    const char* nome;
    void (*scrivi_nel_gruppo)(const Stato&, const fs::path&, SostituzioneInsieme&);
    std::vector<std::string> (*righe)();
    std::string (*nome_file)(const std::string&, const std::string&);

    // The document alone, in a group of its own that is confirmed at once.
    void scrivi(const Stato& s, const fs::path& dir) const {
        // The tests read the file as soon as this returns, so the group is confirmed here and not
        // left open for the other documents.
        SostituzioneInsieme gruppo;
        scrivi_nel_gruppo(s, dir, gruppo);
        gruppo.conferma();
    }
};

const Documento documenti[] = {
    {"note", dati_note, righe_note, nome_note},
    {"rallentamenti", dati_rallentamenti, righe_rallentamenti, nome_rallentamenti},
    {"scheda", dati_scheda, righe_scheda, nome_scheda},
};

class Documenti : public ::testing::Test {
protected:
    // A set, because directory_iterator gives no fixed order. Comparing the whole set also shows a
    // stray file left beside the documents.
    std::set<std::string> nomi_nella_cartella() const {
        std::set<std::string> nomi;
        for (const auto& e : fs::directory_iterator(dir_))
            nomi.insert(e.path().filename().string());
        return nomi;
    }
    CartellaTemporanea cartella_{"testi_test"};
    // Refers into cartella_, which must stay declared above it: members are initialised in
    // declaration order.
    const fs::path& dir_ = cartella_.dir;
};

TEST_F(Documenti, LongerFileOfTheSameNameIsReplacedWhole) {
    Stato s;
    s.nome_linea = "Borgo Morlacena - Lurnio";
    s.nome_treno = "Merci";
    for (const auto& d : documenti) {
        SCOPED_TRACE(d.nome);
        const fs::path f = dir_ / d.nome_file(s.nome_linea, s.nome_treno);
        // The old content is 20000 bytes of x and more. A writer that wrote over the start without
        // cutting the file would leave a tail of them, and the byte comparison below would fail.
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
        // The comparison above cannot notice a name that stands in the line list itself, as both
        // sides would have it; these searches can.
        EXPECT_EQ(testo.find("Valle Alta"), std::string::npos);
        EXPECT_EQ(testo.find("Regionale 5"), std::string::npos);
    }
    EXPECT_EQ(nomi_nella_cartella(),
              (std::set<std::string>{"Valle Alta_Regionale 5_note.txt",
                                     "Valle Alta_Regionale 5_rallentamenti.txt",
                                     "Valle Alta_Regionale 5_scheda_treno.txt"}));
}

class Descrizioni : public Documenti {
protected:
    void SetUp() override {
        s_.nome_linea = linea_incorporata;
        s_.nome_treno = treno_incorporato;
        // Built from the same lists as the writers use, so the tests check how the files are
        // written and named, not what the descriptions say.
        byte_linea_ = testo_da_righe(righe_linea());
        byte_treno_ = testo_da_righe(righe_treno());
    }
    Stato s_;
    std::string byte_linea_, byte_treno_;
};

// A longer file of the same name left from before is replaced whole, never appended to.
TEST_F(Descrizioni, WritersReplaceALongerFileOfTheSameName) {
    const std::string vecchio = std::string(200000, 'x') + "\r\n[generale]\r\n";
    const fs::path linea = dir_ / nome_descrizione_linea(s_.nome_linea);
    const fs::path treno = dir_ / nome_descrizione_treno(s_.nome_linea, s_.nome_treno);
    sostituisci_file(linea, vecchio);
    sostituisci_file(treno, vecchio);
    dati_linea(s_, dir_);
    dati_treno(s_, dir_);
    EXPECT_EQ(leggi_file(linea), byte_linea_);
    EXPECT_EQ(leggi_file(treno), byte_treno_);
    // Exactly two entries: each description took the place of its old file, and no temporary file
    // stays behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 2);
}

// The names come from the run state, not from the built-in names.
TEST_F(Descrizioni, FileNamesFollowTheRunState) {
    // The expected names are spelled out instead of built with the name functions, so this also
    // pins the convention: line "A - B" with train "T" gives "A - B_T-.txt". The content must
    // still equal that of the built-in names.
    Stato altro;
    altro.nome_linea = "A - B";
    altro.nome_treno.assign(1, 'T');  // not from a literal: g++ 12 at -O3 warns of a false overlap
    dati_linea(altro, dir_);
    dati_treno(altro, dir_);
    EXPECT_EQ(leggi_file(dir_ / "A - B_linea.txt"), byte_linea_);
    EXPECT_EQ(leggi_file(dir_ / "A - B_T-.txt"), byte_treno_);
}

}  // namespace
}  // namespace scenario
