#pragma once
// Standard output checked to its last byte: std::cout writes through a buffer of its own
// straight to descriptor 1, the first failure of a write is kept with its reason, and
// at the end the buffer is flushed and the descriptor closed, that too checked. A full
// disk, /dev/full or a closed pipe under a program's output is then a failure it
// reports, never output lost with exit status 0.
#include <functional>
#include <optional>
#include <streambuf>
#include <string>
#include <vector>

#include "platform/standard.h"
#include "platform/stati_uscita.h"

namespace scenario {

class UscitaStandard : public std::streambuf {
public:
    // std::cout writes through it from here on (std::cerr, given Standard::errore).
    explicit UscitaStandard(Standard flusso = Standard::uscita);
    UscitaStandard(const UscitaStandard&) = delete;
    UscitaStandard& operator=(const UscitaStandard&) = delete;
    // Gives the stream its own buffer back.
    ~UscitaStandard() override;

    // Flushes what is left and closes standard output: the reason of the first failure,
    // none when every byte reached it.
    std::optional<std::string> chiudi();

protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* s, std::streamsize n) override;
    int sync() override;

private:
    bool scrivi(const char* p, size_t n);
    bool svuota();

    Standard flusso_;
    std::vector<char> buffer_;
    std::streambuf* prima_ = nullptr;
    std::optional<std::string> motivo_;
    bool chiusa_ = false;
};

// Runs `corpo` with standard output so checked. When its output did not all reach
// standard output, says so on standard error ("<programma>: uscita standard: <reason>")
// and returns uscita_scrittura_fallita in place of corpo's status.
int con_uscita_controllata(const std::string& programma, const std::function<int()>& corpo);

}  // namespace scenario
