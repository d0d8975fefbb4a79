// The driver's documents of scenario-compile: written in the group of the binary files,
// left out with --no-documents, the author's notes beside the train description.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "app/programma_compile.h"
#include "documents/documenti_treno.h"
#include "output/nomi_file.h"
#include "platform/file.h"
#include "platform/percorso.h"
#include "platform/testo.h"
#include "prova/cartella_temporanea.h"
#include "prova/disco_guasto.h"
#include "prova/processo.h"
#include "sources/descrizioni.h"

namespace scenario {

// scenario-compile with `argomenti` in `dir`, in a child process on a disk that kills it
// once `byte` bytes of the file whose name ends in `coda` are written (guasti_file_test.cpp).
prova::Esito compila_uccisa(const std::filesystem::path& dir,
                            const std::vector<std::string>& argomenti, const std::string& coda,
                            size_t byte);

namespace {

namespace fs = std::filesystem;
using namespace prova;

const std::string L = linea_incorporata;
const std::string T = treno_incorporato;

// Gives a test a valid pair of inputs, the built-in line and train, which it may then alter before
// compiling.
void scrivi_descrizioni(const fs::path& dir) {
    fs::create_directories(dir);
    sostituisci_file(dir / nome_descrizione_linea(L), testo_da_righe(righe_linea()));
    sostituisci_file(dir / nome_descrizione_treno(L, T), testo_da_righe(righe_treno()));
}

std::vector<std::string> argomenti(const std::string& programma,
                                   const std::vector<std::string>& opzioni) {
    // Options come first, then the line description, then the train's. The paths are relative, so
    // the program must run in the folder that holds "in".
    std::vector<std::string> a = {programma};
    a.insert(a.end(), opzioni.begin(), opzioni.end());
    a.push_back("in/" + nome_descrizione_linea(L));
    a.push_back("in/" + nome_descrizione_treno(L, T));
    return a;
}

Esito compila(const fs::path& cartella, const std::vector<std::string>& opzioni,
              const std::string& programma = "scenario-compile") {
    // Runs in `cartella`, which lets the options name "out" or "in" just as the inputs are named.
    return esegui(argomenti((cartella_programmi() / programma).string(), opzioni), cartella);
}

// The compile of `opzioni` killed once `byte` bytes of the file whose name ends in `coda`
// are written.
Esito compila_uccisa_qui(const fs::path& cartella, const std::vector<std::string>& opzioni,
                         const std::string& coda, size_t byte) {
    auto a = argomenti("scenario-compile", opzioni);
    // compila_uccisa takes only the arguments, so the program's name, put first by argomenti, is
    // dropped.
    a.erase(a.begin());
    return compila_uccisa(cartella, a, coda, byte);
}

// A line of the file split at CR LF.
std::vector<std::string> righe_di(const std::string& testo) {
    // An empty line is kept and nothing is added after the last CR LF: "A", CR LF, CR LF gives "A"
    // and "".
    std::vector<std::string> r;
    for (size_t i = 0; i < testo.size();) {
        const size_t f = testo.find("\r\n", i);
        r.push_back(testo.substr(i, f - i));
        i = f + 2;
    }
    return r;
}

TEST(DocumentiCompilati, TheCardAndTheOrderOfTheCompiledTrainBesideTheBinaryFiles) {
    CartellaTemporanea c;
    scrivi_descrizioni(c.dir / "in");
    fs::create_directory(c.dir / "out");
    const auto e = compila(c.dir, {"--out", "out"});
    ASSERT_EQ(e.stato, 0) << e.errori;
    // The whole of standard error is compared, so a stray warning or a line about notes would fail
    // here too.
    EXPECT_EQ(e.errori, "codice_errore 0 posizione_errore 0: nessun errore\n");
    const auto scheda = righe_di(leggi(c.dir / "out" / nome_scheda(L, T)));
    // Checked with ASSERT because the lines below index into the card.
    ASSERT_EQ(scheda.size(), 49u);
    EXPECT_EQ(
        scheda[4],
        " |   TRENO MERCI     |                 da: RACCORDO ACCIAIERIA     |              |");
    EXPECT_EQ(
        scheda[18],
        " |     |     |   1+250  |     |  RACCORDO ACCIAIERIA       |     16.00      |     |");
    const auto ordine = leggi(c.dir / "out" / nome_rallentamenti(L, T));
    // The exact size catches a change anywhere in the order, line ends included, which the search
    // for one phrase would miss.
    EXPECT_EQ(ordine.size(), 3291u);
    EXPECT_NE(ordine.find("NESSUN RALLENTAMENTO"), std::string::npos);
    EXPECT_FALSE(fs::exists(c.dir / "out" / nome_note(L, T))) << "no notes beside the train";
    EXPECT_TRUE(fs::exists(c.dir / "out" / nome_file_percorso(L, T)));
}

TEST(DocumentiCompilati, NoDocumentsLeavesThemOutAndTheirFilesAsTheyWere) {
    CartellaTemporanea c;
    scrivi_descrizioni(c.dir / "in");
    // With notes present in the input, only the option can explain that no notes are written.
    std::ofstream(c.dir / "in" / nome_note(L, T)) << "note";
    fs::create_directory(c.dir / "out");
    // Old contents in all three files tell "left alone" apart from both "rewritten" and "deleted".
    for (const auto& n : {nome_scheda(L, T), nome_rallentamenti(L, T), nome_note(L, T)})
        std::ofstream(c.dir / "out" / n) << "di prima";
    const auto e = compila(c.dir, {"--out", "out", "--no-documents"});
    ASSERT_EQ(e.stato, 0) << e.errori;
    for (const auto& n : {nome_scheda(L, T), nome_rallentamenti(L, T), nome_note(L, T)})
        EXPECT_EQ(leggi(c.dir / "out" / n), "di prima") << n;
    // A binary file shows that the compile did write its output, so the documents were left out
    // and not merely lost with the rest.
    EXPECT_TRUE(fs::exists(c.dir / "out" / nome_file_voci(L, T)));
}

TEST(DocumentiCompilati, TheAuthorsNotesAreWrittenInWindows1252AndALostCharacterIsFound) {
    CartellaTemporanea c;
    scrivi_descrizioni(c.dir / "in");
    // UTF-8 with LF: è is in the code page, Ł is not.
    std::ofstream(c.dir / "in" / nome_note(L, T))
        << "Il treno \xC3\xA8 lento.\n\nFirmato \xC5\x81.\n";
    fs::create_directory(c.dir / "out");
    const auto e = compila(c.dir, {"--out", "out"});
    ASSERT_EQ(e.stato, 0) << e.errori;
    // The two bytes of è become the single byte E8, Ł becomes "?", and each LF becomes CR LF, the
    // one of the empty line too.
    EXPECT_EQ(leggi(c.dir / "out" / nome_note(L, T)), "Il treno \xE8 lento.\r\n\r\nFirmato ?.\r\n");
    // The notes' name as the compile makes it beside the train's description: with the
    // host's separator.
    const std::string riga =
        utf8_del_percorso(fs::path("in") / nome_note(L, T)) + ":3:9: avviso: carattere U+0141";
    // Position 3:9 counts the empty second line, and "Firmato " fills columns 1 to 8 of the third.
    EXPECT_NE(e.errori.find(riga), std::string::npos) << e.errori;
    // The lost character is a warning only: it is counted here while the exit status above stays
    // 0.
    EXPECT_NE(e.errori.find("scenario-compile: 0 errori, 1 avviso\n"), std::string::npos)
        << e.errori;

    // The checker finds it too; its notes' warning alone gives no error.
    const auto v = compila(c.dir, {}, "scenario-check");
    // The checker prints its findings on standard output, whereas the compile puts them on
    // standard error.
    EXPECT_EQ(v.stato, 0) << v.errori;
    EXPECT_NE(v.uscita.find(riga), std::string::npos) << v.uscita;
    // With --werror the same single warning is enough to change the status from 0 to 1.
    EXPECT_EQ(compila(c.dir, {"--werror"}, "scenario-check").stato, 1);
}

TEST(DocumentiCompilati, NotesThatAreTheOutputFileAreNeverReplaced) {
    CartellaTemporanea c;
    scrivi_descrizioni(c.dir / "in");
    const fs::path note = c.dir / "in" / nome_note(L, T);
    // The first text is UTF-8 with LF, so it differs from its conversion; the second is already
    // Windows-1252 with CR LF and converts to itself.
    for (const std::string testo : {"gi\xC3\xA0 in UTF-8\n", "gi\xE0 come il simulatore\r\n"}) {
        SCOPED_TRACE(testo);
        // Binary mode keeps the LF and CR LF as given on any host; the comparison below is byte
        // for byte.
        std::ofstream(note, std::ios::binary | std::ios::trunc) << testo;
        const auto e = compila(c.dir, {"--out", "in"});
        ASSERT_EQ(e.stato, 0) << e.errori;
        // Holds for both texts: even notes the simulator would read wrongly stay as the author
        // wrote them.
        EXPECT_EQ(leggi(note), testo);
        const bool detto =
            e.errori.find("le note sono gia' nella cartella di uscita") != std::string::npos;
        // The message is expected for the first text, which ends in a bare LF, and not for the
        // second.
        EXPECT_EQ(detto, testo.ends_with("\n") && !testo.ends_with("\r\n")) << e.errori;
        // Only the notes are skipped; the card is still written to the same folder.
        EXPECT_TRUE(fs::exists(c.dir / "in" / nome_scheda(L, T)));
    }
}

TEST(DocumentiCompilati, ACompileWithAStatusWritesNoDocumentEither) {
    CartellaTemporanea c;
    scrivi_descrizioni(c.dir / "in");
    std::string treno = testo_da_righe(righe_treno());
    // The 17 characters replaced are the whole search text, so only 1650 changes, to 1655. Were
    // the text not found, replace would throw and the test would fail instead of compiling an
    // unchanged train.
    treno.replace(treno.find("stazione,    1650"), 17, "stazione,    1655");  // status 8
    sostituisci_file(c.dir / "in" / nome_descrizione_treno(L, T), treno);
    // Valid notes are there, so a notes file could appear in "out" if the documents did not wait
    // for the compile's result.
    std::ofstream(c.dir / "in" / nome_note(L, T)) << "note";
    fs::create_directory(c.dir / "out");
    const auto e = compila(c.dir, {"--out", "out"});
    EXPECT_EQ(e.stato, 1) << e.errori;
    EXPECT_TRUE(fs::is_empty(c.dir / "out")) << "no document, no binary file";
}

TEST(DocumentiCompilati, UnreadableNotesEndTheRunBeforeAnyFileIsWritten) {
    CartellaTemporanea c;
    scrivi_descrizioni(c.dir / "in");
    // A folder is present but cannot be read as a file, on any host and whatever the user's
    // rights, which file permissions would not ensure.
    fs::create_directory(c.dir / "in" / nome_note(L, T));  // a folder at the notes' name
    fs::create_directory(c.dir / "out");
    const auto e = compila(c.dir, {"--out", "out"});
    // Status 3, not the 1 of a compile that ends on a status code: the run stops on a file error.
    EXPECT_EQ(e.stato, 3) << e.errori;
    EXPECT_NE(e.errori.find(nome_note(L, T)), std::string::npos) << e.errori;
    // The binary files are missing too, so the notes are read before anything takes its final
    // name.
    EXPECT_TRUE(fs::is_empty(c.dir / "out"));
}

TEST(DocumentiCompilati, ADocumentOverAnInputIsWrongUsage) {
    CartellaTemporanea c;
    scrivi_descrizioni(c.dir / "in");
    // The train description takes the name the card of line X and train T would have. With --out
    // in and those two names, the compile would write its card over its own input.
    fs::rename(c.dir / "in" / nome_descrizione_treno(L, T), c.dir / "in" / nome_scheda("X", "T"));
    const auto e = esegui(
        {(cartella_programmi() / "scenario-compile").string(), "--out", "in", "--line-name", "X",
         "--train-name", "T", "in/" + nome_descrizione_linea(L), "in/" + nome_scheda("X", "T")},
        c.dir);
    // Refused as wrong usage, with a message that says which output collides.
    EXPECT_EQ(e.stato, 64) << e.errori;
    EXPECT_NE(e.errori.find("la scheda treno"), std::string::npos) << e.errori;
    // The same command without documents has no card to write, so the same input name is accepted.
    const auto senza = esegui({(cartella_programmi() / "scenario-compile").string(), "--out", "in",
                               "--line-name", "X", "--train-name", "T", "--no-documents",
                               "in/" + nome_descrizione_linea(L), "in/" + nome_scheda("X", "T")},
                              c.dir);
    EXPECT_EQ(senza.stato, 0) << senza.errori;
}

// A compile killed while it writes any of its files, the documents among them, leaves
// every file of the earlier compile: the documents are never of another compile than
// the binary files beside them.
TEST(DocumentiCompilati, AKillInAnyFileLeavesTheDocumentsAndTheBinaryFilesAllOld) {
    CartellaTemporanea solo, c;
    scrivi_descrizioni(c.dir / "in");
    std::ofstream(c.dir / "in" / nome_note(L, T)) << "Note dell'autore.\n";
    // The three binary files and the three documents; the notes are among them because the input
    // folder has some.
    const auto tutti = {nome_file_profilo(L), nome_file_voci(L, T),     nome_file_percorso(L, T),
                        nome_scheda(L, T),    nome_rallentamenti(L, T), nome_note(L, T)};
    fs::create_directory(c.dir / "out");
    ASSERT_EQ(compila(c.dir, {"--out", "out"}).stato, 0);
    // The bytes of an undisturbed compile, kept to compare with the one that follows the kills.
    std::map<std::string, std::string> nuovi;
    for (const auto& n : tutti) nuovi[n] = leggi(c.dir / "out" / n);
    // Each pair is the end of a file's name and the bytes written to it before the kill: 0 stops
    // at the card's very start, 1000 partway through it. The last pair does the same in a .dat
    // file.
    for (const auto& [coda, n] :
         std::vector<std::pair<std::string, size_t>>{{"_scheda_treno.txt", 0},
                                                     {"_scheda_treno.txt", 1000},
                                                     {"_rallentamenti.txt", 10},
                                                     {"_note.txt", 5},
                                                     {"_Merci.dat", 100}}) {
        SCOPED_TRACE(coda + ":" + std::to_string(n));
        // Each round starts from known old contents, so a file replaced in one round cannot hide
        // in the next.
        for (const auto& f : tutti) std::ofstream(c.dir / "out" / f) << "di prima: " << f;
        const auto e = compila_uccisa_qui(c.dir, {"--out", "out"}, coda, n);
        // Shows that the kill really struck; a suffix matching no file would let the compile
        // finish with another status.
        EXPECT_EQ(e.stato, stato_ucciso) << e.errori;
        for (const auto& f : tutti) EXPECT_EQ(leggi(c.dir / "out" / f), "di prima: " + f) << f;
    }
    // After five killed runs a normal compile must still succeed and give the same bytes as the
    // first, whatever those runs left behind.
    ASSERT_EQ(compila(c.dir, {"--out", "out"}).stato, 0);
    for (const auto& f : tutti) EXPECT_EQ(leggi(c.dir / "out" / f), nuovi[f]) << f;
}

}  // namespace
}  // namespace scenario
