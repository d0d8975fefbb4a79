#pragma once
// What the train reader took from the records the driver's documents list, as read and
// in file order. For the documents only; nothing of the compile reads it.
#include <cstdint>
#include <vector>

namespace scenario {

struct LimiteLetto {
    int32_t posizione = 0;
    int32_t velocita = 0;  // km/h as written
};

struct RallentamentoLetto {
    int32_t x = 0, v = 0, l = 0, f_tt = 0, f_ta = 0, d_v = 0;
};

struct LettureTreno {
    std::vector<LimiteLetto> limiti;                // "velocita" records inside the track
    std::vector<RallentamentoLetto> rallentamenti;  // slowdowns placed on the cells
    int32_t stazioni = 0;                           // station entries 1..stazioni written whole
};

}  // namespace scenario
