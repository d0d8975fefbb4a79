#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string_view>

#include "platform/motivo.h"
#include "platform/standard.h"
#include "platform/utf16_windows.h"

namespace scenario {

namespace {

// The bytes of a UTF-8 character cut by the end of one write, kept for the next: a
// console is given whole characters only.
struct Coda {
    std::string byte;
};

Coda& coda(Standard s) {
    static Coda uscita, errore;
    return s == Standard::uscita ? uscita : errore;
}

HANDLE maniglia(Standard s) {
    return GetStdHandle(s == Standard::uscita ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE);
}

bool console(HANDLE h) {
    DWORD modo = 0;
    return GetConsoleMode(h, &modo) != 0;
}

std::optional<std::string> scrivi_byte(HANDLE h, const char* p, size_t n) {
    while (n > 0) {
        const DWORD pezzo = n > 1u << 30 ? 1u << 30 : static_cast<DWORD>(n);
        DWORD scritti = 0;
        if (!WriteFile(h, p, pezzo, &scritti, nullptr))
            return motivo_di_errore_windows(GetLastError());
        p += scritti;
        n -= scritti;
    }
    return std::nullopt;
}

// Where the text stops being whole UTF-8 characters: a cut character at its end waits.
size_t fine_intera(std::string_view t) {
    size_t i = t.size();
    size_t indietro = 0;
    while (i > 0 && indietro < 3 && (static_cast<unsigned char>(t[i - 1]) & 0xC0) == 0x80)
        --i, ++indietro;
    if (i == 0) return t.size();
    const auto c = static_cast<unsigned char>(t[i - 1]);
    const size_t lunghezza = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
    return lunghezza > indietro + 1 ? i - 1 : t.size();
}

// UTF-8 text on a console as UTF-16; bytes that are not UTF-8 become U+FFFD: the
// console shows that something was there.
std::optional<std::string> scrivi_largo(HANDLE h, std::string_view testo) {
    const std::wstring largo = utf16(testo);
    for (size_t i = 0; i < largo.size();) {
        DWORD scritti = 0;
        const DWORD pezzo = static_cast<DWORD>(std::min<size_t>(largo.size() - i, 1u << 14));
        if (!WriteConsoleW(h, largo.data() + i, pezzo, &scritti, nullptr))
            return motivo_di_errore_windows(GetLastError());
        if (scritti == 0) break;
        i += scritti;
    }
    return std::nullopt;
}

std::optional<std::string> scrivi_console(HANDLE h, Coda& c, const char* p, size_t n) {
    c.byte.append(p, n);
    const size_t intera = fine_intera(c.byte);
    auto motivo = scrivi_largo(h, std::string_view(c.byte.data(), intera));
    c.byte.erase(0, intera);
    return motivo;
}

}  // namespace

std::optional<std::string> scrivi_standard(Standard s, const char* p, size_t n) {
    const HANDLE h = maniglia(s);
    // A process started with no standard handle: as a closed descriptor on POSIX.
    if (h == nullptr || h == INVALID_HANDLE_VALUE) return "nessun flusso standard aperto";
    if (console(h)) return scrivi_console(h, coda(s), p, n);
    return scrivi_byte(h, p, n);
}

std::optional<std::string> chiudi_uscita_standard() {
    // A character cut by the last write stays cut: its bytes go out as they are (U+FFFD
    // on a console), never lost. Nothing else to see at the close of a Windows handle
    // that a write did not report.
    Coda& c = coda(Standard::uscita);
    if (c.byte.empty()) return std::nullopt;
    // Only a console's writes keep a tail.
    const std::string resto = std::move(c.byte);
    c.byte.clear();
    return scrivi_largo(maniglia(Standard::uscita), resto);
}

bool errore_standard_convertito() {
    return true;
}

void ingresso_binario() {
    _setmode(_fileno(stdin), _O_BINARY);
}

void scritture_senza_segnale() {}

}  // namespace scenario
