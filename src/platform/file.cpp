#include "platform/file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <random>

#include "platform/motivo.h"

namespace scenario {

namespace {

std::string motivo_errno() {
    return motivo_di_errno(errno);
}

// Built by appending in place: g++ 12 at -O3 sees a false overlap in a chain of
// operator+ on a short literal (-Wrestrict).
std::string prefisso_temporaneo(const std::filesystem::path& destinazione) {
    std::string prefisso(1, '.');
    prefisso.append(destinazione.filename().string());
    prefisso.append(".tmp");
    return prefisso;
}

// A name in the same folder that no other writer uses at the same time; it carries the
// writer's process id so that a later run can tell a stale one.
std::filesystem::path nome_temporaneo(const std::filesystem::path& destinazione) {
    std::random_device rd;
    std::string nome = prefisso_temporaneo(destinazione);
    nome.append(std::to_string(getpid()));
    nome.push_back('-');
    nome.append(std::to_string(rd()));
    return destinazione.parent_path() / nome;
}

// A file's folder, "." for a bare name.
std::filesystem::path cartella_di(const std::filesystem::path& file) {
    return file.parent_path().empty() ? std::filesystem::path(".") : file.parent_path();
}

// The folder's entries for the new names reach the disk too: without it a power cut
// after a reported success could leave the old file, or none, under a final name.
// `destinazione` names a file of the folder in the failure.
void sincronizza_cartella(const std::filesystem::path& destinazione) {
    int fd = ::open(cartella_di(destinazione).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) throw ErroreFile(destinazione, motivo_errno());
    // EINVAL: a file system that cannot sync folders; the rename is all it offers.
    const bool sincronizzata = ::fsync(fd) == 0 || errno == EINVAL;
    const std::string motivo = sincronizzata ? "" : motivo_errno();
    ::close(fd);
    if (!sincronizzata) throw ErroreFile(destinazione, motivo);
}

// Why an entry of this mode is not an ordinary file, or empty when it is one.
std::string non_ordinario(mode_t modo) {
    if (S_ISREG(modo)) return "";
    if (S_ISDIR(modo)) return motivo_di_errno(EISDIR);
    return "non e' un file ordinario";
}

// Opens `file` for reading only when it is an ordinary file: the kind is looked at
// before the open, so a device is never opened and a FIFO never waited on, and again
// on what was opened, in case the name changed meanwhile. -1 with `motivo` on failure;
// `byte` gets the size.
int apri_ordinario(const std::filesystem::path& file, std::string& motivo, size_t& byte) {
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0) {
        motivo = motivo_errno();
        return -1;
    }
    motivo = non_ordinario(st.st_mode);
    if (!motivo.empty()) return -1;
    int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        motivo = motivo_errno();
        return -1;
    }
    motivo = ::fstat(fd, &st) == 0 ? non_ordinario(st.st_mode) : motivo_errno();
    if (!motivo.empty()) {
        ::close(fd);
        return -1;
    }
    byte = static_cast<size_t>(st.st_size);
    return fd;
}

