/*
 * Checks the notes that righe_note builds in UTF-8 and testo_da_righe turns into one-byte text
 * with CR LF line ends. righe_del_file splits that text back into lines, so the tests can look at
 * its structure, its paragraph lengths and its accented letters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "documents/documenti.h"
#include "platform/cp1252.h"
#include "platform/testo.h"

namespace scenario {
namespace {

// The file's lines, split at CR LF; every line must end with it.
std::vector<std::string> righe_del_file(const std::string& testo) {
    // An empty line yields an empty string, and a final CR LF adds no extra element: "a\r\n\r\n"
    // gives "a" and "". An unterminated tail is reported and left out of the result.
    std::vector<std::string> out;
    std::size_t inizio = 0;
    while (inizio < testo.size()) {
        const auto fine = testo.find("\r\n", inizio);
        if (fine == std::string::npos) {
            ADD_FAILURE() << "last line without CR LF";
            break;
        }
        out.push_back(testo.substr(inizio, fine - inizio));
        inizio = fine + 2;
    }
    return out;
}

TEST(Note, StructureOfTheWrittenNotes) {
    const auto righe = righe_note();
    ASSERT_FALSE(righe.empty());
    EXPECT_EQ(righe.back(), fine_del_file);

    const std::string testo = testo_da_righe(righe);
    EXPECT_EQ(testo.find(fine_del_file), std::string::npos);
    // Only the first LF is compared with the first CR LF. A text with neither fails too, since
    // npos + 1 wraps to 0.
    EXPECT_EQ(testo.find('\n'), testo.find("\r\n") + 1) << "no bare line feed";
    // Without nine bytes the subtraction below would wrap and substr would throw.
    ASSERT_GE(testo.size(), 9u);
    EXPECT_EQ(testo.substr(testo.size() - 9), "Lurnio \r\n");

    const auto file = righe_del_file(testo);
    ASSERT_EQ(file.size(), 10u);
    EXPECT_EQ(file[7], "");
    EXPECT_FALSE(file[8].empty());
    EXPECT_LT(file[8].size(), 40u) << "a name, not a paragraph";
    EXPECT_EQ(file[9], "Lurnio ");
    for (const auto& r : file) EXPECT_EQ(r.find('\r'), std::string::npos);
}

TEST(Note, ParagraphsKeepTheirLengths) {
    const auto file = righe_del_file(testo_da_righe(righe_note()));
    ASSERT_EQ(file.size(), 10u);
    struct Atteso {
        std::size_t riga, circa;
    };
    // Whole-number bounds of 10% either way: for 125, n must lie from 113 to 137.
    for (const Atteso a : {Atteso{0, 700}, {1, 210}, {2, 440}, {4, 830}, {5, 125}, {6, 180}}) {
        const auto n = file[a.riga].size();
        EXPECT_GE(n * 10, a.circa * 9) << "line " << a.riga << ": " << n;
        EXPECT_LE(n * 10, a.circa * 11) << "line " << a.riga << ": " << n;
    }
    EXPECT_EQ(file[3].size(), 40u);
}

TEST(Note, AccentedLettersAreSingleBytes) {
    const std::string testo = testo_da_righe(righe_note());
    EXPECT_NE(testo.find('\xE8'), std::string::npos);  // è
    EXPECT_NE(testo.find('\xE0'), std::string::npos);  // à
    EXPECT_EQ(testo.find('\xC3'), std::string::npos) << "UTF-8 lead byte left in the file";
    // Back to UTF-8 the bytes give the program's text again: one byte per letter.
    std::string utf8;
    // The marker is not part of the written text, so the rebuilt UTF-8 stops before it.
    for (const auto& r : righe_note()) {
        if (r == fine_del_file) break;
        utf8 += r + "\r\n";
    }
    EXPECT_EQ(da_cp1252(testo), utf8);
    EXPECT_LT(testo.size(), utf8.size());
}

}  // namespace
}  // namespace scenario
