#include "platform/disco_posix.h"

#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <mutex>
#include <set>
#include <string_view>
#include <tuple>
#include <utility>

#include "platform/file.h"
#include "platform/motivo.h"
#include "platform/temporaneo.h"

namespace scenario {

namespace {

std::string motivo_errno() {
    return motivo_di_errno(errno);
}

// A name for this writer's temporary file of `destinazione` (temporaneo.h).
std::filesystem::path nome_temporaneo(const std::filesystem::path& destinazione) {
    return scenario::nome_temporaneo(destinazione, static_cast<uint64_t>(getpid()));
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

std::string oltre_il_limite(uintmax_t byte, size_t byte_massimi) {
    return "file di " + std::to_string(byte) + " byte, oltre il limite di " +
           std::to_string(byte_massimi) + " byte";
}

// The files this run has opened to read, as the same device, inode and modification
// time (an inode of a file deleted since and taken again by a new one is not the same
// file): the sweep never removes one, whatever its name.
using FileLetto = std::tuple<dev_t, ino_t, time_t, long>;
std::mutex letti_mutex;
std::set<FileLetto> letti;

FileLetto identita(const struct stat& st) {
    return {st.st_dev, st.st_ino, st.st_mtim.tv_sec, st.st_mtim.tv_nsec};
}

void ricorda_letto(const struct stat& st) {
    std::lock_guard<std::mutex> g(letti_mutex);
    letti.insert(identita(st));
}

bool letto_dalla_esecuzione(const struct stat& st) {
    std::lock_guard<std::mutex> g(letti_mutex);
    return letti.count(identita(st)) > 0;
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
    ricorda_letto(st);
    byte = static_cast<size_t>(st.st_size);
    return fd;
}

// The whole content of an ordinary file, read to its end but never beyond `byte_massimi`
// (when none: beyond the size it had when opened), so that no file, however it grows
// while it is read, takes more memory than that. A file already larger is refused
// before any byte is read.
std::string leggi_ordinario(const std::filesystem::path& file, std::optional<size_t> byte_massimi) {
    std::string motivo;
    size_t byte = 0;
    int fd = apri_ordinario(file, motivo, byte);
    if (fd < 0) throw ErroreFile(file, motivo);
    const size_t limite = byte_massimi.value_or(byte);
    if (byte > limite) {
        ::close(fd);
        throw ErroreFile(file, oltre_il_limite(byte, limite));
    }
    std::string contenuto;
    contenuto.reserve(byte);
    char blocco[65536];
    for (;;) {
        // One byte beyond the limit at most, to see that there is one.
        const size_t resto = limite - contenuto.size();
        const ssize_t n = ::read(fd, blocco, std::min(sizeof blocco, resto + 1));
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            motivo = motivo_errno();
            break;
        }
        if (static_cast<size_t>(n) > resto) {
            motivo = byte_massimi
                         ? "cresciuto oltre " + std::to_string(limite) + " byte durante la lettura"
                         : "cresciuto durante la lettura";
            break;
        }
        contenuto.append(blocco, static_cast<size_t>(n));
    }
    ::close(fd);
    if (!motivo.empty()) throw ErroreFile(file, motivo);
    return contenuto;
}

// True when the process `pid` is gone: no process has the id, or the one that has it has
// ended and only waits to be reaped (a zombie holds no file and no lock). A process that
// exists, of this program or any other, even one this user may not signal (EPERM),
// counts as alive. A dead writer's id taken again by a new process therefore keeps its
// temporary file until that process ends too: a stale file left a little longer, never
// a live writer's file removed.
bool processo_terminato(pid_t pid) {
    if (::kill(pid, 0) != 0) return errno == ESRCH;
    const int fd = ::open(("/proc/" + std::to_string(pid) + "/stat").c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    char riga[512];
    const ssize_t n = ::read(fd, riga, sizeof riga - 1);
    ::close(fd);
    if (n <= 0) return false;
    // "pid (name) S ...": the state follows the last parenthesis, the name may hold any.
    const std::string_view testo(riga, static_cast<size_t>(n));
    const size_t chiusa = testo.rfind(')');
    return chiusa != std::string_view::npos && chiusa + 2 < testo.size() &&
           (testo[chiusa + 2] == 'Z' || testo[chiusa + 2] == 'X');
}

// One line on standard error for a leftover the sweep may not remove (another user's,
// in a folder where only its owner may delete it): the write goes on.
void avvisa_non_rimosso(const std::filesystem::path& file, int errore) {
    std::cerr << "Avviso: " << file.string()
              << ": file temporaneo di un'esecuzione terminata, non rimosso ("
              << motivo_di_errno(errore) << "): lo puo' togliere il suo proprietario" << std::endl;
}

void rimuovi(const std::filesystem::path& file) {
    if (::unlink(file.c_str()) != 0 && errno != ENOENT) avvisa_non_rimosso(file, errno);
}

// Removes `file`, a temporary file whose writer's process is gone, unless some process
// still holds it open under the lock every writer takes on its temporary file (a writer
// whose id means nothing here: another PID namespace sharing the folder), or this run
// reads it. One this user may not open to look at (another user's 0600 file) is
// removed on its writer's id alone.
void rimuovi_se_abbandonato(const std::filesystem::path& file) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        struct stat st {};
        if (errno == EACCES && ::lstat(file.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
            !letto_dalla_esecuzione(st))
            rimuovi(file);
        return;
    }
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && !letto_dalla_esecuzione(st) &&
        ::flock(fd, LOCK_EX | LOCK_NB) == 0)
        rimuovi(file);
    ::close(fd);
}

// Before a write of `destinazione`: every temporary file of that final name that a
// killed writer left in its folder. One pass over the folder; files of any other name,
// shaped like a temporary or not, are not this write's to judge.
void rimuovi_temporanei_orfani(const std::filesystem::path& destinazione) {
    std::error_code ec;
    for (auto it = std::filesystem::directory_iterator(cartella_di(destinazione), ec);
         !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
        // A process id of at most 9 digits: Linux's never reach 10.
        const uint64_t pid = pid_del_temporaneo(it->path().filename().native(), destinazione, 9);
        if (pid > 0 && processo_terminato(static_cast<pid_t>(pid)))
            rimuovi_se_abbandonato(it->path());
    }
}

// What kind of entry that is not an ordinary file or a folder stands at a name.
std::string genere_speciale(mode_t modo) {
    if (S_ISCHR(modo) || S_ISBLK(modo)) return "un dispositivo";
    if (S_ISFIFO(modo)) return "una FIFO";
    if (S_ISSOCK(modo)) return "un socket";
    return "un file speciale";
}

// Why no output may take the name of this entry (`st` as lstat gives it): a device,
// FIFO or socket, or a link to one (whoever named it meant what it leads to).
std::optional<std::string> speciale(const std::filesystem::path& destinazione,
                                    const struct stat& st) {
    struct stat meta {};
    const bool collegamento = S_ISLNK(st.st_mode);
    if (collegamento && ::stat(destinazione.c_str(), &meta) != 0) meta.st_mode = S_IFREG;
    const mode_t modo = collegamento ? meta.st_mode : st.st_mode;
    if (S_ISREG(modo) || S_ISDIR(modo)) return std::nullopt;
    return std::string(collegamento ? "porta a " : "e' ") + genere_speciale(modo) +
           ", non un file ordinario: non lo sostituisco; indicare il nome di un file ordinario";
}

// Throws unless a rename can put a new ordinary file at `destinazione`: a folder, a
// device, FIFO or socket or a link to one, or another user's file in a folder where
// only the owner may replace it.
void verifica_sostituibile(const std::filesystem::path& destinazione) {
    struct stat st {};
    if (::lstat(destinazione.c_str(), &st) != 0) {
        if (errno == ENOENT) return;
        throw ErroreFile(destinazione, motivo_errno());
    }
    if (S_ISDIR(st.st_mode)) throw ErroreFile(destinazione, motivo_di_errno(EISDIR));
    if (const auto motivo = speciale(destinazione, st))
        throw ErroreDestinazione(destinazione, *motivo);
    struct stat cartella {};
    if (geteuid() != 0 && st.st_uid != geteuid() &&
        ::stat(cartella_di(destinazione).c_str(), &cartella) == 0 && (cartella.st_mode & S_ISVTX) &&
        cartella.st_uid != geteuid())
        throw ErroreFile(destinazione,
                         motivo_di_errno(EPERM) +
                             ": e' di un altro utente, in una cartella in cui solo il "
                             "proprietario puo' sostituire i suoi file");
}

// The mode a new file of the folder gets: 0666 under the umask, which open applies.
constexpr mode_t modo_nuovo = 0666;

// Creates the temporary file of `destinazione` and returns its descriptor, or -1 with
// errno. A final name that holds an ordinary file passes its permission bits on (a 0600
// file stays 0600; set-id bits are not carried over to a data file); any other gets the
// usual mode of a new file. The temporary file is never readable by more users than the
// final file will be: it is created with at most those bits, the umask taking some
// away, and then given them exactly. It is locked for as long as the writer holds it.
int crea_temporaneo(const std::filesystem::path& destinazione, const std::filesystem::path& nome) {
    struct stat st {};
    const bool sostituisce = ::lstat(destinazione.c_str(), &st) == 0 && S_ISREG(st.st_mode);
    const mode_t modo = sostituisce ? (st.st_mode & 0777) : modo_nuovo;
    const int fd = ::open(nome.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, modo);
    if (fd < 0) return -1;
    if ((sostituisce && ::fchmod(fd, modo) != 0) || ::flock(fd, LOCK_EX) != 0) {
        const int errore = errno;
        ::close(fd);
        ::unlink(nome.c_str());
        errno = errore;
        return -1;
    }
    return fd;
}

// Writes `contenuto` whole.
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

// A file is flushed early from its second mebibyte on, then at each new mebibyte:
// measured on the development machine, a 20 MB profile waits least for its final flush
// with 1 MiB steps (2 and 4 MiB leave more of it to the end), and a file of less than
// 2 MiB, the built-in run's 1.16 MB profile among them, gains nothing from a flush that
// its final one follows at once.
constexpr uint64_t primo_scarico = uint64_t{2} << 20;
constexpr uint64_t passo_scarico = uint64_t{1} << 20;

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

// A group of files replaced together (SostituzioneInsieme in file.h): each one's bytes
// go to its temporary file as it is added, the disk starts writing them at once, a large
// file is flushed from a second thread while it is still being written, and conferma
// flushes every temporary file, checks every final name again, renames them over their
// final names in the order they were added and flushes each folder once.
class GruppoPosix : public Disco::Gruppo {
public:
    explicit GruppoPosix(ScaricoAnticipato::Scarica scarica) : scarica_(std::move(scarica)) {}
    GruppoPosix(const GruppoPosix&) = delete;
    GruppoPosix& operator=(const GruppoPosix&) = delete;
    ~GruppoPosix() override;

