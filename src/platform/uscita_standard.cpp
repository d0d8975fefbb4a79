/*
 * Puts a checked buffer under std::cout, or std::cerr, for as long as an UscitaStandard lives.
 * Text collects in buffer_ and leaves through svuota and scrivi, which keeps the first failure in
 * motivo_ and refuses every write after it. chiudi hands that reason to con_uscita_controllata,
 * which turns it into the exit status.
 */
#include "platform/uscita_standard.h"

#include <iostream>
#include <memory>

namespace scenario {

namespace {

constexpr size_t dimensione_buffer = 1 << 16;

std::ostream& flusso_di(Standard s) {
    return s == Standard::uscita ? std::cout : std::cerr;
}

}  // namespace

UscitaStandard::UscitaStandard(Standard flusso) : flusso_(flusso), buffer_(dimensione_buffer) {
    setp(buffer_.data(), buffer_.data() + buffer_.size());
    // What the stream already holds goes out through its old buffer first, so the order of the
    // text is kept.
    flusso_di(flusso_).flush();
    prima_ = flusso_di(flusso_).rdbuf(this);
}

UscitaStandard::~UscitaStandard() {
    // Reached without chiudi, for example when corpo throws: the text still goes out, but a
    // failure here is not reported.
    if (!chiusa_) svuota();
    flusso_di(flusso_).rdbuf(prima_);
}

bool UscitaStandard::scrivi(const char* p, size_t n) {
    if (motivo_ || chiusa_) return false;
    motivo_ = scrivi_standard(flusso_, p, n);
    return !motivo_;
}

bool UscitaStandard::svuota() {
    const size_t n = static_cast<size_t>(pptr() - pbase());
    // The buffer is emptied even when the write then fails: those bytes are not tried again.
    setp(buffer_.data(), buffer_.data() + buffer_.size());
    return n == 0 || scrivi(buffer_.data(), n);
}

UscitaStandard::int_type UscitaStandard::overflow(int_type c) {
    if (!svuota()) return traits_type::eof();
    // Called with eof there is no character to store, only the flush.
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    *pptr() = traits_type::to_char_type(c);
    pbump(1);
    return c;
}

std::streamsize UscitaStandard::xsputn(const char* s, std::streamsize n) {
    const size_t byte = static_cast<size_t>(n);
    // With 100 bytes of room, a piece of 100 is copied and one of 101 goes straight out.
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
    svuota();
    if (!chiusa_) {
        chiusa_ = true;
        // Nothing writes there after it.
        if (flusso_ == Standard::uscita) {
            auto alla_chiusura = chiudi_uscita_standard();
            // An earlier write's reason wins over the one of the close.
            if (!motivo_) motivo_ = std::move(alla_chiusura);
        }
    }
    return motivo_;
}

int con_uscita_controllata(const std::string& programma, const std::function<int()>& corpo) {
    // Standard error unit-buffered as std::cerr is: each message goes out whole at once.
    std::unique_ptr<UscitaStandard> errore;
    if (errore_standard_convertito()) errore = std::make_unique<UscitaStandard>(Standard::errore);
    // Declared after errore, so destroyed before it.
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
