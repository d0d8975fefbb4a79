#pragma once
// The printed forms of the driver's documents: the lines that the built-in documents and
// the ones generated from an author's descriptions share, so both keep one layout.
#include <cstddef>

namespace scenario::moduli {

// ---- train card ----
inline constexpr const char* scheda_bordo_titolo =
    "  ___________________                                               ______________";
inline constexpr const char* scheda_testa_titolo =
    " |                   |                    SCHEDA                   |              |";
inline constexpr const char* scheda_piede_titolo =
    "                                                                   |______________|";
inline constexpr const char* scheda_bordo_riquadri =
    "  ___________________                ___________________";
inline constexpr const char* scheda_testa_riquadri =
    " |  CLASSIFICAZIONE  |              |  MASSA BLOCCATA   |       ";
inline constexpr const char* scheda_piede_riquadri =
    " |___________________|              |___________________|";
inline constexpr const char* scheda_bordo_orario =
    "  ________________________________________________________________________________";
inline constexpr const char* scheda_testa_orario_1 =
    " | Vel.| Vel.| Progr Km |  No |   Localita' di  Servizio   |     Orario     | Rec |";
inline constexpr const char* scheda_testa_orario_2 =
    " | Lim.|Marc.|          |  Rs |                            |                |     |";
inline constexpr const char* scheda_piede_orario =
    " |_____|_____|__________|_____|____________________________|________________|_____|";
// The rows one card holds below its first, blank, row.
inline constexpr std::size_t scheda_righe_orario = 30;

// ---- slowdown order ----
inline constexpr const char* ordine_modulo = "                               Modulo M. 3";
inline constexpr const char* ordine_titolo = "                           ORDINE DI RALLENTAMENTO";
inline constexpr const char* ordine_bordo_alto =
    " ________________________________________________________________________________";
inline constexpr const char* ordine_bordo_tabella =
    "  _______________________________________________________________________________";
inline constexpr const char* ordine_testa_1 =
    " |   |                            |Inizio dopo |          |         |            |";
inline constexpr const char* ordine_testa_2 =
    " | N.|      FRA LE STAZIONI       | il cippo   | Velocita'|Lunghezza|Prescrizioni|";
inline constexpr const char* ordine_testa_3 =
    " |   |   (o nelle Stazioni di)    |chilometrico|          |   metri | specifiche |";
inline constexpr const char* ordine_piede =
    " |___|____________________________|____________|__________|_________|____________|";
inline constexpr const char* ordine_riga_vuota =
    " |   |                            |            |          |         |            |";
inline constexpr const char* ordine_nessuno =
    " |   |  NESSUN RALLENTAMENTO      |            |          |         |            |";
// The rows one order holds below its first, blank, row.
inline constexpr std::size_t ordine_righe = 25;
// The legend keeps the printed form's order A, B, D, C and its spelling
// "Rallentamneto"; the last line continues C.
inline constexpr const char* ordine_legenda[] = {
    "              Prescrizioni specifiche",
    " A - Da rispettare con tutto il treno (per i treni viaggiatori)",
    " B - Interessa anche la stazione di.......",
    " D - Rallentamneto N. ... e N. ...  sono contigui",
    " C - Da rispettare dalle ore ....  alle ore ..... di tutti",
    "     i giorni esclusi i seguenti:.........",
};

}  // namespace scenario::moduli
