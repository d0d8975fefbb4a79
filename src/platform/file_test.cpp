#include "platform/file.h"

#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/motivo.h"
#include "prova/cartella_temporanea.h"
#ifdef _WIN32
#include "prova/se_stesso_windows.h"
#endif
#include "prova/disco_guasto.h"

namespace scenario {
namespace {

namespace fs = std::filesystem;

// This process's id, as the temporary files' names carry it.
uint64_t questo_processo() {
#ifdef _WIN32
    return GetCurrentProcessId();
#else
    return static_cast<uint64_t>(getpid());
#endif
}

// Three pieces of 1000 bytes each, as an encoder hands them on.
void tre_pezzi(const ScriviPezzo& scrivi) {
    for (char c : {'a', 'b', 'c'}) scrivi(std::string(1000, c));
}

#ifdef _WIN32
// A child that has ended: this test program run again with no test to run, waited for.
// Its handle is returned open (the process's object stays while it is) or null.
std::pair<DWORD, HANDLE> processo_terminato(bool tieni_aperto) {
    const PROCESS_INFORMATION p = prova::avvia_se_stesso(L"-*", {});
    if (!p.hProcess) return {0, nullptr};
    WaitForSingleObject(p.hProcess, INFINITE);
    if (!tieni_aperto) CloseHandle(p.hProcess);
    return {p.dwProcessId, tieni_aperto ? p.hProcess : nullptr};
}

// The child of scrittore_ucciso: writes the file its environment names with the disk
// that kills it after the bytes it says.
TEST(ScrittoreUcciso, DISABLED_WritesThreePiecesUntilTheDiskKillsIt) {
    const wchar_t* file = _wgetenv(L"SCENARIO_PROVA_FILE");
    const wchar_t* byte = _wgetenv(L"SCENARIO_PROVA_BYTE");
    ASSERT_TRUE(file && byte);
    const fs::path f(file);
    prova::DiscoGuasto guasto;
    guasto.uccidi_dopo(f.filename().string(), std::stoul(byte));
    DiscoInUso in_uso(guasto);
    sostituisci_file_a_pezzi(f, tre_pezzi);
}

// Writes tre_pezzi to `f` in a child process whose disk kills it once `byte` bytes of
// that file are written: true when it was killed, false when it ended by itself.
bool scrittore_ucciso(const fs::path& f, size_t byte) {
    const PROCESS_INFORMATION p = prova::avvia_se_stesso(
        L"ScrittoreUcciso.DISABLED_WritesThreePiecesUntilTheDiskKillsIt",
        {{L"SCENARIO_PROVA_FILE", f.native()}, {L"SCENARIO_PROVA_BYTE", std::to_wstring(byte)}});
    if (!p.hProcess) return false;
    WaitForSingleObject(p.hProcess, INFINITE);
    DWORD uscita = 0;
    GetExitCodeProcess(p.hProcess, &uscita);
    CloseHandle(p.hProcess);
    return uscita == 137;  // DiscoGuasto's kill
}
#else
// Writes tre_pezzi to `f` in a child process whose disk kills it once `byte` bytes of
// that file are written: true when it was killed, false when it ended by itself.
bool scrittore_ucciso(const fs::path& f, size_t byte) {
    const pid_t pid = fork();
    if (pid == 0) {
        prova::DiscoGuasto guasto;
        guasto.uccidi_dopo(f.filename().string(), byte);
        DiscoInUso in_uso(guasto);
        sostituisci_file_a_pezzi(f, tre_pezzi);
        _exit(0);
    }
    int stato = 0;
    if (waitpid(pid, &stato, 0) != pid) return false;
    return WIFSIGNALED(stato) && WTERMSIG(stato) == SIGKILL;
}
#endif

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

// POSIX only: Windows's read-only attribute of a folder does not keep files out of it.
#ifndef _WIN32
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
#endif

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
    // A folder is not deleted as a file, and says so in the same words on every host.
    fs::create_directory(f);
    try {
        elimina_se_esiste(f);
        ADD_FAILURE() << "no error";
    } catch (const ErroreFile& e) {
        EXPECT_EQ(e.file(), f);
        EXPECT_EQ(e.motivo(), "e' una cartella");
    }
    EXPECT_TRUE(fs::is_directory(f));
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
#ifdef _WIN32
        // NUL is the null device in every folder.
        {"NUL", [](const std::filesystem::path&) {}, "non e' un file ordinario"},
#else
        {"FIFO", [](const std::filesystem::path& f) { ASSERT_EQ(mkfifo(f.c_str(), 0644), 0); },
         "non e' un file ordinario"},
        {"device",
         [](const std::filesystem::path& f) { std::filesystem::create_symlink("/dev/null", f); },
         "non e' un file ordinario"},
#endif
        // A name in the system's wide characters, as an author's line may be named.
        {"Citt\u00e0", [](const std::filesystem::path& f) { sostituisci_file(f, "abc"); },
         std::nullopt},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        const auto f = dir_ / std::filesystem::path(std::u8string(c.nome.begin(), c.nome.end()));
        c.prepara(f);
        EXPECT_EQ(motivo_se_illeggibile(f), c.motivo);
#ifdef _WIN32
        // A device has no file information to tell a change by.
        EXPECT_EQ(impronta_file(f).has_value(), c.nome != "missing" && c.nome != "NUL");
#else
        EXPECT_EQ(impronta_file(f).has_value(), c.nome != "missing");
#endif
        if (c.motivo) {
            try {
                leggi_file(f);
                ADD_FAILURE() << "no error";
            } catch (const ErroreFile& e) {
                EXPECT_EQ(e.motivo(), *c.motivo);
            }
            try {
                apri_in_lettura(f);
                ADD_FAILURE() << "no error";
            } catch (const ErroreFile& e) {
                EXPECT_EQ(e.motivo(), "non si apre in lettura: " + *c.motivo);
            }
        } else {
            EXPECT_EQ(leggi_file(f), "abc");
            // Read a piece at a time: the size when opened, fewer bytes only at the end.
            const auto pezzi = apri_in_lettura(f);
            unsigned char dove[5] = {};
            EXPECT_EQ(pezzi->dimensione(), 3u);
            ASSERT_EQ(pezzi->leggi(1, dove, sizeof dove), 2u);
            EXPECT_EQ(std::string(dove, dove + 2), "bc");
            EXPECT_EQ(pezzi->leggi(7, dove, sizeof dove), 0u);
        }
    }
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

// The disk's kill counts bytes across the pieces of one file: a writer stopped inside a
// later piece has written exactly the bytes allowed, and one allowed the whole file ends.
TEST_F(FileInCartella, KilledWriterStopsAfterExactlyTheAllowedBytesAcrossPieces) {
    struct Caso {
        size_t consentiti;
        bool ucciso;
    };
    for (const Caso c : {Caso{2500, true}, Caso{1000, true}, Caso{3000, false}}) {
        const auto f = dir_ / std::string("x").append(std::to_string(c.consentiti)).append(".dat");
        EXPECT_EQ(scrittore_ucciso(f, c.consentiti), c.ucciso) << c.consentiti;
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

// A group is replaced whole or not at all. A final name that cannot take the new file
// (here a folder, as another user's file in a sticky folder would be) fails the group
// before any name changes; a rename that fails after others succeeded (here the last
// temporary taken away from under the group) puts the old files back, and a name that
// had none loses the new one. Either way the group leaves the set it found, and no
// hidden file.
TEST_F(FileInCartella, AFailingGroupLeavesTheOldSetWhole) {
    const auto a = dir_ / "L_linea.dat";
    const auto b = dir_ / "L_T.sim";
    const auto c = dir_ / "L_T.dat";
    const auto nuovo = dir_ / "L_T_nuovo.dat";
    struct Caso {
        const char* nome;
        std::function<void(SostituzioneInsieme&)> prima_di_confermare;
        fs::path fallito;
    };
#ifdef _WIN32
    // Windows keeps a temporary file from being taken away while its group holds it; a
    // final file that another program holds open without sharing its deletion (as the
    // C library opens a file) is what makes the last move fail there.
    std::optional<std::ifstream> tenuto;
#endif
    const std::vector<Caso> casi = {
        {"a folder at the last name",
         [&](SostituzioneInsieme&) {
             fs::remove(c);
             fs::create_directory(c);
         },
         c},
        {"the last rename fails",
         [&](SostituzioneInsieme&) {
#ifdef _WIN32
             tenuto.emplace(c);
#else
             for (const auto& e : fs::directory_iterator(dir_))
                 if (e.path().filename().string().rfind(".L_T.dat.tmp", 0) == 0)
                     fs::remove(e.path());
#endif
         },
         c},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.nome);
        for (const auto& e : fs::directory_iterator(dir_)) fs::remove_all(e.path());
        sostituisci_file(a, std::string(3 << 20, 'v'));  // large enough to be flushed early
        sostituisci_file(b, "vecchio b");
        sostituisci_file(c, "vecchio c");
        try {
            SostituzioneInsieme g;
            g.aggiungi(a, std::string(3 << 20, 'n'));
            g.aggiungi(nuovo, "nuovo, dove non c'era nulla");
            g.aggiungi(b, "nuovo b");
            g.aggiungi(c, "nuovo c");
            caso.prima_di_confermare(g);
            g.conferma();
            ADD_FAILURE() << "no error";
        } catch (const ErroreFile& e) {
            EXPECT_EQ(e.file(), caso.fallito);
        }
#ifdef _WIN32
        tenuto.reset();
#endif
        EXPECT_EQ(leggi_file(a), std::string(3 << 20, 'v'));
        EXPECT_EQ(leggi_file(b), "vecchio b");
        EXPECT_FALSE(fs::exists(nuovo));
        if (fs::is_regular_file(c)) {
            EXPECT_EQ(leggi_file(c), "vecchio c");
        }
        for (const auto& e : fs::directory_iterator(dir_))
            EXPECT_NE(e.path().filename().string()[0], '.') << e.path();
    }
}

// POSIX only: Windows has no sticky folders and no other user to become.
#ifndef _WIN32
// In a sticky folder (/tmp) another user's file cannot be replaced: the group that
// holds it fails before its first rename, naming it, and changes nothing.
TEST_F(FileInCartella, AGroupOverAnotherUsersFileInAStickyFolderChangesNothing) {
    if (geteuid() != 0) GTEST_SKIP() << "another user's run needs root to start";
    fs::permissions(dir_, fs::perms::all | fs::perms::sticky_bit);
    sostituisci_file(dir_ / "L_linea.dat", "vecchio profilo");
    sostituisci_file(dir_ / "L_T.sim", "vecchie voci");  // root's
    fs::permissions(dir_ / "L_linea.dat", fs::perms::all);
    ASSERT_EQ(chown((dir_ / "L_linea.dat").c_str(), 65534, 65534), 0);
    const pid_t figlio = fork();
    if (figlio == 0) {
        if (setgid(65534) != 0 || setuid(65534) != 0) _exit(2);
        try {
            SostituzioneInsieme g;
            g.aggiungi(dir_ / "L_linea.dat", "nuovo profilo");
            g.aggiungi(dir_ / "L_T.sim", "nuove voci");
            g.conferma();
        } catch (const ErroreFile& e) {
            _exit(e.file() == dir_ / "L_T.sim" ? 3 : 4);
        }
        _exit(0);
    }
    int stato = 0;
    ASSERT_EQ(waitpid(figlio, &stato, 0), figlio);
    ASSERT_TRUE(WIFEXITED(stato));
    EXPECT_EQ(WEXITSTATUS(stato), 3);
    EXPECT_EQ(leggi_file(dir_ / "L_linea.dat"), "vecchio profilo");
    EXPECT_EQ(leggi_file(dir_ / "L_T.sim"), "vecchie voci");
    EXPECT_EQ(voci_nella_cartella(), 2u);
}
#endif

// The old files stay under hidden names only while the group lasts: a confirmed group
// leaves its final files alone, with their new content, and the old blocks are freed.
TEST_F(FileInCartella, AConfirmedGroupLeavesNoOldFileBehind) {
    const auto a = dir_ / "a.dat";
    sostituisci_file(a, "vecchio");
    std::ofstream(dir_ / "b.sim") << "vecchio";
    {
#ifndef _WIN32
        // Windows replaces no file open without its deletion shared, as the C library
        // opens it (AFailingGroupLeavesTheOldSetWhole).
        std::ifstream aperto(a);  // an old file still open elsewhere keeps its bytes
#endif
        SostituzioneInsieme g;
        g.aggiungi(a, "nuovo a");
        g.aggiungi(dir_ / "b.sim", "nuovo b");
        g.conferma();
#ifndef _WIN32
        std::string letto;
        std::getline(aperto, letto);
        EXPECT_EQ(letto, "vecchio");
#endif
    }
    EXPECT_EQ(leggi_file(a), "nuovo a");
    EXPECT_EQ(leggi_file(dir_ / "b.sim"), "nuovo b");
    EXPECT_EQ(voci_nella_cartella(), 2u);
}

// No output lands on what is not an ordinary file: a device, a FIFO, a socket, or a
// link to one, is refused as such before a byte is written, and stays what it was.
#ifdef _WIN32
// On Windows the devices are names of every folder (NUL, CON, ...): no output lands on one.
TEST_F(FileInCartella, NothingIsWrittenOntoADevice) {
    for (const char* nome : {"NUL", "nul"}) {
        SCOPED_TRACE(nome);
        const auto f = dir_ / nome;
        try {
            sostituisci_file(f, "abc");
            ADD_FAILURE() << "no error";
        } catch (const ErroreDestinazione& e) {
            EXPECT_EQ(e.file(), f);
            EXPECT_EQ(e.motivo(),
                      "e' un dispositivo, non un file ordinario: non lo sostituisco; indicare il "
                      "nome di un file ordinario");
        }
        EXPECT_THROW(sostituisci_file_intermedio(f, "abc"), ErroreDestinazione);
        EXPECT_TRUE(destinazione_rifiutata(f).has_value());
        EXPECT_EQ(voci_nella_cartella(), 0u);
    }
    EXPECT_FALSE(destinazione_rifiutata(dir_ / "uscita.svg").has_value());
}
#else
TEST_F(FileInCartella, NothingIsWrittenOntoADeviceFifoSocketOrALinkToOne) {
    struct Caso {
        const char* nome;
        std::function<bool(const fs::path&)> prepara;  // false: cannot be made here
    };
    const std::vector<Caso> casi = {
        {"FIFO", [](const fs::path& f) { return mkfifo(f.c_str(), 0644) == 0; }},
        {"link to /dev/null",
         [](const fs::path& f) {
             fs::create_symlink("/dev/null", f);
             return true;
         }},
        {"link to standard output",
         [](const fs::path& f) {
             fs::create_symlink("/proc/self/fd/1", f);
             return true;
         }},
        {"device",
         [](const fs::path& f) { return mknod(f.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0; }},
        {"socket",
         [](const fs::path& f) {
             const int s = socket(AF_UNIX, SOCK_STREAM, 0);
             sockaddr_un indirizzo{};
             indirizzo.sun_family = AF_UNIX;
             std::snprintf(indirizzo.sun_path, sizeof indirizzo.sun_path, "%s", f.c_str());
             const bool fatto =
                 bind(s, reinterpret_cast<sockaddr*>(&indirizzo), sizeof indirizzo) == 0;
             close(s);
             return fatto;
         }},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        const auto f = dir_ / "uscita.svg";
        if (!c.prepara(f)) continue;
        const auto prima = fs::symlink_status(f).type();
        EXPECT_THROW(sostituisci_file(f, "abc"), ErroreDestinazione);
        EXPECT_THROW(sostituisci_file_intermedio(f, "abc"), ErroreDestinazione);
        EXPECT_EQ(fs::symlink_status(f).type(), prima);
        EXPECT_EQ(voci_nella_cartella(), 1u);
        fs::remove(f);
    }
    // A link to an ordinary file, or a dangling one, is replaced by the file as before.
    sostituisci_file(dir_ / "vero", "vero");
    fs::create_symlink("vero", dir_ / "l");
    sostituisci_file(dir_ / "l", "nuovo");
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(dir_ / "l")));
    EXPECT_EQ(leggi_file(dir_ / "vero"), "vero");
}
#endif

// A file created only where nothing is: of eight writers racing for one name exactly
// one writes it, and nothing already there (a file, a dangling link) is replaced.
TEST_F(FileInCartella, ANewFileNeverReplacesWhatIsThere) {
    const auto f = dir_ / "L_linea.txt";
    for (int giro = 0; giro < 20; ++giro) {
        fs::remove(f);
        std::atomic<int> scritti{0};
        std::vector<std::thread> fili;
        for (int i = 0; i < 8; ++i)
            fili.emplace_back([&, i] {
                if (crea_file_nuovo(f, "autore " + std::to_string(i))) ++scritti;
            });
        for (auto& t : fili) t.join();
        EXPECT_EQ(scritti, 1);
    }
    EXPECT_EQ(voci_nella_cartella(), 1u);
    sostituisci_file(f, "dell'autore");
    EXPECT_FALSE(crea_file_nuovo(f, "modello"));
    EXPECT_EQ(leggi_file(f), "dell'autore");
    // A group whose last name is taken gives the first one up again: none is created.
    {
        SostituzioneInsieme g;
        g.aggiungi(dir_ / "L_T-.txt", "modello del treno");
        g.aggiungi(f, "modello");
        EXPECT_FALSE(g.conferma_se_assenti());
    }
    EXPECT_FALSE(fs::exists(dir_ / "L_T-.txt"));
    EXPECT_EQ(leggi_file(f), "dell'autore");
    EXPECT_EQ(voci_nella_cartella(), 1u);
#ifndef _WIN32  // a link on Windows needs a right an ordinary user has not
    fs::create_symlink("altrove", dir_ / "l");
    EXPECT_FALSE(crea_file_nuovo(dir_ / "l", "modello"));
    EXPECT_FALSE(fs::exists(dir_ / "altrove"));
    EXPECT_EQ(voci_nella_cartella(), 2u);
#endif
}

// An early flush of a large file that fails (a disk error it alone was told of) fails
// the group before any final name changes, naming the file; a small file is never
// flushed early, and the same bytes land whether or not the early flushes ran.
TEST_F(FileInCartella, AFailedEarlyFlushFailsTheGroupAndLeavesTheOldFiles) {
    const auto piccolo = dir_ / "a.sim";
    const auto grande = dir_ / "b.dat";
    sostituisci_file(piccolo, "vecchio a");
    sostituisci_file(grande, "vecchio b");
    const std::string pezzo(1 << 20, 'p');
    prova::DiscoGuasto guasto;
#ifdef _WIN32
    const int errore = ERROR_CRC;  // a bad block, as the system reports it
    const std::string motivo = motivo_di_errore_windows(ERROR_CRC);
#else
    const int errore = EIO;
    const std::string motivo = motivo_di_errno(EIO);
#endif
    EXPECT_EQ(motivo, "errore di ingresso/uscita");
    guasto.scarico_anticipato_fallisce(errore);
    // The producer lets the flush thread, started at the second mebibyte, make its flush
    // before it says it is done (a flush not begun by then is never made).
    const auto quattro_mega = [&](const ScriviPezzo& scrivi) {
        scrivi(pezzo);
        scrivi(pezzo);
        const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (guasto.scarichi_anticipati() == 0 && std::chrono::steady_clock::now() < limite)
            std::this_thread::yield();
        for (int i = 0; i < 2; ++i) scrivi(pezzo);
    };
    {
        DiscoInUso in_uso(guasto);
        SostituzioneInsieme g;
        g.aggiungi(piccolo, "nuovo a");
        EXPECT_EQ(guasto.scarichi_anticipati(), 0);
        g.aggiungi(grande, quattro_mega);
        try {
            g.conferma();
            FAIL() << "no error";
        } catch (const ErroreFile& e) {
            EXPECT_EQ(e.file(), grande);
            EXPECT_EQ(e.motivo(), motivo);
        }
        EXPECT_EQ(guasto.scarichi_anticipati(), 1);
    }
    EXPECT_EQ(leggi_file(piccolo), "vecchio a");
    EXPECT_EQ(leggi_file(grande), "vecchio b");

    SostituzioneInsieme buono;
    buono.aggiungi(grande, quattro_mega);
    buono.conferma();
    EXPECT_EQ(leggi_file(grande), pezzo + pezzo + pezzo + pezzo);
}

// A file the run deletes again is still replaced whole, and leaves no temporary file.
TEST_F(FileInCartella, IntermediateFileIsReplacedWhole) {
    const auto f = dir_ / "d_linea.txt";
    sostituisci_file_intermedio(f, std::string(5000, 'x'));
    sostituisci_file_intermedio(f, "corto");
    EXPECT_EQ(leggi_file(f), "corto");
    EXPECT_EQ(voci_nella_cartella(), 1u);
}

#ifdef _WIN32
// Windows keeps no permission bits but a read-only attribute, which a move over the file
// refuses: the writers refuse it first, naming the file and the fix, and leave it.
TEST_F(FileInCartella, AReadOnlyFileIsNotReplacedAndSaysHow) {
    const auto f = dir_ / "L_linea.dat";
    sostituisci_file(f, "vecchio");
    fs::permissions(f, fs::perms::owner_write, fs::perm_options::remove);
    for (const bool intermedio : {false, true}) {
        try {
            intermedio ? sostituisci_file_intermedio(f, "nuovo") : sostituisci_file(f, "nuovo");
            ADD_FAILURE() << "no error";
        } catch (const ErroreFile& e) {
            EXPECT_EQ(e.file(), f);
            EXPECT_EQ(e.motivo(),
                      "permesso negato: e' un file di sola lettura; togliere l'attributo di sola "
                      "lettura per sostituirlo");
        }
    }
    EXPECT_EQ(leggi_file(f), "vecchio");
    EXPECT_EQ(voci_nella_cartella(), 1u);
    elimina_se_esiste(f);  // deleted as POSIX deletes a read-only file
    EXPECT_EQ(voci_nella_cartella(), 0u);
}
#else
// A replaced file keeps the permission bits of the one it replaces, whatever the umask;
// a new file, or one that replaces a link, gets 0666 under the umask. Both writers.
TEST_F(FileInCartella, ReplacedFileKeepsItsModeANewOneGetsTheUmasks) {
    struct Caso {
        const char* nome;
        std::optional<mode_t> vecchio;  // mode of the file already there
        bool collegamento;              // the final name is a link to that file
        mode_t umask;
        mode_t atteso;
    };
    const std::vector<Caso> casi = {
        {"private file stays private", 0600, false, 022, 0600},
        {"bits the umask would take are kept", 0664, false, 077, 0664},
        {"no set-id bit is carried over", 04750, false, 022, 0750},
        {"new file under 022", std::nullopt, false, 022, 0644},
        {"new file under 027", std::nullopt, false, 027, 0640},
        {"a link is replaced, its target's mode is not taken", 0600, true, 022, 0644},
    };
    using Scrivi = std::function<void(const fs::path&)>;
    const std::vector<std::pair<const char*, Scrivi>> scrittori = {
        {"sostituisci_file", [](const fs::path& f) { sostituisci_file(f, "nuovo"); }},
        {"sostituisci_file_intermedio",
         [](const fs::path& f) { sostituisci_file_intermedio(f, "nuovo"); }},
    };
    const mode_t prima = umask(022);
    int n = 0;
    for (const auto& [scrittore, scrivi] : scrittori)
        for (const Caso& c : casi) {
            SCOPED_TRACE(std::string(scrittore) + ": " + c.nome);
            const auto f = dir_ / ("f" + std::to_string(n++));
            if (c.vecchio) {
                const auto vecchio = c.collegamento ? fs::path(f.string() + ".bersaglio") : f;
                std::ofstream(vecchio) << "vecchio";
                ASSERT_EQ(chmod(vecchio.c_str(), *c.vecchio), 0);
                if (c.collegamento) fs::create_symlink(vecchio, f);
            }
            umask(c.umask);
            scrivi(f);
            umask(022);
            struct stat st {};
            ASSERT_EQ(lstat(f.c_str(), &st), 0);
            EXPECT_TRUE(S_ISREG(st.st_mode));
            EXPECT_EQ(st.st_mode & 07777, c.atteso) << std::oct << (st.st_mode & 07777);
            EXPECT_EQ(leggi_file(f), "nuovo");
        }
    umask(prima);
}
#endif

#ifdef _WIN32
uint64_t pid_terminato() {
    return processo_terminato(false).first;
}
#else
// The id of a process that has ended: a child that exits at once, waited for.
uint64_t pid_terminato() {
    const pid_t pid = fork();
    if (pid == 0) _exit(0);
    waitpid(pid, nullptr, 0);
    return static_cast<uint64_t>(pid);
}
#endif

// A write of a file starts by removing the temporary files of that file's name that a
// dead writer left; never one of a live process (this one, init, one holding its lock
// from another PID namespace), never one of another final name or of another shape, and
// never one this run has read, whatever its name.
TEST_F(FileInCartella, AWriteRemovesOnlyItsOwnNamesTemporariesOfADeadWriter) {
    const uint64_t pid_morto = pid_terminato();
    ASSERT_NE(pid_morto, 0u);
    const std::string morto = std::to_string(pid_morto);
    const std::string casuale = "-0123456789abcdef";
    const std::vector<std::pair<const char*, std::function<void(const fs::path&)>>> scritture = {
        {"a group, before anything is confirmed",
         [&](const fs::path& f) {
             SostituzioneInsieme g;
             g.aggiungi(f, "x");
             EXPECT_FALSE(fs::exists(f.parent_path() /
                                     ("." + f.filename().string() + ".tmp" + morto + casuale)));
         }},
        {"one file", [&](const fs::path& f) { sostituisci_file(f, "x"); }},
        {"an intermediate file", [&](const fs::path& f) { sostituisci_file_intermedio(f, "x"); }},
    };
    for (const auto& [nome, scrivi] : scritture) {
        SCOPED_TRACE(nome);
        const std::string orfano = ".x.dat.tmp" + morto + casuale;
        const std::vector<std::string> restano = {
            ".x.dat.tmp" + std::to_string(questo_processo()) + casuale,  // a live writer: this one
#ifndef _WIN32
            ".x.dat.tmp1" + casuale,  // init, of another program
#endif
            ".x.dat.tmp" + morto + "-123",       // not this program's shape
            "x.dat.tmp" + morto + casuale,       // no leading dot
            ".x.dat.tmp0" + morto + casuale,     // no process id
            ".altro.dat.tmp" + morto + casuale,  // another final name
            ".x.da.tmp" + morto + casuale,       // a shorter one
            "appunti.txt",
        };
        const std::string bloccato = ".x.dat.tmp" + morto + "-00000000000000ff";
        const std::string letto = ".x.dat.tmp" + morto + "-fedcba9876543210";
        for (const auto& f : restano) std::ofstream(dir_ / f) << "t";
        std::ofstream(dir_ / orfano) << "orfano";
        std::ofstream(dir_ / bloccato) << "t";
        std::ofstream(dir_ / letto) << "una descrizione";
        EXPECT_EQ(leggi_file(dir_ / letto), "una descrizione");
#ifdef _WIN32
        // A file another program holds open without sharing its deletion stays.
        std::optional<std::ifstream> tiene(dir_ / bloccato);
        scrivi(dir_ / "x.dat");
        tiene.reset();
#else
        // A writer whose id this process cannot see holds its file under the lock.
        const int fd = open((dir_ / bloccato).c_str(), O_RDONLY | O_CLOEXEC);
        ASSERT_GE(fd, 0);
        const pid_t tiene = fork();
        if (tiene == 0) {
            flock(fd, LOCK_EX);
            pause();
            _exit(0);
        }
        close(fd);
        for (int i = 0; i < 200; ++i) {  // until the child holds the lock
            const int prova = open((dir_ / bloccato).c_str(), O_RDONLY | O_CLOEXEC);
            const bool libero = flock(prova, LOCK_EX | LOCK_NB) == 0;
            close(prova);
            if (!libero) break;
            usleep(5000);
        }
        scrivi(dir_ / "x.dat");
        kill(tiene, SIGKILL);
        waitpid(tiene, nullptr, 0);
#endif
        EXPECT_FALSE(fs::exists(dir_ / orfano));
        for (const auto& f : restano) EXPECT_TRUE(fs::exists(dir_ / f)) << f;
        EXPECT_TRUE(fs::exists(dir_ / bloccato));
        EXPECT_TRUE(fs::exists(dir_ / letto));
        for (const auto& e : fs::directory_iterator(dir_)) fs::remove(e.path());
    }
}

#ifdef _WIN32
// A writer that has ended but whose process object another still holds open (OpenProcess
// still finds it) holds nothing: its temporary goes with the next write of its name.
TEST_F(FileInCartella, AnEndedWritersTemporaryIsRemovedWhileItsProcessIsStillHeld) {
    const auto [pid, processo] = processo_terminato(true);
    ASSERT_NE(processo, nullptr);
    const HANDLE ancora = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid);
    EXPECT_NE(ancora, nullptr);
    if (ancora) CloseHandle(ancora);
    const auto orfano = dir_ / (".x.dat.tmp" + std::to_string(pid) + "-0123456789abcdef");
    std::ofstream(orfano) << "orfano";
    sostituisci_file(dir_ / "x.dat", "x");
    EXPECT_FALSE(fs::exists(orfano));
    CloseHandle(processo);
}
#else
// A writer that has ended but is not yet reaped (a zombie still answers kill(pid, 0))
// holds nothing: its temporary goes with the next write of its name.
TEST_F(FileInCartella, AZombieWritersTemporaryIsRemoved) {
    const pid_t zombi = fork();
    if (zombi == 0) _exit(0);
    for (int i = 0; i < 400; ++i) {  // until it has ended, unreaped
        std::ifstream stat("/proc/" + std::to_string(zombi) + "/stat");
        std::string riga;
        std::getline(stat, riga);
        if (riga.find(") Z") != std::string::npos) break;
        usleep(5000);
    }
    ASSERT_EQ(kill(zombi, 0), 0);
    const auto orfano = dir_ / (".x.dat.tmp" + std::to_string(zombi) + "-0123456789abcdef");
    std::ofstream(orfano) << "orfano";
    sostituisci_file(dir_ / "x.dat", "x");
    EXPECT_FALSE(fs::exists(orfano));
    waitpid(zombi, nullptr, 0);
}

