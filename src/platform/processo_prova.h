#pragma once
// Test helpers: a child program with its own display setting and captured standard error.
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace scenario::prova {

// The folder of the test programs and of the programs they run.
std::filesystem::path cartella_programmi();

// A running child. Its standard input is a pipe that nobody writes: a child that
// waited for input would never end. Killed when the object goes while it runs.
class Figlio {
public:
    // `display`: the DISPLAY the child sees; none unsets it. `cartella`: its working folder.
    Figlio(const std::vector<std::string>& argomenti, const std::optional<std::string>& display,
           const std::filesystem::path& cartella = ".");
    ~Figlio();
    Figlio(const Figlio&) = delete;
    Figlio& operator=(const Figlio&) = delete;

    bool in_corso();
    // The exit status (128 + signal when killed by one), or nothing when it has not
    // ended within `limite`.
    std::optional<int> attendi(std::chrono::milliseconds limite);
    std::string errori() const;  // its standard error so far

private:
    pid_t pid_ = -1;
    int ingresso_ = -1;
    std::optional<int> stato_;
    std::filesystem::path errori_;
};

// A folder of its own, removed with the object.
struct CartellaTemporanea {
    std::filesystem::path dir;
    CartellaTemporanea();
    ~CartellaTemporanea();
    CartellaTemporanea(const CartellaTemporanea&) = delete;
    CartellaTemporanea& operator=(const CartellaTemporanea&) = delete;
};

}  // namespace scenario::prova
