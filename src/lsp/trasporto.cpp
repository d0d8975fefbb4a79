/*
 * Cuts a byte stream into messages framed by a Content-Length header, and frames outgoing bodies
 * the same way. prossimo takes header lines through riga up to the empty one, then reads the body
 * in chunks of up to 64 KiB. A wrong header comes back as a result carrying its reason. The count
 * of refused body bytes outlives the call, and the next call must drop them before it looks for a
 * header.
 */
#include "lsp/trasporto.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "model/limite_descrizione.h"

namespace scenario::lsp {

const size_t byte_massimi_corpo = 2 * byte_massimi_descrizione;

namespace {

std::string minuscolo(std::string_view t) {
    std::string m(t);
    // tolower is undefined for negative values other than EOF, so bytes above 0x7F must pass as
    // unsigned char.
    std::transform(m.begin(), m.end(), m.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return m;
}

std::string_view senza_spazi(std::string_view t) {
    while (!t.empty() && (t.front() == ' ' || t.front() == '\t')) t.remove_prefix(1);
    while (!t.empty() && (t.back() == ' ' || t.back() == '\t')) t.remove_suffix(1);
    return t;
}

}  // namespace

// One header line without its CR LF (a lone LF is taken too); the bytes past
// byte_massimi_riga_intestazione are read and dropped.
bool LettoreMessaggi::riga(std::string& r, bool& troppo_lunga) {
    r.clear();
    troppo_lunga = false;
    for (;;) {
        const int c = in_.sbumpc();
        // A last line with no LF is not delivered, even if some bytes were read.
        if (c == std::char_traits<char>::eof()) return false;
        if (c == '\n') break;
        if (r.size() < byte_massimi_riga_intestazione)
            r.push_back(static_cast<char>(c));
        else
            troppo_lunga = true;
    }
    // The CR counts towards the limit: 4095 characters and CR LF fit, 4096 and CR LF are too long.
    if (!r.empty() && r.back() == '\r') r.pop_back();
    return true;
}

Letto LettoreMessaggi::prossimo() {
    char scarto[65536];
    while (da_saltare_ > 0) {
        const auto n =
            in_.sgetn(scarto, static_cast<std::streamsize>(std::min(da_saltare_, sizeof scarto)));
        // A default Letto has type fine, so an empty return reports the end of the stream.
        if (n <= 0) return {};
        da_saltare_ -= static_cast<size_t>(n);
    }
    std::string r;
    bool lunga = false;
    std::string errore;
    bool con_lunghezza = false;
    size_t lunghezza = 0;
    // Blank lines between messages are no header.
    do {
        if (!riga(r, lunga)) return {};
    } while (r.empty() && !lunga);
    // After an error the loop still reads up to the empty line, so the rest of this header is not
    // taken for the next one.
    for (;;) {
        if (lunga)
            errore = "riga d'intestazione oltre " + std::to_string(byte_massimi_riga_intestazione) +
                     " byte";
        const size_t due_punti = r.find(':');
        if (errore.empty() && due_punti == std::string::npos)
            errore = "riga d'intestazione senza \":\"";
        if (errore.empty() &&
            minuscolo(senza_spazi(std::string_view(r).substr(0, due_punti))) == "content-length") {
            const std::string_view v = senza_spazi(std::string_view(r).substr(due_punti + 1));
            size_t n = 0;
            const auto [fine, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
            // The whole value must be digits: "12x" stops at the x, "-5" does not parse, and a
            // number too big for size_t sets ec. With the header repeated, the last valid value
            // wins.
            if (ec != std::errc() || fine != v.data() + v.size() || v.empty())
                errore = "Content-Length non e' un numero di byte";
            else
                con_lunghezza = true, lunghezza = n;
        }
        if (!riga(r, lunga)) return {};
        if (r.empty() && !lunga) break;
    }
    if (errore.empty() && !con_lunghezza) errore = "intestazione senza Content-Length";
    if (errore.empty() && lunghezza > byte_massimi_corpo) {
        errore = "corpo di " + std::to_string(lunghezza) + " byte, oltre il massimo di " +
                 std::to_string(byte_massimi_corpo);
        // Its bytes are dropped as they come, after the error is answered, so that the
        // next message is read from its own header.
        da_saltare_ = lunghezza;
    }
    if (!errore.empty()) return {Letto::Tipo::intestazione_errata, {}, errore};
    // Grown as the bytes come: a length announced takes no memory before its bytes.
    Letto m{Letto::Tipo::messaggio, {}, {}};
    m.corpo.reserve(std::min(lunghezza, sizeof scarto));
    while (m.corpo.size() < lunghezza) {
        const auto n = in_.sgetn(scarto, static_cast<std::streamsize>(
                                             std::min(lunghezza - m.corpo.size(), sizeof scarto)));
        if (n <= 0) return {};
        m.corpo.append(scarto, static_cast<size_t>(n));
    }
    return m;
}

std::string incornicia(std::string_view corpo) {
    // The length counts bytes, not characters, so accented UTF-8 text counts more than its
    // letters.
    std::string m = "Content-Length: " + std::to_string(corpo.size()) + "\r\n\r\n";
    m += corpo;
    return m;
}

}  // namespace scenario::lsp
