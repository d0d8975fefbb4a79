#include "model/celle_record.h"

#include "model/arrotonda.h"

namespace scenario {

CelleRallentamento celle_rallentamento(int32_t x, int32_t l) {
    CelleRallentamento c;
    c.con_avviso = x > soglia_avviso_rallentamento;
    if (c.con_avviso) {
        c.avviso = arrotonda((x - double{anticipo_avviso_rallentamento}) / 50 + 1);
        c.preavviso = arrotonda((x - double{anticipo_avviso_rallentamento}) / 50);
    }
    c.inizio = arrotonda(x / 50.0 + 1);
    c.fine = arrotonda((static_cast<double>(x) + l) / 50 + 1);
    return c;
}

CelleMontagna celle_montagna(int32_t inizio, int32_t fine) {
    return {arrotonda(inizio / 50.0), arrotonda(fine / 50.0 - 1)};
}

int32_t cella_abbattimento(int32_t p) {
    return arrotonda(p / 50.0);
}

bool ha_cella_fine_stazione(int32_t fine_zona) {
    return fine_zona / 50.0 - 1 > 1;
}

int32_t cella_fine_stazione(int32_t fine_zona) {
    return arrotonda(fine_zona / 50.0 - 1);
}

}  // namespace scenario