// Temporary files of `destinazioni`, all in one folder, left by a writer that was
// killed: their process is gone. One pass over the folder for the whole group.
void rimuovi_temporanei_orfani(const std::vector<std::filesystem::path>& destinazioni) {
    if (destinazioni.empty()) return;
    std::vector<std::string> prefissi;
    for (const auto& d : destinazioni) prefissi.push_back(prefisso_temporaneo(d));
    std::error_code ec;
    for (const auto& voce :
         std::filesystem::directory_iterator(cartella_di(destinazioni.front()), ec)) {
        const std::string nome = voce.path().filename().string();
        for (const std::string& prefisso : prefissi) {
            if (nome.compare(0, prefisso.size(), prefisso) != 0) continue;
            long pid = std::strtol(nome.c_str() + prefisso.size(), nullptr, 10);
            if (pid > 0 && ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH)
                ::unlink(voce.path().c_str());
            break;
        }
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
    if (nome.size() < coda.size() ||
        nome.compare(nome.size() - coda.size(), coda.size(), coda) != 0)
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
// still what makes the file durable, waits only for the tail. Its result is not looked
// at: it only queues the bytes, and a write that fails is reported by that fsync. A host
// that cannot start it early loses nothing but the overlap.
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
    SostituzioneInsieme s;
    s.aggiungi(destinazione, contenuto);
    s.conferma();
}

void sostituisci_file_a_pezzi(const std::filesystem::path& destinazione,
                              const std::function<void(const ScriviPezzo&)>& produci) {
    SostituzioneInsieme s;
    s.aggiungi(destinazione, produci);
    s.conferma();
}

SostituzioneInsieme::~SostituzioneInsieme() {
    for (const Temporaneo& t : file_) {
        if (t.fd >= 0) ::close(t.fd);
        if (!t.rinominato) ::unlink(t.nome.c_str());
    }
}

void SostituzioneInsieme::aggiungi(const std::filesystem::path& destinazione,
                                   std::string_view contenuto) {
    aggiungi(destinazione, [contenuto](const ScriviPezzo& scrivi) { scrivi(contenuto); });
}

void SostituzioneInsieme::aggiungi(const std::filesystem::path& destinazione,
                                   const std::function<void(const ScriviPezzo&)>& produci) {
    file_.push_back({destinazione, nome_temporaneo(destinazione)});
    const int fd = ::open(file_.back().nome.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        file_.pop_back();
        throw ErroreFile(destinazione, motivo_errno());
    }
    file_.back().fd = fd;  // from here on the destructor closes and removes it
    size_t prima_di_interrompere = byte_prima_di_interrompere(destinazione);
    off_t scritti = 0;
    produci([&](std::string_view pezzo) {
        scrivi_tutto(fd, pezzo, destinazione, prima_di_interrompere);
        avvia_scrittura_su_disco(fd, scritti, pezzo.size());
        scritti += static_cast<off_t>(pezzo.size());
    });
}

void SostituzioneInsieme::conferma() {
    // Every temporary file whole on the disk before any final name changes.
    for (Temporaneo& t : file_) {
        if (::fsync(t.fd) != 0) throw ErroreFile(t.destinazione, motivo_errno());
        const int fd = t.fd;
        t.fd = -1;
        if (::close(fd) != 0) throw ErroreFile(t.destinazione, motivo_errno());
    }
    for (Temporaneo& t : file_) {
        if (::rename(t.nome.c_str(), t.destinazione.c_str()) != 0)
            throw ErroreFile(t.destinazione, motivo_errno());
        t.rinominato = true;
    }
    // Each folder once, with the temporary files of its group that killed writers left.
    std::vector<std::filesystem::path> fatte;
    for (const Temporaneo& t : file_) {
        const auto cartella = cartella_di(t.destinazione);
        bool gia = false;
        for (const auto& f : fatte) gia = gia || cartella_di(f) == cartella;
        if (gia) continue;
        sincronizza_cartella(t.destinazione);
        std::vector<std::filesystem::path> della_cartella;
        for (const Temporaneo& u : file_)
            if (cartella_di(u.destinazione) == cartella) della_cartella.push_back(u.destinazione);
        rimuovi_temporanei_orfani(della_cartella);
        fatte.push_back(t.destinazione);
    }
}

void sostituisci_file_intermedio(const std::filesystem::path& destinazione,
                                 std::string_view contenuto) {
    const auto temporaneo = nome_temporaneo(destinazione);
    int fd = ::open(temporaneo.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) throw ErroreFile(destinazione, motivo_errno());
    try {
        size_t prima_di_interrompere = byte_prima_di_interrompere(destinazione);
        scrivi_tutto(fd, contenuto, destinazione, prima_di_interrompere);
        const int chiudi = fd;
        fd = -1;
        if (::close(chiudi) != 0) throw ErroreFile(destinazione, motivo_errno());
        if (::rename(temporaneo.c_str(), destinazione.c_str()) != 0)
            throw ErroreFile(destinazione, motivo_errno());
    } catch (...) {
        if (fd >= 0) ::close(fd);
        ::unlink(temporaneo.c_str());
        throw;
    }
    rimuovi_temporanei_orfani({destinazione});
}

bool file_esiste(const std::filesystem::path& file) {
    struct stat st {};
    return ::stat(file.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

void elimina_se_esiste(const std::filesystem::path& file) {
    if (::unlink(file.c_str()) != 0 && errno != ENOENT) throw ErroreFile(file, motivo_errno());
}

std::optional<std::string> motivo_se_illeggibile(const std::filesystem::path& file) {
    std::string motivo;
    size_t byte = 0;
    int fd = apri_ordinario(file, motivo, byte);
    if (fd < 0) return motivo;
    ::close(fd);
    return std::nullopt;
}

std::string leggi_file(const std::filesystem::path& file) {
    std::string motivo;
    size_t byte = 0;
    int fd = apri_ordinario(file, motivo, byte);
    if (fd < 0) throw ErroreFile(file, motivo);
    std::string contenuto;
    contenuto.reserve(byte);
    char blocco[65536];
    for (;;) {
        ssize_t n = ::read(fd, blocco, sizeof blocco);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            motivo = motivo_errno();
            break;
        }
        contenuto.append(blocco, static_cast<size_t>(n));
    }
    ::close(fd);
    if (!motivo.empty()) throw ErroreFile(file, motivo);
    return contenuto;
}

}  // namespace scenario
