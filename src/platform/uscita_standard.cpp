/*
 * Puts a stream buffer behind std::cout that sends text to descriptor 1 with write and keeps the
 * first errno. Text gathers in the buffer and leaves when a piece does not fit, on a flush or at
 * the close; after a failed write nothing more is sent. con_uscita_controllata wraps a program's
 * body in it and turns a kept error into an exit status.
 */
#include "platform/uscita_standard.h"

#include <unistd.h>

#include <cerrno>
#include <iostream>

#include "platform/motivo.h"

namespace scenario {

namespace {

constexpr size_t dimensione_buffer = 1 << 16;

}  // namespace

UscitaStandard::UscitaStandard() : buffer_(dimensione_buffer) {
    setp(buffer_.data(), buffer_.data() + buffer_.size());
    // Text already held by std::cout must leave through the old buffer first, or it would come out
    // after text written here.
    std::cout.flush();
    prima_ = std::cout.rdbuf(this);
}

UscitaStandard::~UscitaStandard() {
    if (!chiusa_) svuota();
    std::cout.rdbuf(prima_);
}

bool UscitaStandard::scrivi(const char* p, size_t n) {
    if (errore_ != 0 || chiusa_) return false;
    while (n > 0) {
        // write may take only part of the piece, so the loop goes on from where it stopped.
        const ssize_t scritti = ::write(STDOUT_FILENO, p, n);
        if (scritti < 0) {
            if (errno == EINTR) continue;
            errore_ = errno;
            return false;
        }
        p += scritti;
        n -= static_cast<size_t>(scritti);
    }
    return true;
}

bool UscitaStandard::svuota() {
    const size_t n = static_cast<size_t>(pptr() - pbase());
    // Empties the put area even if the write fails; the bytes stay in buffer_ for scrivi, with the
    // count taken above.
    setp(buffer_.data(), buffer_.data() + buffer_.size());
    return n == 0 || scrivi(buffer_.data(), n);
}

UscitaStandard::int_type UscitaStandard::overflow(int_type c) {
    if (!svuota()) return traits_type::eof();
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    *pptr() = traits_type::to_char_type(c);
    pbump(1);
    return c;
}

std::streamsize UscitaStandard::xsputn(const char* s, std::streamsize n) {
    const size_t byte = static_cast<size_t>(n);
    // With 10 bytes free, a piece of 10 is copied and one of 11 is not.
    if (byte <= static_cast<size_t>(epptr() - pptr())) {
        traits_type::copy(pptr(), s, byte);
        pbump(static_cast<int>(n));
        return n;
    }
    // A large piece goes straight out after what is buffered.
    if (!svuota() || !scrivi(s, byte)) return 0;
    return n;
}

int UscitaStandard::sync() {
    return svuota() ? 0 : -1;
}

std::optional<std::string> UscitaStandard::chiudi() {
    // The result can be ignored: a failed write has left its reason in errore_.
    svuota();
    if (!chiusa_) {
        chiusa_ = true;
        // Closed here so that an error the file system reports only at the close (a
        // network file system, a quota) is seen too; nothing writes there after it.
        if (::close(STDOUT_FILENO) != 0 && errno != EINTR && errore_ == 0) errore_ = errno;
    }
    if (errore_ == 0) return std::nullopt;
    return motivo_di_errno(errore_);
}

int con_uscita_controllata(const std::string& programma, const std::function<int()>& corpo) {
    UscitaStandard uscita;
    const int stato = corpo();
    std::cout.flush();
    if (const auto motivo = uscita.chiudi()) {
        std::cerr << programma << ": uscita standard: " << *motivo
                  << ": l'output non e' stato scritto tutto" << std::endl;
        return uscita_scrittura_fallita;
    }
    return stato;
}

}  // namespace scenario
