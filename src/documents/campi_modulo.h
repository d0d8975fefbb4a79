#pragma once
// Filling the boxes and columns of the printed forms with an author's values: every
// value is cut at its box's end, so that no "|" of the form ever moves.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace scenario::moduli {

// `testo` cut to `larghezza` and padded with blanks to it.
std::string a_sinistra(std::string_view testo, std::size_t larghezza);
// `testo` cut to `larghezza` and right-aligned in it.
std::string a_destra(std::string_view testo, std::size_t larghezza);
// `testo` cut to `larghezza` and centred in it, an odd blank going to the right.
std::string al_centro(std::string_view testo, std::size_t larghezza);

// Windows-1252 text in capitals: a to z and the accented small letters of the code page.
std::string maiuscolo_cp1252(std::string_view cp1252);

// The speed limit the simulator holds for a record of `v` km/h: it keeps fifths of
// km/h, rounded half to even; a value it could not hold is shown as written.
int32_t velocita_tenuta(int32_t v);

// "16.07", or "16.07.30" with seconds; hours past 23 as they are. Empty for 0 or less.
std::string testo_ora(int32_t secondi_del_giorno);

}  // namespace scenario::moduli
