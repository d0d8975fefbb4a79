#include "platform/file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <random>
#include <sstream>

namespace scenario {

namespace {

std::string motivo_errno() { return std::strerror(errno); }

std::string prefisso_temporaneo(const std::filesystem::path& destinazione) {
    return "." + destinazione.filename().string() + ".tmp";
}

// A name in the same folder that no other writer uses at the same time; it carries the
// writer's process id so that a later run can tell a stale one.
std::filesystem::path nome_temporaneo(const std::filesystem::path& destinazione) {
    std::random_device rd;
    std::string nome = prefisso_temporaneo(destinazione) + std::to_string(getpid()) + "-" +
                       std::to_string(rd());
    return destinazione.parent_path() / nome;
}

// Temporary files of `destinazione` left by a writer that was killed: their process is gone.
void rimuovi_temporanei_orfani(const std::filesystem::path& destinazione) {
    const std::string prefisso = prefisso_temporaneo(destinazione);
    std::error_code ec;
    auto cartella = destinazione.parent_path().empty() ? "." : destinazione.parent_path();
    for (const auto& voce : std::filesystem::directory_iterator(cartella, ec)) {
        const std::string nome = voce.path().filename().string();
        if (nome.compare(0, prefisso.size(), prefisso) != 0) continue;
        long pid = std::strtol(nome.c_str() + prefisso.size(), nullptr, 10);
        if (pid > 0 && ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH)
            ::unlink(voce.path().c_str());
    }
}

// Test hook: SCENARIO_INTERROMPI_SCRITTURA="<end of a file name>:<N>" kills the process
// after N bytes of that file, as a crash or a power cut would, to show that no final
// file is ever left half-written.
size_t byte_prima_di_interrompere(const std::filesystem::path& file) {
    const char* gancio = std::getenv("SCENARIO_INTERROMPI_SCRITTURA");
    if (!gancio) return SIZE_MAX;
    std::string g = gancio;
    auto due_punti = g.rfind(':');
    if (due_punti == std::string::npos) return SIZE_MAX;
    std::string coda = g.substr(0, due_punti);
    std::string nome = file.filename().string();
    if (nome.size() < coda.size() || nome.compare(nome.size() - coda.size(), coda.size(), coda) != 0)
        return SIZE_MAX;
    return std::strtoull(g.c_str() + due_punti + 1, nullptr, 10);
}

// Writes `contenuto` whole; `prima_di_interrompere` counts down the bytes the test hook
// still lets through, across the pieces of one file.
void scrivi_tutto(int fd, std::string_view contenuto, const std::filesystem::path& file,
                  size_t& prima_di_interrompere) {
    const char* p = contenuto.data();
    size_t resto = contenuto.size();
    if (prima_di_interrompere < resto) {
        resto = prima_di_interrompere;
        while (resto > 0) {
            ssize_t n = ::write(fd, p, resto);
            if (n <= 0) break;
            p += n;
            resto -= static_cast<size_t>(n);
        }
        ::raise(SIGKILL);
    }
    if (prima_di_interrompere != SIZE_MAX) prima_di_interrompere -= resto;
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

// Starts the disk writing the bytes of a piece just handed over, without waiting for it:
// the disk works while the next pieces are computed, and the final fsync, which is
// still what makes the file durable, waits only for the tail. A host that cannot start
// it early loses nothing but the overlap.
void avvia_scrittura_su_disco(int fd, off_t da, size_t byte) {
#if defined(__linux__)
    if (byte > 0) ::sync_file_range(fd, da, static_cast<off_t>(byte), SYNC_FILE_RANGE_WRITE);
#else
    (void)fd, (void)da, (void)byte;
#endif
}

}  // namespace

ErroreFile::ErroreFile(const std::filesystem::path& file, const std::string& motivo)
    : std::runtime_error(file.string() + ": " + motivo), file_(file), motivo_(motivo) {}

void sostituisci_file(const std::filesystem::path& destinazione, std::string_view contenuto) {
    sostituisci_file_a_pezzi(destinazione, [contenuto](const ScriviPezzo& scrivi) { scrivi(contenuto); });
}

void sostituisci_file_a_pezzi(const std::filesystem::path& destinazione,
                              const std::function<void(const ScriviPezzo&)>& produci) {
    const auto temporaneo = nome_temporaneo(destinazione);
    int fd = ::open(temporaneo.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) throw ErroreFile(destinazione, motivo_errno());
    try {
        size_t prima_di_interrompere = byte_prima_di_interrompere(destinazione);
        off_t scritti = 0;
        produci([&](std::string_view pezzo) {
            scrivi_tutto(fd, pezzo, destinazione, prima_di_interrompere);
            avvia_scrittura_su_disco(fd, scritti, pezzo.size());
            scritti += static_cast<off_t>(pezzo.size());
        });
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
    rimuovi_temporanei_orfani(destinazione);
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