// POSIX only: Windows has no other user to become.

// Between users of one shared folder: a dead writer's 0600 temporary, which the next
// user cannot open to look at, still goes on its writer's id; one that folder's
// sticky bit keeps from that user is left with a one-line notice, and the write goes on.
TEST_F(FileInCartella, AnotherUsersLeftoverGoesOrIsLeftWithANotice) {
    if (geteuid() != 0) GTEST_SKIP() << "another user's run needs root to start";
    const std::string orfano = ".x.dat.tmp999999999-0123456789abcdef";
    for (const bool appiccicosa : {false, true}) {
        SCOPED_TRACE(appiccicosa ? "sticky folder" : "shared folder");
        for (const auto& e : fs::directory_iterator(dir_)) fs::remove(e.path());
        fs::permissions(dir_,
                        fs::perms::all | (appiccicosa ? fs::perms::sticky_bit : fs::perms::none));
        std::ofstream(dir_ / orfano) << "20 MB di un profilo";
        fs::permissions(dir_ / orfano, fs::perms::owner_read | fs::perms::owner_write);
        const fs::path errori = dir_.parent_path() / (dir_.filename().string() + ".errori");
        const pid_t figlio = fork();
        if (figlio == 0) {
            const int fd = open(errori.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (fd < 0 || dup2(fd, 2) < 0 || setgid(65534) != 0 || setuid(65534) != 0) _exit(2);
            try {
                sostituisci_file(dir_ / "x.dat", "nuovo");
            } catch (const ErroreFile&) {
                _exit(3);
            }
            _exit(0);
        }
        int stato = 0;
        ASSERT_EQ(waitpid(figlio, &stato, 0), figlio);
        ASSERT_TRUE(WIFEXITED(stato));
        EXPECT_EQ(WEXITSTATUS(stato), 0);
        EXPECT_EQ(leggi_file(dir_ / "x.dat"), "nuovo");
        const std::string avviso = leggi_file(errori);
        fs::remove(errori);
        EXPECT_EQ(fs::exists(dir_ / orfano), appiccicosa);
        if (appiccicosa) {
            EXPECT_EQ(std::count(avviso.begin(), avviso.end(), '\n'), 1) << avviso;
            EXPECT_NE(avviso.find(orfano + ": file temporaneo di un'esecuzione terminata, non "
                                           "rimosso"),
                      std::string::npos)
                << avviso;
        } else {
            EXPECT_EQ(avviso, "");
        }
    }
}
#endif

// A killed writer's temporary file goes with the next write of its name.
TEST_F(FileInCartella, AKilledWritersTemporaryGoesWithTheNextWriteOfItsName) {
    const auto f = dir_ / "profilo_linea.dat";
    ASSERT_TRUE(scrittore_ucciso(f, 1500));
    EXPECT_EQ(voci_nella_cartella(), 1u);  // its temporary file
    sostituisci_file(dir_ / "treno.sim", "voci");
    EXPECT_EQ(voci_nella_cartella(), 2u);  // not that name's
    SostituzioneInsieme g;
    g.rimuovi_orfani_di(f);
    EXPECT_EQ(voci_nella_cartella(), 1u);
    EXPECT_TRUE(fs::exists(dir_ / "treno.sim"));
}

// A reader with a limit refuses a larger file before reading it (a sparse file of
// 3 GB costs no disk and no time), and takes one of exactly the limit.
TEST_F(FileInCartella, AFileLargerThanItsReadersLimitIsRefusedUnread) {
    const auto f = dir_ / "grande.txt";
    sostituisci_file(f, "0123456789");
    EXPECT_EQ(leggi_file(f, 10), "0123456789");
    EXPECT_EQ(byte_del_file(f), 10u);
    try {
        leggi_file(f, 9);
        ADD_FAILURE() << "no error";
    } catch (const ErroreFile& e) {
        EXPECT_EQ(e.motivo(), "file di 10 byte, oltre il limite di 9 byte");
    }
    fs::resize_file(f, uintmax_t{3} << 30);
    EXPECT_EQ(byte_del_file(f), uintmax_t{3} << 30);
    EXPECT_THROW(leggi_file(f, 1 << 20), ErroreFile);
    EXPECT_EQ(byte_del_file(dir_), std::nullopt);
}

}  // namespace
}  // namespace scenario
