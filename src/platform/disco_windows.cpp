// The host's files on Windows. Where Windows keeps a promise of file.h otherwise than
// POSIX does:
// - A file is replaced by MoveFileExW with MOVEFILE_REPLACE_EXISTING, one rename of the
//   file system (NTFS does it in one step: the name leads to the old file or to the
//   new one), after FlushFileBuffers of the new file; MOVEFILE_WRITE_THROUGH returns
//   only once the rename is on the disk, which stands for the flush of the folder.
// - The group of files: Windows cannot swap two names in one step (RENAME_EXCHANGE), so
//   each old file is kept the way POSIX keeps it on a file system that cannot swap: a
//   second name (a hard link, CreateHardLinkW) made first, the new file moved over the
//   final name, and the second name removed once the group is done. A move that fails
//   puts the old files of the ones before it back; a kill between the first and the
//   last move leaves a mixed set, with the old files under their hidden names, as on
//   POSIX. A volume without hard links (FAT, exFAT) frees an old file in its move: such
//   a file cannot come back, as on POSIX. ReplaceFileW, which also keeps the old file
//   under a second name, is not used: it is not one step, and a crash inside it can
//   leave no file under the final name.
// - No mode bits: a new file gets the folder's inherited permissions (its ACL). A
//   read-only file (the attribute) is not replaced: Windows refuses the move.
// - The temporary file is opened without sharing its writes or its deletion until it
//   is closed, just before its move: no other process deletes or changes it meanwhile
//   (what the flock on a temporary file does on POSIX).
// - A stale temporary file is one whose writer's process id names no running process
//   (OpenProcess, GetExitCodeProcess). Windows has no namespaces of process ids.
#include "platform/disco_windows.h"

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <iostream>
#include <mutex>
#include <set>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/file.h"
#include "platform/motivo.h"
#include "platform/passaggio_windows.h"
#include "platform/percorso.h"
#include "platform/temporaneo.h"

