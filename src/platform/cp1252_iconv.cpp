/*
 * Runs both directions through one iconv loop that collects output in chunks. Towards Windows-1252
 * a bad character throws; towards UTF-8 it is replaced and the loop goes on.
 */
#include <iconv.h>

#include <cerrno>
#include <vector>

#include "platform/cp1252.h"

namespace scenario {

namespace {

// One conversion through glibc iconv; the descriptor lives for the call only.
std::string converti(const char* verso, const char* da, std::string_view testo, bool sostituisci) {
    iconv_t cd = iconv_open(verso, da);
    if (cd == reinterpret_cast<iconv_t>(-1))
        throw ErroreCodifica(std::string("iconv: ") + da + " -> " + verso);
    std::string uscita;
    std::vector<char> buf(testo.size() * 4 + 16);
    char* in = const_cast<char*>(testo.data());
    size_t resto_in = testo.size();
    while (resto_in > 0) {
        char* out = buf.data();
        size_t resto_out = buf.size();
        size_t r = iconv(cd, &in, &resto_in, &out, &resto_out);
        // Output is kept before the result is checked, since a failing call may already have
        // converted some characters.
        uscita.append(buf.data(), static_cast<size_t>(out - buf.data()));
        if (r == static_cast<size_t>(-1)) {
            // iconv has advanced in and resto_in past what it converted, so the next round resumes
            // there with an emptied buffer.
            if (errno == E2BIG) continue;
            if (sostituisci && (errno == EILSEQ || errno == EINVAL)) {
                // U+FFFD as UTF-8 bytes, so sostituisci suits only a UTF-8 target.
                uscita += "\xEF\xBF\xBD";
                ++in;
                --resto_in;
                continue;
            }
            iconv_close(cd);
            // Input stops at the failing character: "abcπ" leaves 2 of 5 bytes, giving 3.
            size_t dove = testo.size() - resto_in;
            throw ErroreCodifica("carattere non rappresentabile in Windows-1252 al byte " +
                                 std::to_string(dove) + " di \"" + std::string(testo) + "\"");
        }
    }
    iconv_close(cd);
    return uscita;
}

}  // namespace

std::string a_cp1252(std::string_view utf8) {
    return converti("WINDOWS-1252", "UTF-8", utf8, false);
}

std::string da_cp1252(std::string_view cp1252) {
    return converti("UTF-8", "WINDOWS-1252", cp1252, true);
}

}  // namespace scenario
