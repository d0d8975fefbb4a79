/*
 * Compares the fixed slowdown order with a copy of the form written out here, first as lines and
 * then as the bytes testo_da_righe makes of them. A size and a SHA-256 digest pin the same bytes
 * independently of that copy.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "documents/documenti.h"
#include "platform/testo.h"
#include "prova/sha256.h"

namespace scenario {
namespace {

// Cells of 3, 28, 12, 10, 9 and 12 characters; with the leading blank and seven bars the row is 82
// wide.
const std::string vuota =
    " |   |                            |            |          |         |            |";
const std::string piede =
    " |___|____________________________|____________|__________|_________|____________|";

// The form without its closing marker, so callers must drop the marker or compare the written
// text.
std::vector<std::string> ordine_atteso() {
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
        piede,
        vuota,
        " |   |  NESSUN RALLENTAMENTO      |            |          |         |            |",
    };
    // With the no-slowdown row these make the table's 25 rows; the blank row above it is not
    // counted.
    r.insert(r.end(), 24, vuota);
    const std::vector<std::string> coda = {
        piede,
        "",
        "              Prescrizioni specifiche",
        " A - Da rispettare con tutto il treno (per i treni viaggiatori)",
        " B - Interessa anche la stazione di.......",
        " D - Rallentamneto N. ... e N. ...  sono contigui",
        " C - Da rispettare dalle ore ....  alle ore ..... di tutti",
        "     i giorni esclusi i seguenti:.........",
    };
    r.insert(r.end(), coda.begin(), coda.end());
    return r;
}

TEST(Rallentamenti, LinesAreTheFormLineForLineAndEndAtTheMarker) {
    auto righe = righe_rallentamenti();
    // back() and pop_back() need a non-empty vector, so an empty result must stop the test here.
    ASSERT_FALSE(righe.empty());
    EXPECT_EQ(righe.back(), fine_del_file);
    righe.pop_back();
    EXPECT_EQ(righe, ordine_atteso());
}

TEST(Rallentamenti, BytesAreTheForm) {
    const std::string testo = testo_da_righe(righe_rallentamenti());
    std::string atteso;
    for (const auto& r : ordine_atteso()) atteso += r + "\r\n";
    EXPECT_EQ(testo, atteso);
    // The 45 lines account for 90 of these bytes through their CR LF. Size and digest still fail
    // when the form and ordine_atteso are changed alike.
    EXPECT_EQ(testo.size(), 3291u);
    EXPECT_EQ(sha256_hex(testo),
              "0f0993f2a8dbe9b5d4eae83c6f4a980b8f7b3419aabb4ae7f152ec5cff9c94b5");
}

}  // namespace
}  // namespace scenario
