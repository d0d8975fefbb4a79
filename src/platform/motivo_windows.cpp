// The Windows error codes of file operations, in the words motivo.cpp gives the errno
// values of the same meaning.
#include <windows.h>

#include <cerrno>
#include <string>

#include "platform/motivo.h"
#include "platform/utf16_windows.h"

namespace scenario {

namespace {

// ERROR_DISK_QUOTA_EXCEEDED, which MinGW-w64's headers do not name.
constexpr DWORD quota_superata = 1295;

// The errno value of the same meaning, or 0.
int errno_di(DWORD codice) {
    // Several codes may share one errno value: ERROR_DISK_FULL and ERROR_HANDLE_DISK_FULL both
    // give ENOSPC. Zero can mean "no counterpart" because errno constants are positive.
    switch (codice) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
        case ERROR_INVALID_DRIVE:
        case ERROR_BAD_NETPATH:
            return ENOENT;
        case ERROR_ACCESS_DENIED:
        case ERROR_NETWORK_ACCESS_DENIED:
            return EACCES;
        case ERROR_PRIVILEGE_NOT_HELD:
            return EPERM;
        case ERROR_DIRECTORY:
            return ENOTDIR;
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL:
            return ENOSPC;
        case ERROR_WRITE_PROTECT:
            return EROFS;
        case ERROR_FILE_EXISTS:
        case ERROR_ALREADY_EXISTS:
            return EEXIST;
        case ERROR_FILENAME_EXCED_RANGE:
            return ENAMETOOLONG;
        case ERROR_CANT_RESOLVE_FILENAME:
            return ELOOP;
        case ERROR_CRC:
        case ERROR_READ_FAULT:
        case ERROR_WRITE_FAULT:
        case ERROR_GEN_FAILURE:
        case ERROR_IO_DEVICE:
            return EIO;
        case ERROR_TOO_MANY_OPEN_FILES:
            return EMFILE;
        case ERROR_BUSY:
            return EBUSY;
        case ERROR_NOT_SAME_DEVICE:
            return EXDEV;
        case ERROR_DIR_NOT_EMPTY:
            return ENOTEMPTY;
        case ERROR_FILE_TOO_LARGE:
            return EFBIG;
        case ERROR_INVALID_PARAMETER:
            return EINVAL;
    }
    return 0;
}

// The system's own text for `codice`, in UTF-8, without its line end.
std::string testo_di_sistema(DWORD codice) {
    wchar_t* testo = nullptr;
    // With ALLOCATE_BUFFER the system allocates the text and stores its address in `testo`, hence
    // the cast of a pointer to a pointer. IGNORE_INSERTS leaves placeholders such as %1 as they
    // are, since no arguments are passed to fill them.
    const DWORD n = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, codice, 0, reinterpret_cast<wchar_t*>(&testo), 0, nullptr);
    // `n` excludes the terminating null and is 0 on failure, which gives an empty string. The
    // conversion must come before LocalFree, because the view points into the system's buffer.
    std::string utf8 = n > 0 ? utf8_di(std::wstring_view(testo, n)) : std::string();
    if (testo) LocalFree(testo);
    // Trimming single bytes cannot split a character, since these ASCII values never occur inside
    // a multibyte UTF-8 sequence.
    while (!utf8.empty() && (utf8.back() == '\n' || utf8.back() == '\r' || utf8.back() == ' '))
        utf8.pop_back();
    return utf8;
}

}  // namespace

std::string motivo_di_errore_windows(unsigned long codice) {
    // The errno route comes first, so the switch below needs only codes for which errno_di returns
    // 0.
    if (const int e = errno_di(codice)) return motivo_di_errno(e);
    switch (codice) {
        case ERROR_SHARING_VIOLATION:
            return "file in uso da un altro programma";
        case ERROR_LOCK_VIOLATION:
            return "file bloccato da un altro programma";
        // Worded here because motivo.cpp has its quota phrase only where EDQUOT exists; the two
        // texts must stay equal.
        case quota_superata:
            return "quota del disco superata";
        case ERROR_INVALID_NAME:
            return "nome di file non valido";
        case ERROR_NOT_READY:
            return "dispositivo non pronto";
        case ERROR_NOT_SUPPORTED:
            return "operazione non supportata dal file system";
    }
    const std::string sistema = testo_di_sistema(codice);
    // Code 193 gives "errore di sistema 193 (" plus the system's text and ")", or just "errore di
    // sistema 193" when that text is empty.
    return "errore di sistema " + std::to_string(codice) +
           (sistema.empty() ? std::string() : " (" + sistema + ")");
}

}  // namespace scenario
