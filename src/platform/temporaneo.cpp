/*
 * Makes and recognises the names of temporary files. Both directions start from
 * prefisso_temporaneo, so a name is read back by the same prefix it was built with. The reader
 * takes the name apart from the left and gives 0 as soon as one part does not fit, so 0 can't
 * stand for a real process id.
 */
#include "platform/temporaneo.h"

#include <random>
#include <string>

namespace scenario {

namespace {

using Nome = std::filesystem::path::string_type;

bool cifra(Nome::value_type c) {
    return c >= '0' && c <= '9';
}

bool esadecimale(Nome::value_type c) {
    return cifra(c) || (c >= 'a' && c <= 'f');
}

}  // namespace

// Built by appending in place: g++ 12 at -O3 sees a false overlap in a chain of
// operator+ on a short literal (-Wrestrict).
Nome prefisso_temporaneo(const std::filesystem::path& destinazione) {
    std::filesystem::path prefisso(".");
    prefisso += destinazione.filename().native();
    prefisso += ".tmp";
    return prefisso.native();
}

std::filesystem::path nome_temporaneo(const std::filesystem::path& destinazione, uint64_t pid) {
    std::random_device rd;
    const uint64_t casuale = (uint64_t{rd()} << 32) | rd();
    static constexpr char esadecimali[] = "0123456789abcdef";
    std::string coda = std::to_string(pid);
    coda.push_back('-');
    // Highest digit first, leading zeros kept: the length is fixed, as pid_del_temporaneo
    // requires.
    for (size_t i = cifre_casuali; i-- > 0;)
        coda.push_back(esadecimali[(casuale >> (4 * i)) & 0xF]);
    std::filesystem::path nome(prefisso_temporaneo(destinazione));
    nome += coda;
    return destinazione.parent_path() / nome;
}

uint64_t pid_del_temporaneo(const Nome& nome, const std::filesystem::path& destinazione,
                            size_t cifre_massime) {
    const Nome prefisso = prefisso_temporaneo(destinazione);
    if (nome.compare(0, prefisso.size(), prefisso) != 0) return 0;
    // The id, "-" and the random digits, nothing else.
    const size_t trattino = nome.find('-', prefisso.size());
    // The first "-" is looked for after the prefix, since the final name may hold some of its own.
    if (trattino == Nome::npos || nome.size() != trattino + 1 + cifre_casuali) return 0;
    for (size_t i = trattino + 1; i < nome.size(); ++i)
        if (!esadecimale(nome[i])) return 0;
    const size_t cifre = trattino - prefisso.size();
    // With `cifre_massime` at 19 or less the sum below can't overflow 64 bits.
    if (cifre == 0 || cifre > cifre_massime || nome[prefisso.size()] == '0') return 0;
    uint64_t valore = 0;
    for (size_t i = prefisso.size(); i < trattino; ++i) {
        if (!cifra(nome[i])) return 0;
        // For "417" the value goes 4, 41, 417.
        valore = valore * 10 + static_cast<uint64_t>(nome[i] - '0');
    }
    return valore;
}

}  // namespace scenario
