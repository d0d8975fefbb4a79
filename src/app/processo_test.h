#pragma once
// Test helpers: temporary folders and child processes with captured output.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/cartella_temporanea.h"

namespace scenario::prova {

namespace fs = std::filesystem;

inline fs::path cartella_bin() {
    const char* b = std::getenv("SCENARIO_BIN");
    // Test programs land beside the programs they run.
    return b ? fs::path(b) : fs::read_symlink("/proc/self/exe").parent_path();
}



struct Esito {
    int stato = -1;
    std::string errori;  // standard error
    std::string uscita;  // standard output
};

inline std::string leggi(const fs::path& f) {
    std::ifstream in(f, std::ios::binary);
    std::ostringstream b;
    b << in.rdbuf();
    return b.str();
}

// Runs `argomenti` in `cartella` with standard input closed; `prima` is prepended
// (e.g. setpriv ... to drop root).
inline Esito esegui(const std::vector<std::string>& argomenti, const fs::path& cartella,
                    bool senza_display = true) {
    char modello[] = "/tmp/scenario_out.XXXXXX";
    fs::path out = mkdtemp(modello);
    pid_t pid = fork();
    if (pid == 0) {
        if (chdir(cartella.c_str()) != 0) _exit(126);
        if (!freopen("/dev/null", "r", stdin)) _exit(126);
        if (!freopen((out / "err").c_str(), "w", stderr)) _exit(126);
        if (!freopen((out / "out").c_str(), "w", stdout)) _exit(126);
        if (senza_display) unsetenv("DISPLAY");
        std::vector<char*> argv;
        for (const auto& a : argomenti) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    int st = 0;
    waitpid(pid, &st, 0);
    Esito e;
    e.stato = WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
    e.errori = leggi(out / "err");
    e.uscita = leggi(out / "out");
    fs::remove_all(out);
    return e;
}

// Copies a program of build/bin into `cartella`, where it writes its files.
inline fs::path copia_programma(const std::string& nome, const fs::path& cartella) {
    fs::path dest = cartella / nome;
    fs::copy_file(cartella_bin() / nome, dest, fs::copy_options::overwrite_existing);
    return dest;
}

}  // namespace scenario::prova
