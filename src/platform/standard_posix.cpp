/*
 * Passes standard output and error straight to the POSIX calls, turning a failed call's errno into
 * the reason the callers get.
 */
#include <unistd.h>

#include <cerrno>
#include <csignal>

#include "platform/motivo.h"
#include "platform/standard.h"

namespace scenario {

std::optional<std::string> scrivi_standard(Standard s, const char* p, size_t n) {
    const int fd = s == Standard::uscita ? STDOUT_FILENO : STDERR_FILENO;
    while (n > 0) {
        const ssize_t scritti = ::write(fd, p, n);
        if (scritti < 0) {
            if (errno == EINTR) continue;
            return motivo_di_errno(errno);
        }
        // A write may take only part of the bytes; the loop goes on from the first one not taken.
        p += scritti;
        n -= static_cast<size_t>(scritti);
    }
    return std::nullopt;
}

std::optional<std::string> chiudi_uscita_standard() {
    // A close interrupted by a signal counts as done and is not repeated.
    if (::close(STDOUT_FILENO) != 0 && errno != EINTR) return motivo_di_errno(errno);
    return std::nullopt;
}

bool errore_standard_convertito() {
    return false;
}

void ingresso_binario() {}

void scritture_senza_segnale() {
    std::signal(SIGPIPE, SIG_IGN);
}

}  // namespace scenario