    void aggiungi(const std::filesystem::path& destinazione, const ProduciFile& produci) override;
    void rimuovi_orfani_di(const std::filesystem::path& destinazione) override;
    void conferma() override;
    bool conferma_se_assenti() override;

private:
    struct Temporaneo {
        std::filesystem::path destinazione;
        std::filesystem::path nome;
        std::filesystem::path vecchio;  // the old file, until the group is done
        int fd = -1;
        bool rinominato = false;
        bool senza_ritorno = false;  // its old file was freed in the rename
        std::unique_ptr<ScaricoAnticipato> scarico;
    };
    void su_disco();
    bool rinomina(Temporaneo& t);
    void ripristina();
    void chiudi_e_sincronizza();
    std::vector<Temporaneo> file_;
    ScaricoAnticipato::Scarica scarica_;
};

GruppoPosix::~GruppoPosix() {
    for (Temporaneo& t : file_) {
        if (t.scarico) t.scarico->fine();
        if (t.fd >= 0) ::close(t.fd);
        if (!t.rinominato) ::unlink(t.nome.c_str());
        if (t.rinominato && !t.vecchio.empty()) ::unlink(t.vecchio.c_str());
    }
}

void GruppoPosix::aggiungi(const std::filesystem::path& destinazione, const ProduciFile& produci) {
    verifica_sostituibile(destinazione);
    rimuovi_temporanei_orfani(destinazione);
    file_.push_back({destinazione, nome_temporaneo(destinazione), {}, -1, false, false, nullptr});
    const int fd = crea_temporaneo(destinazione, file_.back().nome);
    if (fd < 0) {
        file_.pop_back();
        throw ErroreFile(destinazione, motivo_errno());
    }
    file_.back().fd = fd;  // from here on the destructor closes and removes it
    file_.back().scarico =
        std::make_unique<ScaricoAnticipato>(fd, primo_scarico, passo_scarico, scarica_);
    ScaricoAnticipato& scarico = *file_.back().scarico;
    off_t scritti = 0;
    produci([&](std::string_view pezzo) {
        scrivi_tutto(fd, pezzo, destinazione);
        avvia_scrittura_su_disco(fd, scritti, pezzo.size());
        scritti += static_cast<off_t>(pezzo.size());
        scarico.scritti(static_cast<uint64_t>(scritti));
    });
    scarico.basta();
}

void GruppoPosix::rimuovi_orfani_di(const std::filesystem::path& destinazione) {
    rimuovi_temporanei_orfani(destinazione);
}

void GruppoPosix::su_disco() {
    // Every temporary file whole on the disk before any final name changes.
    for (Temporaneo& t : file_)
        if (::fsync(t.fd) != 0) throw ErroreFile(t.destinazione, motivo_errno());
    // A write error that an early flush met is reported there only.
    for (Temporaneo& t : file_)
        if (const int errore = t.scarico->fine(); errore != 0)
            throw ErroreFile(t.destinazione, motivo_di_errno(errore));
    // What can be checked is, before the first name changes: a group that would fail
    // half-way is not begun.
    for (Temporaneo& t : file_) verifica_sostituibile(t.destinazione);
}

// Puts the new file under its final name and keeps the old one, when there is one, under
// a hidden name (the temporary's own, swapped in one step where the file system can
// swap two names; else a second name linked first): so the old file can come back, and
// its blocks are freed only when the group is done, outside the window in which a kill
// mixes the set. False with errno when the final name did not change.
bool GruppoPosix::rinomina(Temporaneo& t) {
    if (::renameat2(AT_FDCWD, t.nome.c_str(), AT_FDCWD, t.destinazione.c_str(), RENAME_EXCHANGE) ==
        0) {
        t.vecchio = t.nome;
        return true;
    }
    if (errno == ENOENT) return ::rename(t.nome.c_str(), t.destinazione.c_str()) == 0;
    if (errno != EINVAL && errno != ENOSYS) return false;
    // A file system that cannot swap: a second name for the old file when it takes one
    // (without it the old file is freed inside the rename and cannot come back).
    const auto vecchio = nome_temporaneo(t.destinazione);
    const bool tenuto = ::link(t.destinazione.c_str(), vecchio.c_str()) == 0;
    if (::rename(t.nome.c_str(), t.destinazione.c_str()) != 0) {
        const int errore = errno;
        if (tenuto) ::unlink(vecchio.c_str());
        errno = errore;
        return false;
    }
    if (tenuto) t.vecchio = vecchio;
    t.senza_ritorno = !tenuto;
    return true;
}

// After a rename that failed: the files renamed before it in the group, last first, get
// their old files back (or lose the name, when there was none), so that the group leaves
// the set it found.
void GruppoPosix::ripristina() {
    for (auto t = file_.rbegin(); t != file_.rend(); ++t) {
        // One whose old file went in its rename keeps the new one: better than none.
        if (!t->rinominato || t->senza_ritorno) continue;
        const bool fatto = t->vecchio.empty()
                               ? ::rename(t->destinazione.c_str(), t->nome.c_str()) == 0
                               : (t->vecchio == t->nome
                                      ? ::renameat2(AT_FDCWD, t->nome.c_str(), AT_FDCWD,
                                                    t->destinazione.c_str(), RENAME_EXCHANGE) == 0
                                      : ::rename(t->vecchio.c_str(), t->destinazione.c_str()) == 0);
        if (!fatto) continue;  // left new: nothing else can be done for it
        t->rinominato = false;
        t->vecchio.clear();
    }
}

// Every file, now under its final name, closed, and each folder of the group flushed
// once, so the renames are on the disk.
void GruppoPosix::chiudi_e_sincronizza() {
    for (Temporaneo& t : file_) {
        const int fd = t.fd;
        t.fd = -1;
        if (::close(fd) != 0) throw ErroreFile(t.destinazione, motivo_errno());
    }
    std::vector<std::filesystem::path> fatte;
    for (const Temporaneo& t : file_) {
        const auto cartella = cartella_di(t.destinazione);
        bool gia = false;
        for (const auto& f : fatte) gia = gia || f == cartella;
        if (gia) continue;
        sincronizza_cartella(t.destinazione);
        fatte.push_back(cartella);
    }
}

void GruppoPosix::conferma() {
    su_disco();
    // Renamed while still open, so still under the writer's lock: no other run takes a
    // temporary file for abandoned between its last byte and its rename.
    for (Temporaneo& t : file_) {
        if (!rinomina(t)) {
            const int errore = errno;
            ripristina();
            throw ErroreFile(t.destinazione, motivo_di_errno(errore));
        }
        t.rinominato = true;
    }
    chiudi_e_sincronizza();
    // Only now the old files go, and with them their blocks.
    for (Temporaneo& t : file_) {
        if (!t.vecchio.empty()) ::unlink(t.vecchio.c_str());
        t.vecchio.clear();
    }
}

bool GruppoPosix::conferma_se_assenti() {
    su_disco();
    for (Temporaneo& t : file_) {
        bool creato = ::renameat2(AT_FDCWD, t.nome.c_str(), AT_FDCWD, t.destinazione.c_str(),
                                  RENAME_NOREPLACE) == 0;
        if (!creato && (errno == EINVAL || errno == ENOSYS)) {
            // A file system without it: a link is made only where no name is.
            creato = ::link(t.nome.c_str(), t.destinazione.c_str()) == 0;
            if (creato) ::unlink(t.nome.c_str());
        }
        if (!creato) {
            const int errore = errno;
            ripristina();
            if (errore == EEXIST) return false;
            throw ErroreFile(t.destinazione, motivo_di_errno(errore));
        }
        t.rinominato = true;
    }
    chiudi_e_sincronizza();
    return true;
}

}  // namespace

