#pragma once
// Test support: child programs with their own display setting, working folder and
// captured output. The host's half is processo_posix.cpp (fork, exec, waitpid) or
// processo_windows.cpp (CreateProcessW, WaitForSingleObject).
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace scenario::prova {

// The folder of the test programs and of the programs they run.
std::filesystem::path cartella_programmi();

// The file name of the program `nome` on this host: with ".exe" on Windows.
std::string nome_programma(const std::string& nome);

// The whole content of a file; empty when it cannot be read.
std::string leggi(const std::filesystem::path& file);

// A running child. Its standard input is a pipe that nobody writes: a child that
// waited for input would never end. Killed when the object goes while it runs.
class Figlio {
public:
    // `display`: the DISPLAY the child sees; none unsets it. `cartella`: its working folder.
    // `ingresso`: a file whose bytes are its standard input, which then ends.
    Figlio(const std::vector<std::string>& argomenti, const std::optional<std::string>& display,
           const std::filesystem::path& cartella = ".",
           const std::optional<std::filesystem::path>& ingresso = std::nullopt);
    // A child that runs `corpo` in `cartella`, with no display, and ends with what it
    // returns: the run as a function, in a process of its own that a fault of the
    // disk may kill (prova/disco_guasto.h). Windows has no fork: there `corpo` runs to
    // its end in the test's own process, its folder and standard streams the child's
    // for that time, and a fault that kills ends the test program itself.
    Figlio(const std::function<int()>& corpo, const std::filesystem::path& cartella);
    ~Figlio();
    Figlio(const Figlio&) = delete;
    Figlio& operator=(const Figlio&) = delete;

    bool in_corso();
    // For a signal the test sends it (POSIX only: Windows has no signals).
    pid_t pid() const { return pid_; }
    // Ends it at once, as a crash or a power cut would (SIGKILL; TerminateProcess on
    // Windows with the same status, stato_ucciso).
    void uccidi();
    // The exit status (128 + signal when killed by one), or nothing when it has not
    // ended within `limite`.
    std::optional<int> attendi(std::chrono::milliseconds limite);
    std::string errori() const;  // its standard error so far
    std::string uscita() const;  // its standard output so far

private:
    pid_t pid_ = -1;
#ifdef _WIN32
    void* processo_ = nullptr;  // the child's HANDLE
    void* ingresso_ = nullptr;  // the write end of its standard input
#else
    // Forks; in the child, with its streams and folder set, runs `corpo`, never returning.
    void avvia(const std::optional<std::string>& display, const std::filesystem::path& cartella,
               const std::function<int()>& corpo);

    int ingresso_ = -1;
#endif
    std::optional<int> stato_;
    std::filesystem::path errori_;
    std::filesystem::path uscita_;
};

// The status of a child killed by uccidi or by a fault of the disk: 128 + SIGKILL.
inline constexpr int stato_ucciso = 128 + 9;

struct Esito {
    int stato = -1;
    std::string errori;  // standard error
    std::string uscita;  // standard output
};

// Runs `argomenti` in `cartella` to its end; without a display unless `senza_display`
// is false, in which case the child sees the test's own DISPLAY.
Esito esegui(const std::vector<std::string>& argomenti, const std::filesystem::path& cartella,
             bool senza_display = true);

// Runs `argomenti` in `cartella` to its end, without a display, with the bytes of the
// file `ingresso` as its standard input: a program on a pipe, as an editor starts one.
Esito esegui_con_ingresso(const std::vector<std::string>& argomenti,
                          const std::filesystem::path& cartella,
                          const std::filesystem::path& ingresso);

#ifdef _WIN32
// This test program run again in `cartella` on one of its own tests, `prova` (a
// DISABLED_ test that does the child's work), with `ambiente` added to its environment
// and `argomenti` on its command line after its name: how a test on Windows, which has
// no fork, runs a function in a process of its own that a fault of the disk may kill.
// The test is chosen through the environment (GTEST_FILTER), so that the command line is
// the one a program's body reads, which on Windows is the process's own.
Esito rieseguito_su(const std::string& prova,
                    const std::vector<std::pair<std::string, std::string>>& ambiente,
                    const std::filesystem::path& cartella,
                    const std::vector<std::string>& argomenti = {});
#endif

// Runs `corpo` in a child (Figlio) in `cartella` to its end.
Esito in_figlio(const std::function<int()>& corpo, const std::filesystem::path& cartella);

// Copies a program of the programs' folder into `cartella`, where it writes its files.
std::filesystem::path copia_programma(const std::string& nome,
                                      const std::filesystem::path& cartella);

}  // namespace scenario::prova
