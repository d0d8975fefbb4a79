#pragma once
// The protocol's messages on a byte stream: a header of "Name: value" lines closed by an
// empty line, then a body of exactly Content-Length bytes. A header that cannot be read
// is told as such and the stream is read on from the next header, so that one broken
// message costs one error answer, never the session.
#include <cstddef>
#include <streambuf>
#include <string>
#include <string_view>

namespace scenario::lsp {

// A header line longer than this is no header a client writes: the rest of it is skipped.
inline constexpr size_t byte_massimi_riga_intestazione = 4096;
// A body past this is refused unread: twice the largest description, which any escaping
// of the largest text the compile reads fits.
extern const size_t byte_massimi_corpo;

struct Letto {
    enum class Tipo { messaggio, intestazione_errata, fine };
    Tipo tipo = Tipo::fine;
    std::string corpo;   // the body, for a message
    std::string errore;  // why the header is wrong, in Italian
};

class LettoreMessaggi {
public:
    explicit LettoreMessaggi(std::streambuf& in) : in_(in) {}
    // The next message, a header that cannot be read, or the end of the stream (also in
    // the middle of a message: a body cut short is no message).
    Letto prossimo();

private:
    bool riga(std::string& r, bool& troppo_lunga);  // false at the end of the stream
    std::streambuf& in_;
    size_t da_saltare_ = 0;  // the bytes of a body refused unread
};

// "Content-Length: N\r\n\r\n" and the body.
std::string incornicia(std::string_view corpo);

}  // namespace scenario::lsp
