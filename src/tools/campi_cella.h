#pragma once
// What the fields of one track cell mean: the kind's name, its parameters decoded the
// way the placement procedures encoded them, and the approach marker in par6.
#include <cstdint>
#include <optional>

#include "model/cella.h"
#include "model/voce.h"
#include "tools/nodo.h"

namespace scenario::strumenti {

// "tipo_segnale" and so on; nullptr for a kind that no writer produces.
const char* nome_tipo(uint8_t tipo);

// A cell shows nothing when its kind, par1..par6 are all 0 (the stretch attributes
// are shown as runs, not per cell).
bool cella_vuota(const Cella& c);

// Quotient and remainder rounded towards minus infinity, so that q x d + r = n with
// 0 <= r < d also for negative parameters.
struct Divisione {
    int32_t q;
    int32_t r;
};
Divisione dividi(int32_t n, int32_t d);

// Signal: par1..par3 = s x 10 + d, par4 = rapp x 10 + sx x 3 + dx.
struct AspettoSegnale {
    int32_t s1, d1, s2, d2, s3, d3, rapp, sx, dx;
};
AspettoSegnale decodifica_segnale(const Cella& c);

// Indicator: a speed field holds round(d / 5 + s x 20); s is par div 20, d is
// (par mod 20) x 5, the multiple of 5 that encodes to the same value.
struct VelocitaIndicatore {
    int32_t s;
    int32_t d;
};
VelocitaIndicatore decodifica_velocita(int16_t par);

// par6: signal markers sx x 30 + dx x 10 + b and station markers 80 + b, b = 1..4.
// 81..84 read as station markers (a signal with sx = 2 and dx = 2 would write the same).
struct Marcatore {
    enum class Di { segnale, stazione, ignoto } di = Di::ignoto;
    int32_t sx = 0, dx = 0, b = 0;
};
std::optional<Marcatore> decodifica_marcatore(uint8_t par6);

// The object the dump lists for a non-empty cell: cella, metri, tipo, the kind's
// decoded parameters, any other non-zero parameter by its raw name, and the marker.
// With the entry table the station and sign entries also give their names.
Nodo descrivi_cella(const Cella& c, int32_t indice, const Voci* voci);

}  // namespace scenario::strumenti
