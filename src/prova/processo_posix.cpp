// Child processes on a POSIX host: fork, exec and waitpid.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <stdexcept>
#include <thread>

#include "prova/processo.h"

namespace scenario::prova {

namespace fs = std::filesystem;

fs::path cartella_programmi() {
    // SCENARIO_BIN wins when set; otherwise the folder comes from the link Linux keeps to the
    // running program.
    const char* b = std::getenv("SCENARIO_BIN");
    return b ? fs::path(b) : fs::read_symlink("/proc/self/exe").parent_path();
}

namespace {
// An empty file of its own for one captured stream of a child: mkstemp replaces the
// six letters after `prefisso`.
fs::path file_di_cattura(const std::string& prefisso) {
    std::string m = prefisso + std::string(6, 'X');
    const int fd = mkstemp(m.data());
    if (fd < 0) throw std::runtime_error("mkstemp");
    // Only the name is needed: the child opens the file again by it.
    close(fd);
    return m;
}
}  // namespace

Figlio::Figlio(const std::vector<std::string>& argomenti, const std::optional<std::string>& display,
               const fs::path& cartella, const std::optional<fs::path>& ingresso) {
    // The body runs in the child after avvia has changed folder, so a relative program or input
    // path is looked up in `cartella`.
    avvia(display, cartella, [&] {
        if (ingresso && !freopen(ingresso->c_str(), "r", stdin)) return 126;
        std::vector<char*> argv;
        for (const auto& a : argomenti) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        // execv searches no PATH and returns only when it fails, hence the 127 below.
        execv(argv[0], argv.data());
        return 127;
    });
}

Figlio::Figlio(const std::function<int()>& corpo, const fs::path& cartella) {
    avvia(std::nullopt, cartella, corpo);
}

void Figlio::avvia(const std::optional<std::string>& display, const fs::path& cartella,
                   const std::function<int()>& corpo) {
    // Made before the fork, so that both processes know the names.
    errori_ = file_di_cattura("/tmp/scenario_errori.");
    uscita_ = file_di_cattura("/tmp/scenario_uscita.");
    int tubo[2];
    if (pipe(tubo) != 0) throw std::runtime_error("pipe");
    pid_ = fork();
    if (pid_ == 0) {
        // With its own copy of the write end open, the child would never see its input end.
        close(tubo[1]);
        if (dup2(tubo[0], 0) < 0 || chdir(cartella.c_str()) != 0) _exit(126);
        if (!freopen(errori_.c_str(), "w", stderr) || !freopen(uscita_.c_str(), "w", stdout))
            _exit(126);
        if (display)
            setenv("DISPLAY", display->c_str(), 1);
        else
            unsetenv("DISPLAY");
        const int stato = corpo();
        // _exit flushes nothing, so output still in the buffers would be lost.
        std::cout.flush();
        std::cerr.flush();
        std::fflush(nullptr);
        // Not exit: the test's own handlers and objects are the parent's to end.
        _exit(stato);
    }
    close(tubo[0]);
    ingresso_ = tubo[1];
}

Figlio::~Figlio() {
    // No status means the child was not yet collected, so the pid is still its own; the wait after
    // the kill leaves no zombie.
    if (!stato_) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    close(ingresso_);
    std::error_code ec;
    fs::remove(errori_, ec);
    fs::remove(uscita_, ec);
}

void Figlio::uccidi() {
    // The status stays unset until attendi collects it; once collected, the pid may belong to
    // another process.
    if (!stato_) kill(pid_, SIGKILL);
}

std::optional<int> Figlio::attendi(std::chrono::milliseconds limite) {
    const auto fine = std::chrono::steady_clock::now() + limite;
    while (!stato_) {
        int st = 0;
        // WNOHANG returns at once, so a limit of zero makes one check. A child ended by SIGKILL
        // (9) gives 128 + 9 = 137.
        if (waitpid(pid_, &st, WNOHANG) == pid_)
            stato_ = WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
        else if (std::chrono::steady_clock::now() >= fine)
            break;
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return stato_;
}

}  // namespace scenario::prova