namespace scenario {

namespace {

std::string motivo_ultimo() {
    return motivo_di_errore_windows(GetLastError());
}

bool assente(DWORD errore) {
    return errore == ERROR_FILE_NOT_FOUND || errore == ERROR_PATH_NOT_FOUND;
}

// A file's folder, "." for a bare name.
std::filesystem::path cartella_di(const std::filesystem::path& file) {
    return file.parent_path().empty() ? std::filesystem::path(".") : file.parent_path();
}

std::filesystem::path nome_temporaneo(const std::filesystem::path& destinazione) {
    return scenario::nome_temporaneo(destinazione, GetCurrentProcessId());
}

// An open handle, closed when the object goes.
class Maniglia {
public:
    Maniglia() = default;
    explicit Maniglia(HANDLE h) : h_(h) {}
    Maniglia(Maniglia&& altra) noexcept : h_(std::exchange(altra.h_, INVALID_HANDLE_VALUE)) {}
    Maniglia& operator=(Maniglia&& altra) noexcept {
        std::swap(h_, altra.h_);
        return *this;
    }
    ~Maniglia() { chiudi(); }
    bool valida() const { return h_ != INVALID_HANDLE_VALUE; }
    HANDLE get() const { return h_; }
    // False with GetLastError when the close failed.
    bool chiudi() {
        if (!valida()) return true;
        return CloseHandle(std::exchange(h_, INVALID_HANDLE_VALUE)) != 0;
    }

private:
    HANDLE h_ = INVALID_HANDLE_VALUE;
};

// `file` opened to look at, or to read when `leggere`: links followed, a folder opened
// too (FILE_FLAG_BACKUP_SEMANTICS), every other opener's access shared.
Maniglia apri_per_guardare(const std::filesystem::path& file, bool leggere) {
    return Maniglia(CreateFileW(file.c_str(), leggere ? GENERIC_READ : FILE_READ_ATTRIBUTES,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
}

// What an open file is: a file of the disk, a folder, or anything else (a device such
// as NUL or CON, a pipe).
enum class Genere { file, cartella, dispositivo, pipe, altro };

Genere genere(HANDLE h, const BY_HANDLE_FILE_INFORMATION& info) {
    switch (GetFileType(h)) {
        case FILE_TYPE_DISK:
            return (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ? Genere::cartella
                                                                      : Genere::file;
        case FILE_TYPE_CHAR:
            return Genere::dispositivo;
        case FILE_TYPE_PIPE:
            return Genere::pipe;
    }
    return Genere::altro;
}

// The information of an open handle; a device has none, and gets empty information.
BY_HANDLE_FILE_INFORMATION informazioni(HANDLE h) {
    BY_HANDLE_FILE_INFORMATION info{};
    if (GetFileType(h) == FILE_TYPE_DISK && !GetFileInformationByHandle(h, &info)) info = {};
    return info;
}

uint64_t dimensione_di(const BY_HANDLE_FILE_INFORMATION& info) {
    return (uint64_t{info.nFileSizeHigh} << 32) | info.nFileSizeLow;
}

uint64_t indice_di(const BY_HANDLE_FILE_INFORMATION& info) {
    return (uint64_t{info.nFileIndexHigh} << 32) | info.nFileIndexLow;
}

// 100 ns since 1601, in ns.
long long ns_di(const FILETIME& t) {
    return static_cast<long long>((uint64_t{t.dwHighDateTime} << 32) | t.dwLowDateTime) * 100;
}

// Why an open entry of this kind is not an ordinary file, or empty when it is one.
std::string non_ordinario(Genere g) {
    if (g == Genere::file) return "";
    if (g == Genere::cartella) return motivo_di_errno(EISDIR);
    return "non e' un file ordinario";
}

std::string oltre_il_limite(uintmax_t byte, size_t byte_massimi) {
    return "file di " + std::to_string(byte) + " byte, oltre il limite di " +
           std::to_string(byte_massimi) + " byte";
}

// The files this run has opened to read, as the same volume, file index and time of
// change: the sweep never removes one, whatever its name.
using FileLetto = std::tuple<DWORD, uint64_t, long long>;
std::mutex letti_mutex;
std::set<FileLetto> letti;

FileLetto identita(const BY_HANDLE_FILE_INFORMATION& info) {
    return {info.dwVolumeSerialNumber, indice_di(info), ns_di(info.ftLastWriteTime)};
}

void ricorda_letto(const BY_HANDLE_FILE_INFORMATION& info) {
    std::lock_guard<std::mutex> g(letti_mutex);
    letti.insert(identita(info));
}

bool letto_dalla_esecuzione(const BY_HANDLE_FILE_INFORMATION& info) {
    std::lock_guard<std::mutex> g(letti_mutex);
    return letti.count(identita(info)) > 0;
}

// Opens `file` for reading only when it is an ordinary file of a disk; an invalid handle
// with `motivo` on failure. `byte` gets the size. A folder does not open for reading
// without FILE_FLAG_BACKUP_SEMANTICS, so it is looked at first to be named as one (a name
// without attributes, a device on some versions, is left to the open to judge).
Maniglia apri_ordinario(const std::filesystem::path& file, std::string& motivo, size_t& byte) {
    const DWORD attributi = GetFileAttributesW(file.c_str());
    if (attributi != INVALID_FILE_ATTRIBUTES && (attributi & FILE_ATTRIBUTE_DIRECTORY)) {
        motivo = motivo_di_errno(EISDIR);
        return {};
    }
    Maniglia h(CreateFileW(file.c_str(), GENERIC_READ,
                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!h.valida()) {
        motivo = motivo_ultimo();
        return {};
    }
    const BY_HANDLE_FILE_INFORMATION info = informazioni(h.get());
    motivo = non_ordinario(genere(h.get(), info));
    if (!motivo.empty()) return {};
    ricorda_letto(info);
    byte = static_cast<size_t>(dimensione_di(info));
    return h;
}

// The whole content of an ordinary file, read to its end but never beyond `byte_massimi`
// (when none: beyond the size it had when opened). A file already larger is refused
// before any byte is read.
std::string leggi_ordinario(const std::filesystem::path& file, std::optional<size_t> byte_massimi) {
    std::string motivo;
    size_t byte = 0;
    Maniglia h = apri_ordinario(file, motivo, byte);
    if (!h.valida()) throw ErroreFile(file, motivo);
    const size_t limite = byte_massimi.value_or(byte);
    if (byte > limite) throw ErroreFile(file, oltre_il_limite(byte, limite));
    std::string contenuto;
    contenuto.reserve(byte);
    char blocco[65536];
    for (;;) {
        // One byte beyond the limit at most, to see that there is one.
        const size_t resto = limite - contenuto.size();
        DWORD n = 0;
        if (!ReadFile(h.get(), blocco, static_cast<DWORD>(std::min(sizeof blocco, resto + 1)), &n,
                      nullptr)) {
            motivo = motivo_ultimo();
            break;
        }
        if (n == 0) break;
        if (n > resto) {
            motivo = byte_massimi
                         ? "cresciuto oltre " + std::to_string(limite) + " byte durante la lettura"
                         : "cresciuto durante la lettura";
            break;
        }
        contenuto.append(blocco, n);
    }
    if (!motivo.empty()) throw ErroreFile(file, motivo);
    return contenuto;
}

// True when no running process has the id `pid`: none has it, or the one that has it has
// ended and only its object is left (a handle someone keeps; it holds no file). A process
// this user may not open counts as alive. A dead writer's id taken again by a new process
// keeps its temporary file until that process ends too: a stale file left a little
// longer, never a live writer's file removed.
bool processo_terminato(DWORD pid) {
    const HANDLE processo =
        OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION | SYNCHRONIZE, FALSE, pid);
    if (!processo) return GetLastError() == ERROR_INVALID_PARAMETER;
    DWORD uscita = 0;
    // STILL_ACTIVE is also a code a process may end with: its object says which.
    const bool terminato = (GetExitCodeProcess(processo, &uscita) && uscita != STILL_ACTIVE) ||
                           WaitForSingleObject(processo, 0) == WAIT_OBJECT_0;
    CloseHandle(processo);
    return terminato;
}

// One line on standard error for a leftover the sweep may not remove: the write goes on.
void avvisa_non_rimosso(const std::filesystem::path& file, DWORD errore) {
    std::cerr << "Avviso: " << utf8_del_percorso(file)
              << ": file temporaneo di un'esecuzione terminata, non rimosso ("
              << motivo_di_errore_windows(errore) << "): lo puo' togliere il suo proprietario"
              << std::endl;
}

// Removes `file`, a temporary file whose writer's process is gone, unless this run reads
// it or a process holds it open without sharing its deletion (Windows then refuses).
void rimuovi_se_abbandonato(const std::filesystem::path& file) {
    {
        Maniglia h = apri_per_guardare(file, false);
        if (h.valida()) {
            const BY_HANDLE_FILE_INFORMATION info = informazioni(h.get());
            if (genere(h.get(), info) != Genere::file || letto_dalla_esecuzione(info)) return;
        }
    }
    if (DeleteFileW(file.c_str())) return;
    const DWORD errore = GetLastError();
    if (!assente(errore) && errore != ERROR_SHARING_VIOLATION) avvisa_non_rimosso(file, errore);
}

// Before a write of `destinazione`: every temporary file of that final name that a
// killed writer left in its folder.
void rimuovi_temporanei_orfani(const std::filesystem::path& destinazione) {
    std::error_code ec;
    for (auto it = std::filesystem::directory_iterator(cartella_di(destinazione), ec);
         !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
        // Windows's process ids are 32-bit numbers: 10 digits at most.
        const uint64_t pid = pid_del_temporaneo(it->path().filename().native(), destinazione, 10);
        if (pid > 0 && pid <= UINT32_MAX && processo_terminato(static_cast<DWORD>(pid)))
            rimuovi_se_abbandonato(it->path());
    }
}

// What kind of entry that is not an ordinary file or a folder an open handle is.
std::string genere_speciale(Genere g) {
    if (g == Genere::dispositivo) return "un dispositivo";
    if (g == Genere::pipe) return "una pipe";
    return "un file speciale";
}

// Why no output may take the name `destinazione`: a device (NUL, CON, COM1, whatever
// folder it is named in) or a pipe, or a link to one. None when nothing is there.
std::optional<std::string> speciale(const std::filesystem::path& destinazione) {
    const DWORD attributi = GetFileAttributesW(destinazione.c_str());
    const bool collegamento =
        attributi != INVALID_FILE_ATTRIBUTES && (attributi & FILE_ATTRIBUTE_REPARSE_POINT);
    Maniglia h = apri_per_guardare(destinazione, false);
    if (!h.valida()) return std::nullopt;  // nothing there, or a dangling link
    const Genere g = genere(h.get(), informazioni(h.get()));
    if (g == Genere::file || g == Genere::cartella) return std::nullopt;
    return std::string(collegamento ? "porta a " : "e' ") + genere_speciale(g) +
           ", non un file ordinario: non lo sostituisco; indicare il nome di un file ordinario";
}

// Throws unless a move can put a new ordinary file at `destinazione`: a folder, a device
// or pipe or a link to one, or a read-only file.
void verifica_sostituibile(const std::filesystem::path& destinazione) {
    // A device first: its name may have no attributes to look at.
    if (const auto motivo = speciale(destinazione)) throw ErroreDestinazione(destinazione, *motivo);
    const DWORD attributi = GetFileAttributesW(destinazione.c_str());
    if (attributi == INVALID_FILE_ATTRIBUTES) {
        const DWORD errore = GetLastError();
        if (assente(errore)) return;
        throw ErroreFile(destinazione, motivo_di_errore_windows(errore));
    }
    if (attributi & FILE_ATTRIBUTE_DIRECTORY)
        throw ErroreFile(destinazione, motivo_di_errno(EISDIR));
    if (attributi & FILE_ATTRIBUTE_READONLY)
        throw ErroreFile(destinazione, motivo_di_errno(EACCES) +
                                           ": e' un file di sola lettura; togliere l'attributo "
                                           "di sola lettura per sostituirlo");
    // A file another program holds open without sharing its deletion (as the C library
    // and most editors open one) cannot be moved over: known before any name changes.
    const HANDLE h = CreateFileW(destinazione.c_str(), DELETE,
                                 FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                 OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (h != INVALID_HANDLE_VALUE) {
        CloseHandle(h);
    } else if (GetLastError() == ERROR_SHARING_VIOLATION) {
        throw ErroreFile(destinazione, motivo_di_errore_windows(ERROR_SHARING_VIOLATION) +
                                           ": chiuderlo e riprovare");
    }
}

// Creates the temporary file `nome`, hidden, shared with readers only, or an invalid
// handle with GetLastError.
Maniglia crea_temporaneo(const std::filesystem::path& nome) {
    return Maniglia(CreateFileW(nome.c_str(), GENERIC_WRITE | DELETE, FILE_SHARE_READ, nullptr,
                                CREATE_NEW, FILE_ATTRIBUTE_HIDDEN, nullptr));
}

// Writes `contenuto` whole.
void scrivi_tutto(HANDLE h, std::string_view contenuto, const std::filesystem::path& file) {
    const char* p = contenuto.data();
    size_t resto = contenuto.size();
    while (resto > 0) {
        DWORD n = 0;
        const DWORD pezzo = static_cast<DWORD>(std::min<size_t>(resto, 1u << 30));
        if (!WriteFile(h, p, pezzo, &n, nullptr)) throw ErroreFile(file, motivo_ultimo());
        p += n;
        resto -= n;
    }
}

// The temporary file has its final attributes: not hidden once it is under its name.
void scopri(const std::filesystem::path& nome) {
    (void)SetFileAttributesW(nome.c_str(), FILE_ATTRIBUTE_NORMAL);
}

// A file is flushed early from its second mebibyte on, then at each new mebibyte, as
// on POSIX.
constexpr uint64_t primo_scarico = uint64_t{2} << 20;
constexpr uint64_t passo_scarico = uint64_t{1} << 20;

// A group of files replaced together (SostituzioneInsieme in file.h), as the comment at
// the top of this file says.
class GruppoWindows : public Disco::Gruppo {
public:
    explicit GruppoWindows(ScaricoAnticipato::Scarica scarica) : scarica_(std::move(scarica)) {}
    GruppoWindows(const GruppoWindows&) = delete;
    GruppoWindows& operator=(const GruppoWindows&) = delete;
    ~GruppoWindows() override;

    void aggiungi(const std::filesystem::path& destinazione, const ProduciFile& produci) override;
    void rimuovi_orfani_di(const std::filesystem::path& destinazione) override;
    void conferma() override;
    bool conferma_se_assenti() override;

private:
    struct Temporaneo {
        std::filesystem::path destinazione;
        std::filesystem::path nome;
        std::filesystem::path vecchio;  // the old file, until the group is done
        Maniglia file;
        bool rinominato = false;
        bool senza_ritorno = false;  // its old file was freed in the move
        std::unique_ptr<ScaricoAnticipato> scarico;
    };
    void su_disco();
    bool rinomina(Temporaneo& t);
    void ripristina();
    std::vector<Temporaneo> file_;
    ScaricoAnticipato::Scarica scarica_;
};

GruppoWindows::~GruppoWindows() {
    for (Temporaneo& t : file_) {
        if (t.scarico) t.scarico->fine();
        (void)t.file.chiudi();
        if (!t.rinominato) DeleteFileW(t.nome.c_str());
        if (t.rinominato && !t.vecchio.empty()) DeleteFileW(t.vecchio.c_str());
    }
}

void GruppoWindows::aggiungi(const std::filesystem::path& destinazione,
                             const ProduciFile& produci) {
    verifica_sostituibile(destinazione);
    rimuovi_temporanei_orfani(destinazione);
    Temporaneo nuovo;
    nuovo.destinazione = destinazione;
    nuovo.nome = nome_temporaneo(destinazione);
    nuovo.file = crea_temporaneo(nuovo.nome);
    if (!nuovo.file.valida()) throw ErroreFile(destinazione, motivo_ultimo());
    file_.push_back(std::move(nuovo));  // from here on the destructor closes and removes it
    Temporaneo& t = file_.back();
    const HANDLE h = t.file.get();
    t.scarico = std::make_unique<ScaricoAnticipato>(h, primo_scarico, passo_scarico, scarica_);
    ScaricoAnticipato& scarico = *t.scarico;
    uint64_t scritti = 0;
    produci([&](std::string_view pezzo) {
        scrivi_tutto(h, pezzo, destinazione);
        scritti += pezzo.size();
        scarico.scritti(scritti);
    });
    scarico.basta();
}

void GruppoWindows::rimuovi_orfani_di(const std::filesystem::path& destinazione) {
    rimuovi_temporanei_orfani(destinazione);
}

void GruppoWindows::su_disco() {
    // Every temporary file whole on the disk before any final name changes.
    for (Temporaneo& t : file_)
        if (!FlushFileBuffers(t.file.get())) throw ErroreFile(t.destinazione, motivo_ultimo());
    for (Temporaneo& t : file_)
        if (const int errore = t.scarico->fine(); errore != 0)
            throw ErroreFile(t.destinazione,
                             motivo_di_errore_windows(static_cast<unsigned long>(errore)));
    // Closed, so that the move may take it; its writer's process is alive, so no sweep
    // takes it for abandoned before its move.
    for (Temporaneo& t : file_)
        if (!t.file.chiudi()) throw ErroreFile(t.destinazione, motivo_ultimo());
    // What can be checked is, before the first name changes: a group that would fail
    // half-way is not begun.
    for (Temporaneo& t : file_) verifica_sostituibile(t.destinazione);
}

// MoveFileExW, tried again while its target is refused in passing (passaggio_windows.h):
// Windows refuses to move over a file any process has open, as another run does that
// looks at its outputs before it takes the lock.
bool sposta(const std::filesystem::path& da, const std::filesystem::path& a, DWORD modo) {
    for (int i = 0;; ++i) {
        if (MoveFileExW(da.c_str(), a.c_str(), modo)) return true;
        const DWORD errore = GetLastError();
        if (!di_passaggio(errore) || i == tentativi_di_passaggio) return false;
        attendi_passaggio();
        SetLastError(errore);
    }
}

// Keeps the old file, when there is one, under a second hidden name, then moves the new
// file over the final name. False with GetLastError when the final name did not change.
bool GruppoWindows::rinomina(Temporaneo& t) {
    scopri(t.nome);
    const auto vecchio = nome_temporaneo(t.destinazione);
    const bool tenuto = CreateHardLinkW(vecchio.c_str(), t.destinazione.c_str(), nullptr) != 0;
    const bool cera = tenuto || !assente(GetLastError());
    if (!sposta(t.nome, t.destinazione, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        const DWORD errore = GetLastError();
        if (tenuto) DeleteFileW(vecchio.c_str());
        SetLastError(errore);
        return false;
    }
    if (tenuto) t.vecchio = vecchio;
    t.senza_ritorno = cera && !tenuto;
    return true;
}

// After a move that failed: the files moved before it in the group, last first, get
// their old files back (or lose the name, when there was none).
void GruppoWindows::ripristina() {
    for (auto t = file_.rbegin(); t != file_.rend(); ++t) {
        // One whose old file went in its move keeps the new one: better than none.
        if (!t->rinominato || t->senza_ritorno) continue;
        const bool fatto = t->vecchio.empty()
                               ? sposta(t->destinazione, t->nome, MOVEFILE_WRITE_THROUGH)
                               : sposta(t->vecchio, t->destinazione,
                                        MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
        if (!fatto) continue;  // left new: nothing else can be done for it
        t->rinominato = false;
        t->vecchio.clear();
    }
}

void GruppoWindows::conferma() {
    su_disco();
    for (Temporaneo& t : file_) {
        if (!rinomina(t)) {
            const DWORD errore = GetLastError();
            ripristina();
            throw ErroreFile(t.destinazione, motivo_di_errore_windows(errore));
        }
        t.rinominato = true;
    }
    // Only now the old files go, and with them their blocks.
    for (Temporaneo& t : file_) {
        if (!t.vecchio.empty()) DeleteFileW(t.vecchio.c_str());
        t.vecchio.clear();
    }
}

bool GruppoWindows::conferma_se_assenti() {
    su_disco();
    for (Temporaneo& t : file_) {
        scopri(t.nome);
        // Without MOVEFILE_REPLACE_EXISTING a move never takes a name that is there.
        if (!sposta(t.nome, t.destinazione, MOVEFILE_WRITE_THROUGH)) {
            const DWORD errore = GetLastError();
            ripristina();
            if (errore == ERROR_ALREADY_EXISTS || errore == ERROR_FILE_EXISTS) return false;
            throw ErroreFile(t.destinazione, motivo_di_errore_windows(errore));
        }
        t.rinominato = true;
    }
    return true;
}

// An ordinary file read where its reader asks, each read at its own offset.
class LetturaWindows : public Disco::Lettura {
public:
    LetturaWindows(std::filesystem::path file, Maniglia h, size_t byte)
        : file_(std::move(file)), h_(std::move(h)), byte_(byte) {}

    uintmax_t dimensione() const override { return byte_; }
    size_t leggi(uintmax_t da, unsigned char* dove, size_t n) override {
        size_t letti = 0;
        while (letti < n) {
            OVERLAPPED dove_leggere{};
            const uint64_t inizio = da + letti;
            dove_leggere.Offset = static_cast<DWORD>(inizio);
            dove_leggere.OffsetHigh = static_cast<DWORD>(inizio >> 32);
            DWORD r = 0;
            const DWORD chiesti = static_cast<DWORD>(std::min<size_t>(n - letti, 1u << 30));
            if (!ReadFile(h_.get(), dove + letti, chiesti, &r, &dove_leggere)) {
                if (GetLastError() == ERROR_HANDLE_EOF) break;
                throw ErroreFile(file_, "non si legge: " + motivo_ultimo());
            }
            if (r == 0) break;
            letti += r;
        }
        return letti;
    }

private:
    std::filesystem::path file_;
    Maniglia h_;
    size_t byte_;
};

}  // namespace

DiscoWindows::DiscoWindows() : DiscoWindows(scarica_file) {}

DiscoWindows::DiscoWindows(ScaricoAnticipato::Scarica scarica_anticipata)
    : scarica_(std::move(scarica_anticipata)) {}

int DiscoWindows::scarica_file(ScaricoAnticipato::Descrittore file) {
    return FlushFileBuffers(file) ? 0 : static_cast<int>(GetLastError());
}

std::unique_ptr<Disco::Gruppo> DiscoWindows::gruppo() {
    return std::make_unique<GruppoWindows>(scarica_);
}

void DiscoWindows::sostituisci_intermedio(const std::filesystem::path& destinazione,
                                          const ProduciFile& produci) {
    verifica_sostituibile(destinazione);
    rimuovi_temporanei_orfani(destinazione);
    const auto temporaneo = nome_temporaneo(destinazione);
    Maniglia h = crea_temporaneo(temporaneo);
    if (!h.valida()) throw ErroreFile(destinazione, motivo_ultimo());
    try {
        produci([&](std::string_view pezzo) { scrivi_tutto(h.get(), pezzo, destinazione); });
        if (!h.chiudi()) throw ErroreFile(destinazione, motivo_ultimo());
        scopri(temporaneo);
        if (!sposta(temporaneo, destinazione, MOVEFILE_REPLACE_EXISTING))
            throw ErroreFile(destinazione, motivo_ultimo());
    } catch (...) {
        (void)h.chiudi();
        DeleteFileW(temporaneo.c_str());
        throw;
    }
}

std::optional<std::string> DiscoWindows::destinazione_rifiutata(
    const std::filesystem::path& destinazione) {
    return speciale(destinazione);
}

bool DiscoWindows::file_esiste(const std::filesystem::path& file) {
    Maniglia h = apri_per_guardare(file, false);
    return h.valida() && genere(h.get(), informazioni(h.get())) == Genere::file;
}

void DiscoWindows::elimina_se_esiste(const std::filesystem::path& file) {
    if (DeleteFileW(file.c_str())) return;
    DWORD errore = GetLastError();
    if (assente(errore)) return;
    const DWORD attributi = GetFileAttributesW(file.c_str());
    if (attributi != INVALID_FILE_ATTRIBUTES && (attributi & FILE_ATTRIBUTE_DIRECTORY))
        throw ErroreFile(file, motivo_di_errno(EISDIR));
    // POSIX deletes a read-only file of a folder one may write: so does this.
    if (errore == ERROR_ACCESS_DENIED && attributi != INVALID_FILE_ATTRIBUTES &&
        (attributi & FILE_ATTRIBUTE_READONLY) &&
        SetFileAttributesW(file.c_str(), attributi & ~DWORD{FILE_ATTRIBUTE_READONLY})) {
        if (DeleteFileW(file.c_str())) return;
        errore = GetLastError();
        SetFileAttributesW(file.c_str(), attributi);
    }
    throw ErroreFile(file, motivo_di_errore_windows(errore));
}

bool DiscoWindows::voce_presente(const std::filesystem::path& nome) {
    // A name that cannot be looked at for another reason than its absence counts as
    // there: nothing is put in its place. A link is looked at itself, not followed.
    return GetFileAttributesW(nome.c_str()) != INVALID_FILE_ATTRIBUTES || !assente(GetLastError());
}

std::optional<bool> DiscoWindows::stesso_file(const std::filesystem::path& a,
                                              const std::filesystem::path& b) {
    Maniglia ha = apri_per_guardare(a, false), hb = apri_per_guardare(b, false);
    BY_HANDLE_FILE_INFORMATION ia{}, ib{};
    if (!ha.valida() || !hb.valida() || !GetFileInformationByHandle(ha.get(), &ia) ||
        !GetFileInformationByHandle(hb.get(), &ib))
        return std::nullopt;
    return ia.dwVolumeSerialNumber == ib.dwVolumeSerialNumber && indice_di(ia) == indice_di(ib);
}

void DiscoWindows::crea_cartella(const std::filesystem::path& cartella) {
    std::error_code e;
    std::filesystem::create_directories(cartella, e);
    if (!e) return;
    // The C++ library gives the system's code or an errno value.
    throw ErroreFile(cartella, e.category() == std::system_category()
                                   ? motivo_di_errore_windows(static_cast<unsigned long>(e.value()))
                                   : motivo_di_errno(e.value()));
}

std::optional<std::string> DiscoWindows::motivo_se_illeggibile(const std::filesystem::path& file) {
    std::string motivo;
    size_t byte = 0;
    Maniglia h = apri_ordinario(file, motivo, byte);
    if (!h.valida()) return motivo;
    return std::nullopt;
}

std::optional<uintmax_t> DiscoWindows::byte_del_file(const std::filesystem::path& file) {
    std::string motivo;
    size_t byte = 0;
    Maniglia h = apri_ordinario(file, motivo, byte);
    if (!h.valida()) return std::nullopt;
    return byte;
}

std::unique_ptr<Disco::Lettura> DiscoWindows::apri_in_lettura(const std::filesystem::path& file) {
    std::string motivo;
    size_t byte = 0;
    Maniglia h = apri_ordinario(file, motivo, byte);
    if (!h.valida()) throw ErroreFile(file, "non si apre in lettura: " + motivo);
    return std::make_unique<LetturaWindows>(file, std::move(h), byte);
}

std::optional<Disco::Impronta> DiscoWindows::impronta(const std::filesystem::path& file) {
    Maniglia h = apri_per_guardare(file, false);
    BY_HANDLE_FILE_INFORMATION info{};
    if (!h.valida() || !GetFileInformationByHandle(h.get(), &info)) return std::nullopt;
    return Impronta{info.dwVolumeSerialNumber, indice_di(info), dimensione_di(info),
                    ns_di(info.ftLastWriteTime)};
}

std::string DiscoWindows::leggi(const std::filesystem::path& file,
                                std::optional<size_t> byte_massimi) {
    return leggi_ordinario(file, byte_massimi);
}

}  // namespace scenario
