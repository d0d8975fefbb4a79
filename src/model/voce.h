#pragma once
// One entry of the 87-entry table: a station, a sign text or a header slot.
#include <array>
#include <cstdint>
#include <string>

namespace scenario {

inline constexpr int numero_voci = 87;
inline constexpr int voce_progressiva_tre = 81;  // header slots, see the layout of the .sim file
inline constexpr int voce_progressiva_due = 82;
inline constexpr int voce_progressiva_uno = 83;
inline constexpr int voce_treno_percorso = 84;  // massa_frenata, lunghezza_percorso, numero_vetture
inline constexpr int voce_linea = 85;           // sfondi, line name, reserved marker, scenario code
inline constexpr int voce_ripetizione = 86;     // repetition stretch, train name, sand, clock
inline constexpr int primo_cartello = 80;       // sign texts count down from here
// A station of this type or above gets no cell: no zone end, no approach markers.
inline constexpr int primo_tipo_senza_marcatori = 25;

// Fields in declaration order, which is also their order in the .sim file.
struct Voce {
    uint8_t tipo_stazione = 0;
    int32_t inizio_zona = 0;
    int32_t fine_zona = 0;
    int32_t progressiva = 0;
    uint8_t dato_a = 0;
    std::string nome;  // bytes in the single-byte code page
    int16_t dato_d = 0;
    int16_t dato_e = 0;
    int16_t dato_g = 0;
    int16_t dato_h = 0;
    int16_t dato_i = 0;
    uint8_t dato_f = 0;
    uint8_t dato_l = 0;
    uint8_t dato_c = 0;
    uint8_t dato_b = 0;
    int32_t orario = 0;

    bool operator==(const Voce&) const = default;
};

using Voci = std::array<Voce, numero_voci>;

}  // namespace scenario
