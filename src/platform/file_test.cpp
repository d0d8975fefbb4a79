#include "platform/file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>

#include "prova/cartella_temporanea.h"

namespace scenario {
namespace {

namespace fs = std::filesystem;

class FileInCartella : public ::testing::Test {
protected:
    size_t voci_nella_cartella() const {
        return static_cast<size_t>(
            std::distance(fs::directory_iterator(dir_), fs::directory_iterator()));
    }
    CartellaTemporanea cartella_{"file_test"};
    const fs::path& dir_ = cartella_.dir;
};

TEST_F(FileInCartella, LongerOldFileIsReplacedWhole) {
    auto f = dir_ / "a b - c.txt";
    sostituisci_file(f, std::string(5000, 'x'));
    sostituisci_file(f, "corto");
    EXPECT_EQ(leggi_file(f), "corto");
    EXPECT_EQ(voci_nella_cartella(), 1u);
}

TEST_F(FileInCartella, ReadOnlyFolderFailsWithTheFileNameAndLeavesNothing) {
    if (geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
    fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec);
    try {
        sostituisci_file(dir_ / "x.dat", "abc");
        FAIL() << "no error";
    } catch (const ErroreFile& e) {
        EXPECT_NE(std::string(e.what()).find("x.dat"), std::string::npos);
    }
    EXPECT_EQ(voci_nella_cartella(), 0u);
}

TEST_F(FileInCartella, ExistenceAndDeletion) {
    auto f = dir_ / "f";
    EXPECT_FALSE(file_esiste(f));
    elimina_se_esiste(f);  // nothing there: no error
    sostituisci_file(f, "");
    EXPECT_TRUE(file_esiste(f));
    EXPECT_FALSE(file_esiste(dir_));  // a folder is not an ordinary file
    elimina_se_esiste(f);
    EXPECT_FALSE(file_esiste(f));
    EXPECT_THROW(leggi_file(f), ErroreFile);
}

// Only an ordinary file is read, and only whole: a folder is never an empty file and a
// FIFO with no writer is refused at once instead of being waited on.
TEST_F(FileInCartella, OnlyAnOrdinaryFileIsReadAndNothingWaits) {
    struct Caso {
        std::string nome;
        std::function<void(const std::filesystem::path&)> prepara;
        std::optional<std::string> motivo;
    };
    const std::vector<Caso> casi = {
        {"ordinary", [](const std::filesystem::path& f) { sostituisci_file(f, "abc"); },
         std::nullopt},
        {"missing", [](const std::filesystem::path&) {}, "file o cartella inesistente"},
        {"folder", [](const std::filesystem::path& f) { std::filesystem::create_directory(f); },
         "e' una cartella"},
        {"FIFO", [](const std::filesystem::path& f) { ASSERT_EQ(mkfifo(f.c_str(), 0644), 0); },
         "non e' un file ordinario"},
        {"device",
         [](const std::filesystem::path& f) { std::filesystem::create_symlink("/dev/null", f); },
         "non e' un file ordinario"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        const auto f = dir_ / c.nome;
        c.prepara(f);
        EXPECT_EQ(motivo_se_illeggibile(f), c.motivo);
        if (c.motivo) {
            try {
                leggi_file(f);
                ADD_FAILURE() << "no error";
            } catch (const ErroreFile& e) {
                EXPECT_EQ(e.motivo(), *c.motivo);
            }
        } else {
            EXPECT_EQ(leggi_file(f), "abc");
        }
    }
}

// Three pieces of 1000 bytes each, as an encoder hands them on.
void tre_pezzi(const ScriviPezzo& scrivi) {
    for (char c : {'a', 'b', 'c'}) scrivi(std::string(1000, c));
}

TEST_F(FileInCartella, PiecesAreWrittenInOrderAndAFailingProducerLeavesTheOldFile) {
    auto f = dir_ / "x.dat";
    sostituisci_file_a_pezzi(f, tre_pezzi);
    EXPECT_EQ(leggi_file(f),
              std::string(1000, 'a') + std::string(1000, 'b') + std::string(1000, 'c'));
    EXPECT_THROW(sostituisci_file_a_pezzi(f,
                                          [](const ScriviPezzo& scrivi) {
                                              scrivi("nuovo");
                                              throw std::runtime_error("codifica fallita");
                                          }),
                 std::runtime_error);
    EXPECT_EQ(fs::file_size(f), 3000u);
    EXPECT_EQ(voci_nella_cartella(), 1u);  // the temporary file is gone
}

// The kill hook counts bytes across the pieces of one file: a writer stopped inside a
// later piece has written exactly the bytes allowed, and one allowed the whole file ends.
TEST_F(FileInCartella, KilledWriterStopsAfterExactlyTheAllowedBytesAcrossPieces) {
    struct Caso {
        size_t consentiti;
        bool ucciso;
    };
    for (const Caso c : {Caso{2500, true}, Caso{1000, true}, Caso{3000, false}}) {
        const auto f = dir_ / std::string("x").append(std::to_string(c.consentiti)).append(".dat");
        const pid_t pid = fork();
        if (pid == 0) {
            setenv("SCENARIO_INTERROMPI_SCRITTURA",
                   (f.filename().string() + ":" + std::to_string(c.consentiti)).c_str(), 1);
            sostituisci_file_a_pezzi(f, tre_pezzi);
            _exit(0);
        }
        int stato = 0;
        ASSERT_EQ(waitpid(pid, &stato, 0), pid);
        EXPECT_EQ(WIFSIGNALED(stato) && WTERMSIG(stato) == SIGKILL, c.ucciso) << c.consentiti;
        if (!c.ucciso) {
            EXPECT_EQ(fs::file_size(f), 3000u);
            continue;
        }
        EXPECT_FALSE(fs::exists(f)) << c.consentiti;
        size_t scritti = SIZE_MAX;
        for (const auto& e : fs::directory_iterator(dir_))
            if (e.path().filename().string().starts_with("." + f.filename().string() + ".tmp"))
                scritti = fs::file_size(e.path());
        EXPECT_EQ(scritti, c.consentiti);
    }
}

// A group changes no final file until it is confirmed; one dropped unconfirmed, or left
// by a failing producer, takes its temporary files with it and leaves the old files.
TEST_F(FileInCartella, GroupReplacesNothingBeforeItIsConfirmed) {
    const auto a = dir_ / "a.dat";
    const auto b = dir_ / "b.sim";
    sostituisci_file(a, "vecchio a");
    sostituisci_file(b, "vecchio b");
    {
        SostituzioneInsieme g;
        g.aggiungi(a, "nuovo a");
        g.aggiungi(b, tre_pezzi);
        EXPECT_EQ(leggi_file(a), "vecchio a");
        EXPECT_EQ(leggi_file(b), "vecchio b");
        EXPECT_EQ(voci_nella_cartella(), 4u);  // the two temporaries beside them
    }
    EXPECT_EQ(leggi_file(a), "vecchio a");
    EXPECT_EQ(voci_nella_cartella(), 2u);
    {
        SostituzioneInsieme g;
        g.aggiungi(a, "nuovo a");
        EXPECT_THROW(g.aggiungi(b,
                                [](const ScriviPezzo& scrivi) {
                                    scrivi("nuovo");
                                    throw std::runtime_error("codifica fallita");
                                }),
                     std::runtime_error);
    }
    EXPECT_EQ(leggi_file(b), "vecchio b");
    EXPECT_EQ(voci_nella_cartella(), 2u);

    SostituzioneInsieme g;
    g.aggiungi(a, "nuovo a");
    g.aggiungi(b, tre_pezzi);
    g.conferma();
    EXPECT_EQ(leggi_file(a), "nuovo a");
    EXPECT_EQ(fs::file_size(b), 3000u);
    EXPECT_EQ(voci_nella_cartella(), 2u);
}

// A file the run deletes again is still replaced whole, and leaves no temporary file.
TEST_F(FileInCartella, IntermediateFileIsReplacedWhole) {
    const auto f = dir_ / "d_linea.txt";
    sostituisci_file_intermedio(f, std::string(5000, 'x'));
    sostituisci_file_intermedio(f, "corto");
    EXPECT_EQ(leggi_file(f), "corto");
    EXPECT_EQ(voci_nella_cartella(), 1u);
}

}  // namespace
}  // namespace scenario
