#include "verifica/testi.h"

#include <algorithm>
#include <cstring>

#include "platform/cp1252.h"

namespace scenario::verifica {

namespace {

// Keeps a single row of the edit-distance table: before round i, riga[j] is the cost of turning
// the first i - 1 letters of `a` into the first j of `b`. diagonale holds the value that the row
// has just overwritten.
size_t distanza(std::string_view a, std::string_view b) {
    std::vector<size_t> riga(b.size() + 1);
    for (size_t j = 0; j <= b.size(); ++j) riga[j] = j;
    for (size_t i = 1; i <= a.size(); ++i) {
        size_t diagonale = riga[0];
        riga[0] = i;
        for (size_t j = 1; j <= b.size(); ++j) {
            const size_t sopra = riga[j];
            riga[j] = std::min(
                {riga[j] + 1, riga[j - 1] + 1, diagonale + (a[i - 1] == b[j - 1] ? 0u : 1u)});
            diagonale = sopra;
        }
    }
    return riga[b.size()];
}

bool continuazione(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

// Length of a well-formed UTF-8 multi-byte sequence starting at `i`, 0 if none.
size_t sequenza_a(std::string_view t, size_t i) {
    const auto c = static_cast<unsigned char>(t[i]);
    size_t n = c >= 0xC2 && c <= 0xDF   ? 2
               : c >= 0xE0 && c <= 0xEF ? 3
               : c >= 0xF0 && c <= 0xF4 ? 4
                                        : 0;
    if (n == 0 || i + n > t.size()) return 0;
    for (size_t k = 1; k < n; ++k)
        if (!continuazione(static_cast<unsigned char>(t[i + k]))) return 0;
    return n;
}

}  // namespace

std::string piu_vicina(std::string_view parola, const std::vector<std::string>& nomi) {
    std::string migliore;
    // One more than the largest distance accepted: 8 letters give 8 / 3 + 1 = 3, so two changes
    // pass. Each match lowers it, so of equally near names the first wins.
    size_t minima = parola.size() / 3 + 1;
    for (const auto& n : nomi) {
        // The distance is at least the difference of the lengths: a word far longer or
        // shorter than a name is no misspelling of it, and is not compared letter by letter.
        const size_t differenza =
            parola.size() > n.size() ? parola.size() - n.size() : n.size() - parola.size();
        if (differenza >= minima) continue;
        const size_t d = distanza(parola, n);
        if (d < minima) {
            minima = d;
            migliore = n;
        }
    }
    return migliore;
}

std::string leggibile(std::string_view byte) {
    // Strictly UTF-8, or the quote would hand a report bytes no UTF-8 reader takes.
    return utf8_valido(byte) ? std::string(byte) : da_cp1252(byte);
}

SequenzaUtf8 prima_sequenza_utf8(std::string_view riga) {
    for (size_t i = 0; i < riga.size(); ++i) {
        // Below 0xC2 no sequence begins.
        if (static_cast<unsigned char>(riga[i]) < 0xC2) continue;
        if (const size_t n = sequenza_a(riga, i); n > 0) return {i, n};
    }
    return {};
}

std::string_view senza_spazi_finali(std::string_view t) {
    while (!t.empty() && (t.back() == ' ' || t.back() == '\t')) t.remove_suffix(1);
    return t;
}

bool ha_maiuscole(std::string_view t) {
    bool alcuna = false;
    for (const char ch : t) {
        const auto c = static_cast<unsigned char>(ch);
        // The unsigned subtraction wraps for bytes below 'A', so one comparison covers both ends
        // of A to Z.
        alcuna |= static_cast<unsigned>(c - 'A') < 26u || c >= 0x80;
    }
    return alcuna;
}

bool ha_byte_alti(std::string_view t) {
    // Eight bytes at a time: the descriptions are mostly plain ASCII.
    uint64_t alti = 0;
    size_t i = 0;
    for (; i + 8 <= t.size(); i += 8) {
        uint64_t w;
        std::memcpy(&w, t.data() + i, 8);
        alti |= w;
    }
    // The tail bytes land in the lowest byte of `alti`, which the mask also tests.
    for (; i < t.size(); ++i) alti |= static_cast<unsigned char>(t[i]);
    return (alti & 0x8080808080808080ull) != 0;
}

std::string metri(int64_t m) {
    return std::to_string(m) + " m";
}

}  // namespace scenario::verifica
