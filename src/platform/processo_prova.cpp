/*
 * Starts a program by fork and execv and follows it by polling waitpid, with standard error sent
 * to a temporary file that can be read at any moment. The exit status is kept once the child has
 * been reaped, and every later question is answered from it. The destructor relies on the same
 * field to know whether there is still a process to kill.
 */
#include "platform/processo_prova.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace scenario::prova {

namespace fs = std::filesystem;

namespace {
// A template for mkstemp and mkdtemp: `prefisso` and six characters they replace.
std::string modello(const std::string& prefisso) { return prefisso + std::string(6, 'X'); }
}  // namespace

// SCENARIO_BIN wins when set; otherwise it is the folder of the running executable.
fs::path cartella_programmi() {
    const char* b = std::getenv("SCENARIO_BIN");
    return b ? fs::path(b) : fs::read_symlink("/proc/self/exe").parent_path();
}

CartellaTemporanea::CartellaTemporanea() {
    std::string m = modello("/tmp/scenario_finestra.");
    if (mkdtemp(m.data()) == nullptr) throw std::runtime_error("mkdtemp");
    dir = m;
}

// The error_code form keeps a failed removal from throwing out of the destructor.
CartellaTemporanea::~CartellaTemporanea() {
    std::error_code ec;
    fs::remove_all(dir, ec);
}

Figlio::Figlio(const std::vector<std::string>& argomenti, const std::optional<std::string>& display,
               const fs::path& cartella) {
    std::string m = modello("/tmp/scenario_errori.");
    const int fd = mkstemp(m.data());
    if (fd < 0) throw std::runtime_error("mkstemp");
    // Only the name is needed: the child reopens the file by it and errori() reads it by it.
    close(fd);
    errori_ = m;
    int tubo[2];
    if (pipe(tubo) != 0) throw std::runtime_error("pipe");
    pid_ = fork();
    if (pid_ == 0) {
        close(tubo[1]);
        // Status 126 means the setup failed, 127 below that execv did. _exit skips the exit
        // handlers and the stdio buffers inherited from the parent.
        if (dup2(tubo[0], 0) < 0 || chdir(cartella.c_str()) != 0) _exit(126);
        if (!freopen(errori_.c_str(), "w", stderr) || !freopen("/dev/null", "w", stdout)) _exit(126);
        if (display)
            setenv("DISPLAY", display->c_str(), 1);
        else
            unsetenv("DISPLAY");
        std::vector<char*> argv;
        for (const auto& a : argomenti) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        // execv does not search PATH, and a relative program path is resolved from `cartella`,
        // already entered above.
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(tubo[0]);
    ingresso_ = tubo[1];
}

Figlio::~Figlio() {
    // A reaped pid may already belong to another process, so the signal goes out only while no
    // status has been collected.
    if (!stato_) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    close(ingresso_);
    std::error_code ec;
    fs::remove(errori_, ec);
}

bool Figlio::in_corso() { return !attendi(std::chrono::milliseconds(0)); }

// The child is checked before the clock, so a limit of 0 still gives one check. Exit status 3 is
// returned as 3, death by SIGKILL (9) as 137.
std::optional<int> Figlio::attendi(std::chrono::milliseconds limite) {
    const auto fine = std::chrono::steady_clock::now() + limite;
    while (!stato_) {
        int st = 0;
        if (waitpid(pid_, &st, WNOHANG) == pid_)
            stato_ = WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
        else if (std::chrono::steady_clock::now() >= fine)
            break;
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return stato_;
}

std::string Figlio::errori() const {
    std::ifstream in(errori_, std::ios::binary);
    std::ostringstream b;
    b << in.rdbuf();
    return b.str();
}

}  // namespace scenario::prova
