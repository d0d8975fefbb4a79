/*
 * Compares the fixed train card with a copy written out here, as lines and as the bytes
 * testo_da_righe produces. The lines show where a difference lies, while the size and digest hold
 * the card to fixed bytes whatever the copy says. A deliberate change to the card therefore means
 * updating the copy, the size and the digest together.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "documents/documenti.h"
#include "platform/testo.h"
#include "prova/sha256.h"

namespace scenario {
namespace {

// Seven cells of 5, 5, 10, 5, 28, 16 and 5 characters, which with eight bars and the leading blank
// make 83.
const std::string vuota =
    " |     |     |          |     |                            |                |     |";
// Must have its bars in the same columns as the blank row; it closes both the table's heading and
// the table itself.
const std::string piede =
    " |_____|_____|__________|_____|____________________________|________________|_____|";

// The card without its closing marker. Its rows are finished text, so they also check the padding:
// "0+000" gets three blanks before it and two after to fill 10 characters, and a single time such
// as "16.00" gets five before and six after to fill 16.
std::vector<std::string> scheda_attesa() {
    std::vector<std::string> r = {
        "",
        "",
        "  ___________________                                               ______________",
        " |                   |                    SCHEDA                   |              |",
        " |   TRENO MERCI     |                 da: Borgo Morlacena         |    M 80 A    |",
        " |___________________|                    a: lurnio                |     80 %     |",
        "                                                                   |______________|",
        "  ___________________                ___________________",
        " |  CLASSIFICAZIONE  |              |  MASSA BLOCCATA   |       ",
        " |      Merci        |              |       830T        |",
        " |___________________|              |___________________|",
        "",
        "  ________________________________________________________________________________",
        " | Vel.| Vel.| Progr Km |  No |   Localita' di  Servizio   |     Orario     | Rec |",
        " | Lim.|Marc.|          |  Rs |                            |                |     |",
        piede,
        vuota,
        " | 30  | 30  |   0+000  |     |  ACCIAIERIA                |     16.00      |     |",
        " |     |     |  49+350  |     |  BORGO MORLACENA           |  16.05 - 16.07 |     |",
        " | 75  | 60  |  49+000  |     |                            |                |     |",
        " | 50  | 45  |  45+800  |     |                            |                |     |",
        " |     |     |  44+600  |     |  RONCEGNO - BAGNI DI MARTER|  16.15 - 16.17 |     |",
        " | 75  | 60  |  42+850  |     |                            |                |     |",
        " |     |     |  35+800  |     |  LEVICO TERME              |     16.29      |     |",
        " |     |     |  33+050  |     |  CALDONAZZO                |  16.34 - 16.35 |     |",
        " | 50  | 45  |  31+700  |     |                            |                |     |",
        " |     |     |  30+500  |     |  CALCERANICA AL LAGO       |     16.40      |     |",
        " |     |     |  24+500  |     |  S.CRISTOFORO              |     16.49      |     |",
        " |     | 40  |  22+200  |     |  PERGINE MORLACENA         |     16.53      |     |",
        " |     |     |  19+300  |     |  RONCOGNO                  |     16.58      |     |",
        " |     |     |  13+800  |     |  POVO - MESIANO            |     17.06      |     |",
        " |     |     |  10+300  |     |  VILLAZZANO                |  17.19 - 17.21 |     |",
        " | 60  | 50  |   6+000  |     |                            |                |     |",
        " |     | 30  |   3+450  |     |  LURNIO                    |     17.34      |     |",
        " |     |     |   2+250  |     |  LURNIO SCALO              |     17.39      |     |",
    };
    // Eighteen service points and these 12 blanks make the 30 rows of the table; the blank row
    // above the first point comes on top of them.
    r.insert(r.end(), 12, vuota);
    r.push_back(piede);
    // Becomes a bare CR LF after the bottom border in the written text.
    r.push_back("");
    return r;
}

TEST(Scheda, LinesAreTheCardLineForLineAndEndAtTheMarker) {
    auto righe = righe_scheda();
    ASSERT_FALSE(righe.empty());
    EXPECT_EQ(righe.back(), fine_del_file);
    // The marker has been checked on its own and scheda_attesa lacks it, so it goes before the
    // lists are compared.
    righe.pop_back();
    EXPECT_EQ(righe, scheda_attesa());
}

TEST(Scheda, BytesAreTheCard) {
    const std::string testo = testo_da_righe(righe_scheda());
    std::string atteso;
    // The card is plain ASCII, so its lines can be joined as they are, with no conversion to
    // Windows-1252.
    for (const auto& r : scheda_attesa()) atteso += r + "\r\n";
    EXPECT_EQ(testo, atteso);
    // The 49 lines contribute 98 of these bytes as CR LF.
    EXPECT_EQ(testo.size(), 3733u);
    EXPECT_EQ(sha256_hex(testo),
              "761ce2e0f835f2fb1c77bedcf06c502182b5a132f7ec86c0467692994be013fd");
}

}  // namespace
}  // namespace scenario
