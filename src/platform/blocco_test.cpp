#include "platform/blocco.h"

#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#else
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <thread>
#include <vector>

#include "platform/file.h"
#include "prova/cartella_temporanea.h"
#ifdef _WIN32
#include "prova/se_stesso_windows.h"
#endif

namespace scenario {
namespace {

namespace fs = std::filesystem;

TEST(BloccoCartella, ASecondRunFindsTheFolderTakenUntilTheFirstEnds) {
    CartellaTemporanea c;
    {
        auto primo = BloccoCartella::se_libero(c.dir);
        ASSERT_TRUE(primo && primo->preso());
        EXPECT_EQ(primo->file(), c.dir / nome_file_blocco);
        EXPECT_TRUE(fs::is_regular_file(c.dir / nome_file_blocco));
        EXPECT_FALSE(BloccoCartella::se_libero(c.dir));
        EXPECT_FALSE(BloccoCartella::se_libero(c.dir / "." / ""));  // the folder, spelt otherwise
    }
    EXPECT_TRUE(fs::is_empty(c.dir));  // the lock file goes with the lock
    EXPECT_TRUE(BloccoCartella::se_libero(c.dir));
}

TEST(BloccoCartella, AWaitingRunIsToldOnceAndGoesOnWhenTheFolderIsFree) {
    CartellaTemporanea c;
    auto primo = BloccoCartella::se_libero(c.dir);
    ASSERT_TRUE(primo);
    std::atomic<int> avvisi = 0;
    std::atomic<bool> preso = false;
    std::thread secondo([&] {
        auto b = BloccoCartella::attendi(c.dir, [&] { ++avvisi; });
        preso = b.preso();
    });
    while (avvisi == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(preso);  // still waiting
    primo.reset();
    secondo.join();
    EXPECT_TRUE(preso);
    EXPECT_EQ(avvisi, 1);
    EXPECT_TRUE(fs::is_empty(c.dir));
}

// The holder removes the lock file as it lets go, while others wait on it: whoever wins
// the removed file must not hold the folder beside the one that created the next file.
TEST(BloccoCartella, ContendingRunsNeverHoldTheFolderTogether) {
    CartellaTemporanea c;
    std::atomic<int> dentro = 0, massimo = 0, giri = 0;
    std::vector<std::thread> corse;
    for (int t = 0; t < 6; ++t)
        corse.emplace_back([&] {
            for (int i = 0; i < 150; ++i) {
                auto b = BloccoCartella::attendi(c.dir, {});
                const int ora = ++dentro;
                int m = massimo;
                while (ora > m && !massimo.compare_exchange_weak(m, ora)) {
                }
                std::this_thread::yield();
                --dentro;
                ++giri;
            }
        });
    for (auto& t : corse) t.join();
    EXPECT_EQ(giri, 900);
    EXPECT_EQ(massimo, 1);
    EXPECT_TRUE(fs::is_empty(c.dir));
}

#ifdef _WIN32
// The second run of the test below: this test program run again for this test alone,
// with the folder to lock and the file to make once it holds the lock in its
// environment. It holds the lock until it is killed.
TEST(BloccoCartella, DISABLED_HoldsTheLockUntilKilled) {
    const wchar_t* cartella = _wgetenv(L"SCENARIO_PROVA_CARTELLA");
    const wchar_t* segnale = _wgetenv(L"SCENARIO_PROVA_SEGNALE");
    ASSERT_TRUE(cartella && segnale);
    auto b = BloccoCartella::se_libero(cartella);
    std::ofstream(segnale) << (b && b->preso() ? 'y' : 'n');
    Sleep(INFINITE);
}

// This test program, running DISABLED_HoldsTheLockUntilKilled on `cartella`.
PROCESS_INFORMATION avvia_chi_tiene(const fs::path& cartella, const fs::path& segnale) {
    return prova::avvia_se_stesso(L"BloccoCartella.DISABLED_HoldsTheLockUntilKilled",
                                  {{L"SCENARIO_PROVA_CARTELLA", cartella.native()},
                                   {L"SCENARIO_PROVA_SEGNALE", segnale.native()}});
}

// Windows releases a lock when its process ends, however it ends.
TEST(BloccoCartella, AKilledRunLeavesTheFileButNeverTheLock) {
    CartellaTemporanea c, altrove;
    const fs::path segnale = altrove.dir / "preso";
    const PROCESS_INFORMATION figlio = avvia_chi_tiene(c.dir, segnale);
    ASSERT_NE(figlio.hProcess, nullptr);
    std::string preso;
    for (int i = 0; i < 2000 && preso.empty(); ++i) {  // up to 20 s for it to start
        Sleep(10);
        std::ifstream(segnale) >> preso;
    }
    EXPECT_EQ(preso, "y");
    EXPECT_FALSE(BloccoCartella::se_libero(c.dir));
    TerminateProcess(figlio.hProcess, 137);
    WaitForSingleObject(figlio.hProcess, INFINITE);
    CloseHandle(figlio.hProcess);
    EXPECT_TRUE(fs::exists(c.dir / nome_file_blocco));
    {
        auto dopo = BloccoCartella::se_libero(c.dir);
        EXPECT_TRUE(dopo && dopo->preso());
    }
    EXPECT_TRUE(fs::is_empty(c.dir));
}
#else
TEST(BloccoCartella, AKilledRunLeavesTheFileButNeverTheLock) {
    CartellaTemporanea c;
    int tubo[2];
    ASSERT_EQ(pipe(tubo), 0);
    const pid_t figlio = fork();
    ASSERT_GE(figlio, 0);
    if (figlio == 0) {
        auto b = BloccoCartella::se_libero(c.dir);
        const char preso = b ? 'y' : 'n';
        if (write(tubo[1], &preso, 1) != 1) _exit(1);
        pause();
        _exit(0);
    }
    close(tubo[1]);
    char preso = 0;
    ASSERT_EQ(read(tubo[0], &preso, 1), 1);
    close(tubo[0]);
    EXPECT_EQ(preso, 'y');
    EXPECT_FALSE(BloccoCartella::se_libero(c.dir));
    kill(figlio, SIGKILL);
    waitpid(figlio, nullptr, 0);
    EXPECT_TRUE(fs::exists(c.dir / nome_file_blocco));
    {
        auto dopo = BloccoCartella::se_libero(c.dir);
        EXPECT_TRUE(dopo && dopo->preso());
    }
    EXPECT_TRUE(fs::is_empty(c.dir));
}
#endif

TEST(BloccoCartella, AFolderThatCannotHoldAFileIsNotLockedAndNothingIsCreated) {
    CartellaTemporanea c;
    auto b = BloccoCartella::se_libero(c.dir / "manca");
    ASSERT_TRUE(b);
    EXPECT_FALSE(b->preso());
    std::ofstream(c.dir / "file") << "x";
    EXPECT_FALSE(BloccoCartella::attendi(c.dir / "file", {}).preso());
    EXPECT_EQ(std::distance(fs::directory_iterator(c.dir), fs::directory_iterator()), 1);
}

// Whatever sits under the lock file's name and is not an ordinary file is refused with
// the name, at once, and left as it is: a link is not followed, a FIFO not waited on.
TEST(BloccoCartella, ANameThatIsNotAnOrdinaryFileIsRefused) {
    struct Caso {
        const char* nome;
        std::function<void(const fs::path& nome, const fs::path& fuori)> prepara;
    };
    const std::vector<Caso> casi = {
#ifndef _WIN32  // a link on Windows needs a right an ordinary user has not; no FIFO there
        {"link", [](const fs::path& n, const fs::path& f) { fs::create_symlink(f, n); }},
        {"FIFO", [](const fs::path& n, const fs::path&) { ASSERT_EQ(mkfifo(n.c_str(), 0644), 0); }},
#endif
        {"folder", [](const fs::path& n, const fs::path&) { fs::create_directory(n); }},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.nome);
        CartellaTemporanea c, altrove;
        const fs::path nome = c.dir / nome_file_blocco, fuori = altrove.dir / "bersaglio";
        caso.prepara(nome, fuori);
        try {
            BloccoCartella::attendi(c.dir, {});
            ADD_FAILURE() << "no error";
        } catch (const ErroreFile& e) {
            EXPECT_EQ(e.file(), nome);
        }
        EXPECT_FALSE(fs::exists(fuori));
        EXPECT_TRUE(fs::exists(fs::symlink_status(nome)));
    }
}

// POSIX only: Windows has no umask, and a new file takes its folder's permissions.
#ifndef _WIN32
// A run with a strict umask killed while it holds a shared folder leaves a lock file
// that every other user who may write the folder can still open and take.
TEST(BloccoCartella, ALeftoverLockFileIsTakenByAnotherUserOfTheFolder) {
    CartellaTemporanea c;
    fs::permissions(c.dir, fs::perms::all | fs::perms::sticky_bit);
    const pid_t primo = fork();
    if (primo == 0) {
        umask(077);
        auto b = BloccoCartella::se_libero(c.dir);
        _exit(b && b->preso() ? (kill(getpid(), SIGKILL), 0) : 1);
    }
    int stato = 0;
    ASSERT_EQ(waitpid(primo, &stato, 0), primo);
    ASSERT_TRUE(WIFSIGNALED(stato));
    const fs::path blocco = c.dir / nome_file_blocco;
    ASSERT_TRUE(fs::exists(blocco));
    EXPECT_NE(fs::status(blocco).permissions() & fs::perms::others_read, fs::perms::none);
    if (geteuid() != 0) GTEST_SKIP() << "another user's run needs root to start";
    const pid_t altro = fork();
    if (altro == 0) {
        if (setgid(65534) != 0 || setuid(65534) != 0) _exit(2);
        try {
            auto b = BloccoCartella::se_libero(c.dir);
            _exit(b && b->preso() ? 0 : 3);
        } catch (const ErroreFile&) {
            _exit(4);
        }
    }
    ASSERT_EQ(waitpid(altro, &stato, 0), altro);
    ASSERT_TRUE(WIFEXITED(stato));
    EXPECT_EQ(WEXITSTATUS(stato), 0);
}
#endif

}  // namespace
}  // namespace scenario