DiscoPosix::DiscoPosix() : DiscoPosix(scarica_file) {}

int DiscoPosix::scarica_file(int fd) {
    return ::fdatasync(fd) == 0 ? 0 : errno;
}

DiscoPosix::DiscoPosix(ScaricoAnticipato::Scarica scarica_anticipata)
    : scarica_(std::move(scarica_anticipata)) {}

std::unique_ptr<Disco::Gruppo> DiscoPosix::gruppo() {
    return std::make_unique<GruppoPosix>(scarica_);
}

void DiscoPosix::sostituisci_intermedio(const std::filesystem::path& destinazione,
                                        const ProduciFile& produci) {
    verifica_sostituibile(destinazione);
    rimuovi_temporanei_orfani(destinazione);
    const auto temporaneo = nome_temporaneo(destinazione);
    int fd = crea_temporaneo(destinazione, temporaneo);
    if (fd < 0) throw ErroreFile(destinazione, motivo_errno());
    try {
        produci([&](std::string_view pezzo) { scrivi_tutto(fd, pezzo, destinazione); });
        if (::rename(temporaneo.c_str(), destinazione.c_str()) != 0)
            throw ErroreFile(destinazione, motivo_errno());
        const int chiudi = fd;
        fd = -1;
        if (::close(chiudi) != 0) throw ErroreFile(destinazione, motivo_errno());
    } catch (...) {
        if (fd >= 0) ::close(fd);
        ::unlink(temporaneo.c_str());
        throw;
    }
}

