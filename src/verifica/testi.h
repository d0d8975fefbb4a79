#pragma once
// Small text helpers of the checker's messages.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace scenario::verifica {

// The name of `nomi` nearest to `parola` by edit distance, if it is near enough to be
// a misspelling of it (at most a third of its letters changed); otherwise empty.
std::string piu_vicina(std::string_view parola, const std::vector<std::string>& nomi);

// A description's bytes shown to the author: UTF-8 as it is, Windows-1252 converted.
std::string leggibile(std::string_view byte);

// The first UTF-8 multi-byte sequence of `riga`, as an offset and a length; npos if none.
struct SequenzaUtf8 {
    size_t inizio = std::string_view::npos;
    size_t lunghezza = 0;
};
SequenzaUtf8 prima_sequenza_utf8(std::string_view riga);

std::string metri(int64_t m);  // "3500 m"

// `t` without its trailing blanks and tabs.
std::string_view senza_spazi_finali(std::string_view t);

// False when lowering `t` to the code page's small letters leaves it as it is: no
// capital letter and no byte above 0x7F. True says only that it may change.
bool ha_maiuscole(std::string_view t);

// False when `t` holds no byte above 0x7F, so no UTF-8 sequence either.
bool ha_byte_alti(std::string_view t);

}  // namespace scenario::verifica
