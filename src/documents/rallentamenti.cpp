#include "documents/documenti.h"
#include "platform/testo.h"

namespace scenario {
namespace {

constexpr const char* riga_vuota =
    " |   |                            |            |          |         |            |";
constexpr const char* piede_tabella =
    " |___|____________________________|____________|__________|_________|____________|";

// The table keeps room for 25 slowdowns; the form reports none, whatever the train
// description holds, so only the first row is written in.
constexpr int righe_libere = 24;

}  // namespace

std::vector<std::string> righe_rallentamenti() {
    std::vector<std::string> r = {
        "",
        "                               Modulo M. 3",
        "                           ORDINE DI RALLENTAMENTO",
        " ________________________________________________________________________________",
        "  Linea  Borgo Morlacena - lurnio",
        "  Si ordina al macchinista del treno Merci di effettuare i seguenti rallentamenti",
        "  _______________________________________________________________________________",
        " |   |                            |Inizio dopo |          |         |            |",
        " | N.|      FRA LE STAZIONI       | il cippo   | Velocita'|Lunghezza|Prescrizioni|",
        " |   |   (o nelle Stazioni di)    |chilometrico|          |   metri | specifiche |",
        piede_tabella,
        riga_vuota,
        " |   |  NESSUN RALLENTAMENTO      |            |          |         |            |",
    };
    r.insert(r.end(), righe_libere, riga_vuota);
    // The legend keeps the printed form's order A, B, D, C and its spelling
    // "Rallentamneto"; the last line continues C.
    const std::vector<std::string> legenda = {
        piede_tabella,
        "",
        "              Prescrizioni specifiche",
        " A - Da rispettare con tutto il treno (per i treni viaggiatori)",
        " B - Interessa anche la stazione di.......",
        " D - Rallentamneto N. ... e N. ...  sono contigui",
        " C - Da rispettare dalle ore ....  alle ore ..... di tutti",
        "     i giorni esclusi i seguenti:.........",
        fine_del_file,
    };
    r.insert(r.end(), legenda.begin(), legenda.end());
    return r;
}

}  // namespace scenario
