#include "documents/note_autore.h"

#include <gtest/gtest.h>

namespace scenario {
namespace {

TEST(NoteAutore, LinesEndInCrLfWhateverTheyEndedWith) {
    struct Caso {
        std::string in, out;
    } casi[] = {
        {"", ""},
        {"una riga", "una riga\r\n"},
        {"a\nb\n", "a\r\nb\r\n"},
        {"a\r\nb\rc\n\nd", "a\r\nb\r\nc\r\n\r\nd\r\n"},
        {"a\n\r\n\r", "a\r\n\r\n\r\n"},
        {"\n", "\r\n"},
        // Only a line list has an end marker; the author's text is written whole.
        {"riferimento fine del file\nancora", "riferimento fine del file\r\nancora\r\n"},
    };
    for (const Caso& c : casi) EXPECT_EQ(converti_note(c.in).byte, c.out) << c.in;
}

TEST(NoteAutore, Utf8BecomesOneByteALetterAndWindows1252StaysAsItIs) {
    const NoteConvertite u = converti_note(
        "\xEF\xBB\xBF"
        "citt\xC3\xA0 \xE2\x82\xAC 5\n");
    EXPECT_TRUE(u.utf8);
    EXPECT_EQ(u.byte, "citt\xE0 \x80 5\r\n") << "no byte-order mark, à and € one byte each";
    EXPECT_TRUE(u.non_scrivibili.empty());

    // Not UTF-8 (a lone 0xE0): read as Windows-1252, byte for byte.
    const NoteConvertite w = converti_note("citt\xE0 \x80 5\r\n\x81");
    EXPECT_FALSE(w.utf8);
    EXPECT_EQ(w.byte, "citt\xE0 \x80 5\r\n\x81\r\n");
    EXPECT_TRUE(w.non_scrivibili.empty());
}

TEST(NoteAutore, ACharacterWindows1252CannotHoldIsFoundWithItsLineAndColumn) {
    // Line 2: "Łódź", with Ł (U+0141) at byte 1 and ź (U+017A) at byte 5; ó is in the
    // code page. The mark before line 1 counts in its columns.
    const NoteConvertite n = converti_note(
        "\xEF\xBB\xBFgi\xE2\x86\x92\n\xC5\x81\xC3\xB3"
        "d\xC5\xBA\n");
    EXPECT_EQ(n.byte,
              "gi?\r\n?\xF3"
              "d?\r\n");
    ASSERT_EQ(n.non_scrivibili.size(), 3u);
    EXPECT_EQ(n.non_scrivibili[0].linea, 1);
    EXPECT_EQ(n.non_scrivibili[0].colonna, 6);
    EXPECT_EQ(n.non_scrivibili[0].codice, 0x2192u);
    EXPECT_EQ(n.non_scrivibili[1].linea, 2);
    EXPECT_EQ(n.non_scrivibili[1].colonna, 1);
    EXPECT_EQ(n.non_scrivibili[1].codice, 0x141u);
    EXPECT_EQ(n.non_scrivibili[1].utf8, "\xC5\x81");
    EXPECT_EQ(n.non_scrivibili[2].linea, 2);
    EXPECT_EQ(n.non_scrivibili[2].colonna, 6);
    EXPECT_EQ(n.non_scrivibili[2].codice, 0x17Au);
}

TEST(NoteAutore, MalformedUtf8IsReadAsWindows1252) {
    // Overlong "/", a surrogate, past U+10FFFF, a cut sequence: none is UTF-8.
    for (const std::string in : {"\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "ab\xE2\x82"}) {
        const NoteConvertite n = converti_note(in);
        EXPECT_FALSE(n.utf8) << in;
        EXPECT_EQ(n.byte, in + "\r\n");
    }
}

}  // namespace
}  // namespace scenario
