#pragma once
// A fresh folder under the system's temporary folder, removed with everything in it
// when the object goes. For tests and benchmarks.
#include <chrono>
#include <filesystem>
#include <random>
#include <stdexcept>
#include <string>
#include <system_error>
#include <thread>

namespace scenario {

class CartellaTemporanea {
public:
    // The prefix, a dot and six random letters or digits, as mkdtemp names them; a name
    // that is taken already (create_directory makes none) is drawn again. The same on
    // every host: no mkdtemp on Windows.
    explicit CartellaTemporanea(const std::string& prefisso = "scenario") {
        static constexpr char lettere[] =
            "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
        std::random_device rd;
        std::uniform_int_distribution<size_t> una(0, sizeof lettere - 2);
        const auto base = std::filesystem::temp_directory_path();
        for (int tentativo = 0; dir.empty(); ++tentativo) {
            std::string nome = prefisso + ".";
            for (int i = 0; i < 6; ++i) nome.push_back(lettere[una(rd)]);
            std::error_code ec;
            if (std::filesystem::create_directory(base / nome, ec))
                dir = base / nome;
            else if (ec || tentativo == 100)
                throw std::runtime_error("cartella temporanea in " + base.string() + ": " +
                                         (ec ? ec.message() : "ogni nome tentato esiste"));
        }
        // Readable by others, so that a test can run a program copied there as another
        // user (rwxr-xr-x; Windows keeps only the write right, as not read-only).
        std::filesystem::permissions(
            dir,
            std::filesystem::perms::owner_all | std::filesystem::perms::group_read |
                std::filesystem::perms::group_exec | std::filesystem::perms::others_read |
                std::filesystem::perms::others_exec,
            std::filesystem::perm_options::replace);
    }
    ~CartellaTemporanea() {
        std::error_code ec;
        // A test may have taken the write right away from it.
        std::filesystem::permissions(dir, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ec);
        // Windows refuses to remove a folder that a process still has open, and Wine
        // lets go of an ended child's working folder a moment late: a few more tries.
        for (int tentativo = 0; tentativo < 50; ++tentativo) {
            std::filesystem::remove_all(dir, ec);
            std::error_code c;
            if (!ec || !std::filesystem::exists(dir, c)) return;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }
    CartellaTemporanea(const CartellaTemporanea&) = delete;
    CartellaTemporanea& operator=(const CartellaTemporanea&) = delete;

    std::filesystem::path dir;
};

}  // namespace scenario