std::optional<std::string> DiscoPosix::destinazione_rifiutata(
    const std::filesystem::path& destinazione) {
    struct stat st {};
    if (::lstat(destinazione.c_str(), &st) != 0) return std::nullopt;
    return speciale(destinazione, st);
}

bool DiscoPosix::file_esiste(const std::filesystem::path& file) {
    struct stat st {};
    return ::stat(file.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

void DiscoPosix::elimina_se_esiste(const std::filesystem::path& file) {
    if (::unlink(file.c_str()) != 0 && errno != ENOENT) throw ErroreFile(file, motivo_errno());
}

bool DiscoPosix::voce_presente(const std::filesystem::path& nome) {
    struct stat st {};
    // A name that cannot be looked at for another reason than its absence (a folder
    // without permission) counts as there: nothing is put in its place.
    return ::lstat(nome.c_str(), &st) == 0 || (errno != ENOENT && errno != ENOTDIR);
}

std::optional<bool> DiscoPosix::stesso_file(const std::filesystem::path& a,
                                            const std::filesystem::path& b) {
    struct stat sa {
    }, sb{};
    if (::stat(a.c_str(), &sa) != 0 || ::stat(b.c_str(), &sb) != 0) return std::nullopt;
    return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

void DiscoPosix::crea_cartella(const std::filesystem::path& cartella) {
    std::error_code e;
    std::filesystem::create_directories(cartella, e);
    if (e) throw ErroreFile(cartella, motivo_di_errno(e.value()));
}

std::optional<std::string> DiscoPosix::motivo_se_illeggibile(const std::filesystem::path& file) {
    std::string motivo;
    size_t byte = 0;
    int fd = apri_ordinario(file, motivo, byte);
    if (fd < 0) return motivo;
    ::close(fd);
    return std::nullopt;
}

std::optional<uintmax_t> DiscoPosix::byte_del_file(const std::filesystem::path& file) {
    std::string motivo;
    size_t byte = 0;
    int fd = apri_ordinario(file, motivo, byte);
    if (fd < 0) return std::nullopt;
    ::close(fd);
    return byte;
}

namespace {

// An ordinary file read where its reader asks, with pread: no position shared.
class LetturaPosix : public Disco::Lettura {
public:
    LetturaPosix(std::filesystem::path file, int fd, size_t byte)
        : file_(std::move(file)), fd_(fd), byte_(byte) {}
    ~LetturaPosix() override { ::close(fd_); }
    LetturaPosix(const LetturaPosix&) = delete;
    LetturaPosix& operator=(const LetturaPosix&) = delete;

    uintmax_t dimensione() const override { return byte_; }
    size_t leggi(uintmax_t da, unsigned char* dove, size_t n) override {
        size_t letti = 0;
        while (letti < n) {
            const ssize_t r = ::pread(fd_, dove + letti, n - letti, static_cast<off_t>(da + letti));
            if (r < 0 && errno == EINTR) continue;
            if (r < 0) throw ErroreFile(file_, "non si legge: " + motivo_errno());
            if (r == 0) break;
            letti += static_cast<size_t>(r);
        }
        return letti;
    }

private:
    std::filesystem::path file_;
    int fd_;
    size_t byte_;
};

}  // namespace

std::unique_ptr<Disco::Lettura> DiscoPosix::apri_in_lettura(const std::filesystem::path& file) {
    std::string motivo;
    size_t byte = 0;
    const int fd = apri_ordinario(file, motivo, byte);
    if (fd < 0) throw ErroreFile(file, "non si apre in lettura: " + motivo);
    return std::make_unique<LetturaPosix>(file, fd, byte);
}

std::optional<Disco::Impronta> DiscoPosix::impronta(const std::filesystem::path& file) {
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0) return std::nullopt;
    return Impronta{static_cast<uintmax_t>(st.st_dev), static_cast<uintmax_t>(st.st_ino),
                    static_cast<uintmax_t>(st.st_size),
                    static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec};
}

std::string DiscoPosix::leggi(const std::filesystem::path& file,
                              std::optional<size_t> byte_massimi) {
    return leggi_ordinario(file, byte_massimi);
}

}  // namespace scenario
