/*
 * Builds the slowdown order of the fixed Merci run as a list of lines: heading, table, legend,
 * then the closing marker.
 */
#include "documents/documenti.h"
#include "documents/moduli.h"
#include "platform/testo.h"

namespace scenario {

std::vector<std::string> righe_rallentamenti() {
    using namespace moduli;
    std::vector<std::string> r = {
        "",
        ordine_modulo,
        ordine_titolo,
        ordine_bordo_alto,
        "  Linea  Borgo Morlacena - lurnio",
        "  Si ordina al macchinista del treno Merci di effettuare i seguenti rallentamenti",
        ordine_bordo_tabella,
        ordine_testa_1,
        ordine_testa_2,
        ordine_testa_3,
        ordine_piede,
        ordine_riga_vuota,
        // The form reports no slowdown, whatever the train description holds.
        ordine_nessuno,
    };
    // The no-slowdown row uses one of the ordine_righe rows, so one blank fewer keeps the table's
    // height: 24 blanks for 25 rows.
    r.insert(r.end(), ordine_righe - 1, ordine_riga_vuota);
    r.push_back(ordine_piede);
    r.push_back("");
    for (const char* l : ordine_legenda) r.push_back(l);
    r.push_back(fine_del_file);
    return r;
}

}  // namespace scenario
