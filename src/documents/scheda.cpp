/*
 * Builds the train card of the fixed Merci run as a list of lines, from form constants, a few
 * written-out rows and the service points above righe_scheda. Each service point goes through
 * riga_orario, which pads its values into aligned cells. Entries without a place name show only a
 * speed change at their kilometre.
 */
#include <array>

#include "documents/documenti.h"
#include "documents/moduli.h"
#include "documents/orario.h"
#include "platform/testo.h"

namespace scenario {
namespace {

// The service points of the Merci run, from the steelworks' siding to Lurnio Scalo.
constexpr std::array<RigaOrario, 18> fermate{{
    {"30", "30", "0+000", "ACCIAIERIA", "16.00", ""},
    {"", "", "49+350", "BORGO MORLACENA", "16.05", "16.07"},
    {"75", "60", "49+000", "", "", ""},
    {"50", "45", "45+800", "", "", ""},
    {"", "", "44+600", "RONCEGNO - BAGNI DI MARTER", "16.15", "16.17"},
    {"75", "60", "42+850", "", "", ""},
    {"", "", "35+800", "LEVICO TERME", "16.29", ""},
    {"", "", "33+050", "CALDONAZZO", "16.34", "16.35"},
    {"50", "45", "31+700", "", "", ""},
    {"", "", "30+500", "CALCERANICA AL LAGO", "16.40", ""},
    {"", "", "24+500", "S.CRISTOFORO", "16.49", ""},
    {"", "40", "22+200", "PERGINE MORLACENA", "16.53", ""},
    {"", "", "19+300", "RONCOGNO", "16.58", ""},
    {"", "", "13+800", "POVO - MESIANO", "17.06", ""},
    {"", "", "10+300", "VILLAZZANO", "17.19", "17.21"},
    {"60", "50", "6+000", "", "", ""},
    {"", "30", "3+450", "LURNIO", "17.34", ""},
    {"", "", "2+250", "LURNIO SCALO", "17.39", ""},
}};

}  // namespace

// riga_orario throws std::length_error for a value too wide for its cell. The longest name here,
// 26 characters, fills its 28-character cell exactly once the two-blank margin is added.
std::vector<std::string> righe_scheda() {
    using namespace moduli;
    // The rows spelled out here must match the box borders: 19, 45 and 14 characters between the
    // bars of the title box.
    std::vector<std::string> r = {
        "",
        "",
        scheda_bordo_titolo,
        scheda_testa_titolo,
        " |   TRENO MERCI     |                 da: Borgo Morlacena         |    M 80 A    |",
        " |___________________|                    a: lurnio                |     80 %     |",
        scheda_piede_titolo,
        scheda_bordo_riquadri,
        scheda_testa_riquadri,
        " |      Merci        |              |       830T        |",
        scheda_piede_riquadri,
        "",
        scheda_bordo_orario,
        scheda_testa_orario_1,
        scheda_testa_orario_2,
        scheda_piede_orario,
    };
    // Used once above the service points and again to fill the table below them. The fill count is
    // an unsigned subtraction, so scheda_righe_orario must not be smaller than the number of
    // service points.
    const std::string vuota = riga_orario({});
    r.push_back(vuota);
    for (const auto& f : fermate) r.push_back(riga_orario(f));
    // Blank rows left for the driver's own entries below the service points.
    r.insert(r.end(), scheda_righe_orario - fermate.size(), vuota);
    r.push_back(scheda_piede_orario);
    r.push_back("");
    r.push_back(fine_del_file);
    return r;
}

}  // namespace scenario
