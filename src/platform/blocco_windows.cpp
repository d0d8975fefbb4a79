// The folder's lock on Windows: LockFileEx on the whole of a hidden lock file. Windows
// releases the lock when the process ends, however it ends, as POSIX releases an flock.
// Every run opens the lock file without sharing its deletion, so that no run can delete
// or rename it while another has it open: a run that wins the lock always holds the file
// under the name, and the one that ends removes the file only when no other run has it
// open (one that waits keeps it).
#include <windows.h>

#include "platform/disco_windows.h"
#include "platform/file.h"
#include "platform/motivo.h"
#include "platform/passaggio_windows.h"

namespace scenario {

namespace {

[[noreturn]] void fallisce(const std::filesystem::path& file, HANDLE h, DWORD codice) {
    if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
    throw ErroreFile(file, motivo_di_errore_windows(codice));
}

[[noreturn]] void non_ordinario(const std::filesystem::path& file, HANDLE h) {
    if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
    throw ErroreFile(file, "non e' un file ordinario: toglierlo dalla cartella");
}

bool assente(DWORD errore) {
    return errore == ERROR_FILE_NOT_FOUND || errore == ERROR_PATH_NOT_FOUND ||
           errore == ERROR_DIRECTORY;
}

// A run that ends deletes the file: in the instant its deletion is under way the name
// opens for nobody, a refusal in passing (passaggio_windows.h).
// The lock file, opened or created, a link opened as itself (never followed);
// INVALID_HANDLE_VALUE when the folder cannot hold a new file and none is there.
HANDLE apri(const std::filesystem::path& file) {
    for (int i = 0;; ++i) {
        const HANDLE h =
            CreateFileW(file.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                        OPEN_ALWAYS, FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
        if (h != INVALID_HANDLE_VALUE) return h;
        const DWORD errore = GetLastError();
        const DWORD attributi = GetFileAttributesW(file.c_str());
        if (attributi == INVALID_FILE_ATTRIBUTES) {
            const DWORD perche = GetLastError();
            // Nothing there and nothing can be made: a read-only or missing folder, or
            // one that is a file.
            if (assente(perche) &&
                (errore == ERROR_ACCESS_DENIED || errore == ERROR_WRITE_PROTECT || assente(errore)))
                return INVALID_HANDLE_VALUE;
        } else if (attributi & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) {
            non_ordinario(file, INVALID_HANDLE_VALUE);
        }
        if (!di_passaggio(errore) || i == tentativi_di_passaggio)
            fallisce(file, INVALID_HANDLE_VALUE, errore);
        attendi_passaggio();
    }
}

// True when the lock is held on `h`; false when another holds it and the caller does not
// wait.
bool blocca_file(const std::filesystem::path& file, HANDLE h, bool attendi,
                 const std::function<void()>& in_attesa) {
    OVERLAPPED tutto{};
    if (LockFileEx(h, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, MAXDWORD, MAXDWORD,
                   &tutto))
        return true;
    const DWORD errore = GetLastError();
    if (errore != ERROR_LOCK_VIOLATION && errore != ERROR_IO_PENDING) fallisce(file, h, errore);
    if (!attendi) return false;
    if (in_attesa) in_attesa();
    OVERLAPPED attesa{};
    if (!LockFileEx(h, LOCKFILE_EXCLUSIVE_LOCK, 0, MAXDWORD, MAXDWORD, &attesa))
        fallisce(file, h, GetLastError());
    return true;
}

// The lock as held: the open lock file, locked.
class BloccoWindows : public Disco::Blocco {
public:
    BloccoWindows(std::filesystem::path file, HANDLE h) : file_(std::move(file)), h_(h) {}
    BloccoWindows(const BloccoWindows&) = delete;
    BloccoWindows& operator=(const BloccoWindows&) = delete;
    // Releases the lock, then removes the lock file unless another run has it open (it
    // waits for the lock, or has just won it): a complete run leaves the folder as it
    // found it, apart from its own files.
    ~BloccoWindows() override {
        CloseHandle(h_);
        DeleteFileW(file_.c_str());
    }

private:
    std::filesystem::path file_;
    HANDLE h_;
};

}  // namespace

Disco::Presa DiscoWindows::blocca(const std::filesystem::path& file, bool attendi,
                                  const std::function<void()>& in_attesa) {
    const HANDLE h = apri(file);
    if (h == INVALID_HANDLE_VALUE) return {};
    BY_HANDLE_FILE_INFORMATION info{};
    if (GetFileType(h) != FILE_TYPE_DISK) non_ordinario(file, h);
    if (!GetFileInformationByHandle(h, &info)) fallisce(file, h, GetLastError());
    if (info.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT))
        non_ordinario(file, h);
    if (!blocca_file(file, h, attendi, in_attesa)) {
        CloseHandle(h);
        return {nullptr, true};
    }
    return {std::make_unique<BloccoWindows>(file, h)};
}

}  // namespace scenario
