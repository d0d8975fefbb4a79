#pragma once
// The longest line the reader accepts, and from it the largest description file any
// accepted line and its train can have a use for: a larger file is refused unread.
#include <cstddef>
#include <cstdint>

namespace scenario {

inline constexpr int32_t lunghezza_massima_linea = 1000000;
inline constexpr int32_t margine_oltre_la_fine = 7000;  // metres of track after the line's end

namespace limite {

// The longest line with its track after the end: profile points 0..1007000, cells
// 0..20140 (one per 50 m).
inline constexpr int64_t punti = int64_t{lunghezza_massima_linea} + margine_oltre_la_fine + 1;
inline constexpr int64_t celle =
    (int64_t{lunghezza_massima_linea} + margine_oltre_la_fine) / 50 + 1;

// The records such a line and its train can use:
// - curves: each one starts at a point of the profile and bends it from there, so at
//   most one a point;
// - every other record with a position (gradient, mountain stretch, speed board, sign;
//   adhesion, speed limit, station, slowdown, code point, signal: ten kinds) starts at,
//   or takes, a cell, and a second one of its kind at the same cell only undoes the
//   first or is refused: at most one a cell and kind;
// - the records of the general blocks and the section headers: fewer than 32.
inline constexpr int64_t tipi_a_cella = 10;
inline constexpr int64_t record = punti + tipi_a_cella * celle + 32;

// The longest useful record line, a station's: 16 numbers of at most 11 characters
// ("-2147483648") with a comma each, a key of up to 62 characters and CR LF.
inline constexpr int64_t byte_riga = 16 * 12 + 62 + 2;
static_assert(byte_riga == 256);

// On top, the texts: sign texts and station names, at most one for each of the entries
// 0..80, each of at most 65535 bytes (the entry-table file counts them in 16 bits).
inline constexpr int64_t byte_testi = 81 * int64_t{65535};

inline constexpr int64_t byte_utili = record * byte_riga + byte_testi;
static_assert(byte_utili == 314669743);

inline constexpr int64_t mebibyte = int64_t{1} << 20;

}  // namespace limite

// The largest description file (line or train) taken: what the longest accepted line
// and its train can use, rounded up to a whole MiB, 301 MiB. Any larger file is a wrong
// file, padding, or repeats by the million; it is refused before it is read, so that a
// description never takes more memory than this, and its lines, fewer than 2^31 with
// it, are counted without overflow.
inline constexpr size_t byte_massimi_descrizione = static_cast<size_t>(
    (limite::byte_utili + limite::mebibyte - 1) / limite::mebibyte * limite::mebibyte);
static_assert(byte_massimi_descrizione == 315621376);
static_assert(byte_massimi_descrizione < size_t{INT32_MAX});

}  // namespace scenario
