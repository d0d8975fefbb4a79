#include "platform/file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <random>
#include <sstream>

namespace scenario {

namespace {

std::string motivo_errno() { return std::strerror(errno); }

// A name in the same folder that no other writer uses at the same time.
std::filesystem::path nome_temporaneo(const std::filesystem::path& destinazione) {
    std::random_device rd;
    std::string nome = "." + destinazione.filename().string() + ".tmp" + std::to_string(getpid()) +
                       "-" + std::to_string(rd());
    return destinazione.parent_path() / nome;
}

void scrivi_tutto(int fd, std::string_view contenuto, const std::filesystem::path& file) {
    const char* p = contenuto.data();
    size_t resto = contenuto.size();
    while (resto > 0) {
        ssize_t n = ::write(fd, p, resto);
        if (n < 0) {
            if (errno == EINTR) continue;
            throw ErroreFile(file, motivo_errno());
        }
        p += n;
        resto -= static_cast<size_t>(n);
    }
}

}  // namespace

ErroreFile::ErroreFile(const std::filesystem::path& file, const std::string& motivo)
    : std::runtime_error(file.string() + ": " + motivo), file_(file), motivo_(motivo) {}

void sostituisci_file(const std::filesystem::path& destinazione, std::string_view contenuto) {
    const auto temporaneo = nome_temporaneo(destinazione);
    int fd = ::open(temporaneo.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) throw ErroreFile(destinazione, motivo_errno());
    try {
        scrivi_tutto(fd, contenuto, destinazione);
        if (::fsync(fd) != 0) throw ErroreFile(destinazione, motivo_errno());
        if (::close(fd) != 0) {
            fd = -1;
            throw ErroreFile(destinazione, motivo_errno());
        }
        fd = -1;
        if (::rename(temporaneo.c_str(), destinazione.c_str()) != 0)
            throw ErroreFile(destinazione, motivo_errno());
    } catch (...) {
        if (fd >= 0) ::close(fd);
        ::unlink(temporaneo.c_str());
        throw;
    }
}

bool file_esiste(const std::filesystem::path& file) {
    struct stat st {};
    return ::stat(file.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

void elimina_se_esiste(const std::filesystem::path& file) {
    if (::unlink(file.c_str()) != 0 && errno != ENOENT) throw ErroreFile(file, motivo_errno());
}

std::string leggi_file(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw ErroreFile(file, motivo_errno());
    std::ostringstream buf;
    buf << in.rdbuf();
    if (in.bad()) throw ErroreFile(file, "lettura non riuscita");
    return std::move(buf).str();
}

}  // namespace scenario
