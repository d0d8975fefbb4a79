#include "prova/processo.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace scenario::prova {

namespace fs = std::filesystem;

namespace {
// A template for mkstemp and mkdtemp: `prefisso` and six characters they replace.
std::string modello(const std::string& prefisso) {
    return prefisso + std::string(6, 'X');
}
}  // namespace

fs::path cartella_programmi() {
    const char* b = std::getenv("SCENARIO_BIN");
    return b ? fs::path(b) : fs::read_symlink("/proc/self/exe").parent_path();
}

std::string leggi(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream b;
    b << in.rdbuf();
    return b.str();
}

namespace {
// An empty file of its own for one captured stream of a child.
fs::path file_di_cattura(const std::string& prefisso) {
    std::string m = modello(prefisso);
    const int fd = mkstemp(m.data());
    if (fd < 0) throw std::runtime_error("mkstemp");
    close(fd);
    return m;
}
}  // namespace

Figlio::Figlio(const std::vector<std::string>& argomenti, const std::optional<std::string>& display,
               const fs::path& cartella) {
    avvia(display, cartella, [&] {
        std::vector<char*> argv;
        for (const auto& a : argomenti) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        return 127;
    });
}

Figlio::Figlio(const std::function<int()>& corpo, const fs::path& cartella) {
    avvia(std::nullopt, cartella, corpo);
}

void Figlio::avvia(const std::optional<std::string>& display, const fs::path& cartella,
                   const std::function<int()>& corpo) {
    errori_ = file_di_cattura("/tmp/scenario_errori.");
    uscita_ = file_di_cattura("/tmp/scenario_uscita.");
    int tubo[2];
    if (pipe(tubo) != 0) throw std::runtime_error("pipe");
    pid_ = fork();
    if (pid_ == 0) {
        close(tubo[1]);
        if (dup2(tubo[0], 0) < 0 || chdir(cartella.c_str()) != 0) _exit(126);
        if (!freopen(errori_.c_str(), "w", stderr) || !freopen(uscita_.c_str(), "w", stdout))
            _exit(126);
        if (display)
            setenv("DISPLAY", display->c_str(), 1);
        else
            unsetenv("DISPLAY");
        const int stato = corpo();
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
    if (!stato_) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    close(ingresso_);
    std::error_code ec;
    fs::remove(errori_, ec);
    fs::remove(uscita_, ec);
}

bool Figlio::in_corso() {
    return !attendi(std::chrono::milliseconds(0));
}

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
    return leggi(errori_);
}

std::string Figlio::uscita() const {
    return leggi(uscita_);
}

namespace {
Esito fino_alla_fine(Figlio& f) {
    Esito e;
    e.stato = f.attendi(std::chrono::hours(1)).value_or(-1);
    e.errori = f.errori();
    e.uscita = f.uscita();
    return e;
}
}  // namespace

Esito esegui(const std::vector<std::string>& argomenti, const fs::path& cartella,
             bool senza_display) {
    std::optional<std::string> display;
    if (const char* d = std::getenv("DISPLAY"); d && !senza_display) display = d;
    Figlio f(argomenti, display, cartella);
    return fino_alla_fine(f);
}

Esito in_figlio(const std::function<int()>& corpo, const fs::path& cartella) {
    Figlio f(corpo, cartella);
    return fino_alla_fine(f);
}

fs::path copia_programma(const std::string& nome, const fs::path& cartella) {
    fs::path dest = cartella / nome;
    fs::copy_file(cartella_programmi() / nome, dest, fs::copy_options::overwrite_existing);
    return dest;
}

}  // namespace scenario::prova
