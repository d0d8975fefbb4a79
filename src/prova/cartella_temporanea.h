#pragma once
// A fresh folder under the system's temporary folder, removed with everything in it
// when the object goes. For tests and benchmarks.
#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>

namespace scenario {

class CartellaTemporanea {
public:
    explicit CartellaTemporanea(const std::string& prefisso = "scenario") {
        // mkdtemp fills in the six trailing placeholder letters of the template
        std::string modello = (std::filesystem::temp_directory_path() / (prefisso + ".")).string() +
                              std::string(6, 'X');
        if (!mkdtemp(modello.data())) throw std::runtime_error("mkdtemp: " + modello);
        dir = modello;
        // Readable by others, so that a test can run a program copied there as another user.
        std::filesystem::permissions(
            dir,
            std::filesystem::perms::group_read | std::filesystem::perms::group_exec |
                std::filesystem::perms::others_read | std::filesystem::perms::others_exec,
            std::filesystem::perm_options::add);
    }
    ~CartellaTemporanea() {
        std::error_code ec;
        // A test may have taken the write right away from it.
        std::filesystem::permissions(dir, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(dir, ec);
    }
    CartellaTemporanea(const CartellaTemporanea&) = delete;
    CartellaTemporanea& operator=(const CartellaTemporanea&) = delete;

    std::filesystem::path dir;
};

}  // namespace scenario
