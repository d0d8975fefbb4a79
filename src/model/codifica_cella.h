#pragma once
// How the fields of a track cell encode what a record says, each encoding with its
// decoding beside it. The readers and the placement procedures encode through these,
// the tools decode through them: the two directions cannot drift apart.
//
// Products and sums of record values wrap in 32 bits (going through uint32_t keeps the
// wrap defined) and a 16-bit or 8-bit field keeps the low bits, unless the encoding
// says it rounds with a range check.
#include <cstdint>
#include <optional>

#include "model/arrotonda.h"
#include "model/cella.h"
#include "model/guasto.h"

namespace scenario {

namespace codifica {
inline uint32_t u32(int32_t x) {
    return static_cast<uint32_t>(x);
}
inline int16_t basso16(uint32_t v) {
    return static_cast<int16_t>(static_cast<uint16_t>(v));
}
inline uint8_t basso8(uint32_t v) {
    return static_cast<uint8_t>(v);
}
}  // namespace codifica

// ---- positions ----

// Cell of a point feature at position p: round(p / 50 + 1).
inline int32_t cella_di(int32_t p) {
    return arrotonda(p / 50.0 + 1);
}
// The position cell n stands for: 50 x (n - 1) m. In 64 bits: the cell of a position
// near the 32-bit limit stands for a metre beyond it.
inline int64_t metro_della_cella(int32_t n) {
    return int64_t{50} * (int64_t{n} - 1);
}

// Quotient and remainder rounded towards minus infinity, so that q x d + r = n with
// 0 <= r < d also for negative fields.
struct Divisione {
    int32_t q;
    int32_t r;
};
inline Divisione dividi(int32_t n, int32_t d) {
    int32_t q = n / d;
    int32_t r = n % d;
    if (r < 0) {
        r += d;
        --q;
    }
    return {q, r};
}

// ---- signal: par1..par3 = s x 10 + d, par4 = rapp x 10 + sx x 3 + dx ----

inline int16_t codifica_aspetto(int32_t s, int32_t d) {
    using namespace codifica;
    return basso16(u32(s) * 10u + u32(d));
}
inline int16_t codifica_lati(int32_t rapp, int32_t sx, int32_t dx) {
    using namespace codifica;
    return basso16(u32(rapp) * 10u + u32(sx) * 3u + u32(dx));
}

struct AspettoSegnale {
    int32_t s1, d1, s2, d2, s3, d3, rapp, sx, dx;
};
inline AspettoSegnale decodifica_segnale(const Cella& c) {
    const auto p1 = dividi(c.par1, 10), p2 = dividi(c.par2, 10), p3 = dividi(c.par3, 10);
    const auto p4 = dividi(c.par4, 10);
    const auto lati = dividi(p4.r, 3);
    return {p1.q, p1.r, p2.q, p2.r, p3.q, p3.r, p4.q, lati.q, lati.r};
}

// ---- approach markers in par6: signal sx x 30 + dx x 10 + b, station 80 + b, b = 1..4 ----

inline uint8_t codifica_marcatore_segnale(int32_t sx, int32_t dx, int32_t b) {
    using namespace codifica;
    return basso8(u32(sx) * 30u + u32(dx) * 10u + u32(b));
}
inline uint8_t codifica_marcatore_stazione(int32_t b) {
    return static_cast<uint8_t>(80 + b);
}

// 81..84 read as station markers (a signal with sx = 2 and dx = 2 would write the same).
struct Marcatore {
    enum class Di { segnale, stazione, ignoto } di = Di::ignoto;
    int32_t sx = 0, dx = 0, b = 0;
};
inline std::optional<Marcatore> decodifica_marcatore(uint8_t par6) {
    if (par6 == 0) return std::nullopt;
    Marcatore m;
    if (par6 >= 81 && par6 <= 84) {
        m.di = Marcatore::Di::stazione;
        m.b = par6 - 80;
        return m;
    }
    const int b = par6 % 10;
    if (b < 1 || b > 4 || par6 > 84) return std::nullopt;
    m.di = Marcatore::Di::segnale;
    m.b = b;
    m.sx = par6 / 30;
    m.dx = (par6 / 10) % 3;
    return m;
}

// ---- maximum-speed indicator: par1..par3 = round(vd / 5 + vs x 20), par4 = strisce ----

// The product wraps in 32 bits; the result is rounded and checked to 16 bits.
inline int16_t codifica_velocita_indicatore(int32_t vd, int32_t vs) {
    using namespace codifica;
    const int32_t prodotto = static_cast<int32_t>(u32(vs) * 20u);
    return arrotonda16(vd / 5.0 + prodotto);
}
inline int16_t codifica_strisce(int32_t strisces, int32_t strisced) {
    using namespace codifica;
    return basso16(u32(strisces) * 10u + u32(strisced));
}

// s is par div 20, d is (par mod 20) x 5: the multiple of 5 that encodes to the same value.
struct VelocitaIndicatore {
    int32_t s;
    int32_t d;
};
inline VelocitaIndicatore decodifica_velocita(int16_t par) {
    const auto v = dividi(par, 20);
    return {v.q, v.r * 5};
}
struct Strisce {
    int32_t s;
    int32_t d;
};
inline Strisce decodifica_strisce(int16_t par4) {
    const auto v = dividi(par4, 10);
    return {v.q, v.r};
}

// ---- stretch bytes ----

// Speed limit in km/h as fifths: round(v / 5), which must fit 0..255.
inline bool velocita_nel_byte(int32_t v) {
    const int32_t q = arrotonda(v / 5.0);
    return q >= 0 && q <= 255;
}
inline uint8_t quinto_della_velocita(int32_t v) {
    if (!velocita_nel_byte(v)) throw GuastoLettura("limite di velocita fuori dal byte");
    return static_cast<uint8_t>(arrotonda(v / 5.0));
}
inline int32_t km_h(uint8_t vel_limite) {
    return vel_limite * 5;
}

// Gradient in per mille + 100, low 8 bits.
inline uint8_t byte_pendenza(int32_t g) {
    return codifica::basso8(codifica::u32(g) + 100u);
}
inline int32_t per_mille(uint8_t pendenza) {
    return pendenza - 100;
}

}  // namespace scenario
