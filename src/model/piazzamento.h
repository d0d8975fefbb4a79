#pragma once
// The placement procedures: lay a feature's cells onto percorso, refuse a cell that
// is not free by returning its status code (0 when placed); the calling reader decides
// what the code does to the status. They never touch the status pair themselves. A
// derived cell outside 0..numero_celle (other than an approach marker, which is
// skipped) throws GuastoLettura. A mountain stretch has no code of its own.
#include <cstdint>

#include "model/stato.h"

namespace scenario {

void memo_montagna(Stato& s, int32_t inizio, int32_t fine, int32_t tipo);
[[nodiscard]] int32_t memo_rallentamento(Stato& s, int32_t x, int32_t v, int32_t l, int32_t f_tt,
                                         int32_t f_ta, int32_t d_v);
[[nodiscard]] int32_t memo_segnale(Stato& s, int32_t posizione, int32_t sx, int32_t s1, int32_t s2,
                                   int32_t s3, int32_t rapp, int32_t dx, int32_t d1, int32_t d2,
                                   int32_t d3, int32_t tempo);
[[nodiscard]] int32_t memo_indicatori_v_max(Stato& s, int32_t posizione, int32_t vas, int32_t vbs,
                                            int32_t vcs, int32_t strisces, int32_t vad, int32_t vbd,
                                            int32_t vcd, int32_t strisced);

}  // namespace scenario
