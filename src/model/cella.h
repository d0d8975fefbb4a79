#pragma once
// One 50-metre cell of the track model. Cell n stands for the point 50 x (n - 1) m.
#include <cstdint>

namespace scenario {

inline constexpr uint8_t tipo_libero = 0;
inline constexpr uint8_t tipo_segnale = 1;
inline constexpr uint8_t tipo_fine_rallentamento = 2;
inline constexpr uint8_t tipo_inizio_rallentamento = 3;
inline constexpr uint8_t tipo_avviso_rallentamento = 4;
inline constexpr uint8_t tipo_preavviso_rallentamento = 5;
inline constexpr uint8_t tipo_indicatore_vmax = 6;
inline constexpr uint8_t tipo_fine_stazione = 10;
inline constexpr uint8_t tipo_marcatore_montagna = 11;
inline constexpr uint8_t tipo_codice = 12;
inline constexpr uint8_t tipo_codice_nullo = 13;
inline constexpr uint8_t tipo_cartello = 14;

struct Cella {
    uint8_t tipo = 0;
    int16_t par1 = 0;
    int16_t par2 = 0;
    int16_t par3 = 0;
    int16_t par4 = 0;
    uint8_t par5 = 0;
    uint8_t par6 = 0;  // approach marker, independent of the kind
    uint8_t montagna = 0;
    uint8_t vel_limite = 0;  // speed / 5
    uint8_t pendenza = 0;    // gradient + 100, low 8 bits
    uint8_t aderenza = 0;

    bool operator==(const Cella&) const = default;
};

// A mountain marker counts as free: any point feature may replace it.
inline bool cella_libera(const Cella& c) {
    return c.tipo == tipo_libero || c.tipo == tipo_marcatore_montagna;
}

}  // namespace scenario
