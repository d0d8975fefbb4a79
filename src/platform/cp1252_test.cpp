#include "platform/cp1252.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "platform/testo.h"

namespace scenario {
namespace {

TEST(Cp1252, AccentedLettersAreOneByteEach) {
    EXPECT_EQ(a_cp1252("à è é ò ù"), "\xE0 \xE8 \xE9 \xF2 \xF9");
    EXPECT_EQ(a_cp1252("€"), "\x80");
    EXPECT_EQ(da_cp1252("\xE0\x80"), "à€");
}

TEST(Cp1252, CharacterOutsideTheCodePageIsAnError) {
    EXPECT_THROW(a_cp1252("π"), ErroreCodifica);
    // 0xE0 opens a three-byte UTF-8 sequence that the space breaks, so the input itself is
    // malformed.
    EXPECT_THROW(a_cp1252("\xE0 not utf-8"), ErroreCodifica);
}

// Every byte of the code page both ways, against its published table, so that the two
// hosts' conversions (iconv on Linux, the system's on Windows) cannot drift apart.
TEST(Cp1252, EveryByteConvertsAsTheCodePageSays) {
    // 0x80 to 0x9F; 0 for the five bytes the code page leaves unassigned.
    const uint32_t da_80[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
    for (unsigned b = 0; b < 256; ++b) {
        const std::string byte(1, static_cast<char>(b));
        const bool tabella = b >= 0x80 && b < 0xA0;
        const bool assegnato = !tabella || da_80[b - 0x80] != 0;
        const uint32_t punto = !assegnato ? 0xFFFD : tabella ? da_80[b - 0x80] : b;
        const std::string utf8 = da_cp1252(byte);
        const auto c = carattere_utf8(utf8);
        ASSERT_TRUE(c && c->byte == utf8.size()) << "byte " << b;
        EXPECT_EQ(c->punto, punto) << "byte " << b;
        if (assegnato) {
            EXPECT_EQ(a_cp1252(utf8), byte) << "byte " << b;
        }
    }
    // A character the code page has not, and one that the system would "best fit".
    for (const char* fuori : {"\u0101", "\u2212", "\u0081", "\uFFFD"})
        EXPECT_THROW(a_cp1252(fuori), ErroreCodifica) << fuori;
}

TEST(Cp1252, TheFailureNamesTheByteOfTheFirstCharacterOutside) {
    const struct {
        const char* utf8;
        const char* byte;
    } casi[] = {
        {"abc\u03C0d", "al byte 3 "}, {"\u00E8\u00E8\xFF", "al byte 4 "}, {"ab\xC3", "al byte 2 "}};
    for (const auto& c : casi) {
        try {
            a_cp1252(c.utf8);
            ADD_FAILURE() << c.utf8 << " converted";
        } catch (const ErroreCodifica& e) {
            EXPECT_NE(std::string(e.what()).find(c.byte), std::string::npos) << e.what();
        }
    }
}

TEST(Cp1252, LowerCaseFollowsTheCodePage) {
    EXPECT_EQ(minuscolo_cp1252("Borgo MORLACENA - Lurnio"), "borgo morlacena - lurnio");
    EXPECT_EQ(minuscolo_cp1252("\xC0\xC8\xD7\xDE\x8A\x9F"), "\xE0\xE8\xD7\xFE\x9A\xFF");
}

TEST(Utf8, OnlyWellFormedCharactersAreRead) {
    struct Caso {
        const char* byte;
        std::optional<uint32_t> punto;  // none: no character starts there
        size_t lunghezza;
    };
    const Caso casi[] = {
        {"a", 'a', 1},
        {"\xC3\xA8", 0xE8, 2},
        {"\xE2\x82\xAC", 0x20AC, 3},
        {"\xF0\x9F\x9A\x82", 0x1F682, 4},
        {"\xC0\x80", std::nullopt, 0},          // overlong
        {"\xE0\x80\x80", std::nullopt, 0},      // overlong
        {"\xED\xA0\x80", std::nullopt, 0},      // a surrogate
        {"\xF4\x90\x80\x80", std::nullopt, 0},  // past U+10FFFF
        {"\xC3", std::nullopt, 0},              // cut short
        {"\xA8", std::nullopt, 0},              // a continuation alone
        {"\xE8, 1", std::nullopt, 0},           // Windows-1252
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.byte);
        const auto r = carattere_utf8(c.byte);
        ASSERT_EQ(r.has_value(), c.punto.has_value());
        if (r) {
            EXPECT_EQ(r->punto, *c.punto);
            EXPECT_EQ(r->byte, c.lunghezza);
        }
        EXPECT_EQ(utf8_valido(std::string("x") + c.byte), c.punto.has_value());
    }
}

TEST(Cp1252, AConversionWithPlaceholdersSaysWhereEachOneStands) {
    std::vector<CarattereMancante> mancanti;
    const std::string byte =
        a_cp1252_con_segnaposto("\xC3\xA8 \xC5\x81odz \xF0\x9F\x9A\x82\xE8",
                                [&](const CarattereMancante& c) { mancanti.push_back(c); });
    // The letter of the code page converted, the two it lacks as "?", a stray byte kept.
    EXPECT_EQ(byte, "\xE8 ?odz ?\xE8");
    ASSERT_EQ(mancanti.size(), 2u);
    EXPECT_EQ(mancanti[0].nel_testo, 3u);
    EXPECT_EQ(mancanti[0].nei_byte, 2u);
    EXPECT_EQ(mancanti[0].punto, 0x141u);
    EXPECT_EQ(mancanti[0].utf8, "\xC5\x81");
    EXPECT_EQ(mancanti[1].nel_testo, 9u);
    EXPECT_EQ(mancanti[1].nei_byte, 7u);
    EXPECT_EQ(mancanti[1].punto, 0x1F682u);
}

TEST(TestoDaRighe, StopsAtTheEndMarkerAndEndsEveryLineWithCrLf) {
    EXPECT_EQ(testo_da_righe({"uno", "", "più ", fine_del_file, "mai"}), "uno\r\n\r\npi\xF9 \r\n");
    // This line does not end the text, and its trailing space is kept.
    EXPECT_EQ(testo_da_righe({"riferimento fine del file "}), "riferimento fine del file \r\n");
}

}  // namespace
}  // namespace scenario
