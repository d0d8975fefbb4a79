#pragma once
// Where the text writers put what they write: a string, handed on to a stream a block
// at a time when there is one, so that the dump of a large file never holds its whole
// text.
#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>

namespace scenario::strumenti {

class UscitaTesto {
public:
    UscitaTesto() = default;
    explicit UscitaTesto(std::ostream& flusso) : flusso_(&flusso) {}
    UscitaTesto(const UscitaTesto&) = delete;
    UscitaTesto& operator=(const UscitaTesto&) = delete;
    ~UscitaTesto() { svuota(); }

    UscitaTesto& operator+=(std::string_view s) {
        testo_.append(s);
        if (flusso_ && testo_.size() >= blocco) svuota();
        return *this;
    }
    UscitaTesto& operator+=(char c) { return *this += std::string_view(&c, 1); }
    void append(size_t n, char c) { *this += std::string(n, c); }

    // What is not yet handed on; everything, without a stream.
    std::string& testo() { return testo_; }
    void svuota() {
        if (!flusso_) return;
        flusso_->write(testo_.data(), static_cast<std::streamsize>(testo_.size()));
        testo_.clear();
    }

private:
    static constexpr size_t blocco = 1 << 16;
    std::ostream* flusso_ = nullptr;
    std::string testo_;
};

}  // namespace scenario::strumenti
