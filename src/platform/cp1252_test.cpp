/*
 * Checks the conversions both ways, the errors for input that cannot be encoded, the lower-casing,
 * and how testo_da_righe joins lines.
 */
#include "platform/cp1252.h"

#include <gtest/gtest.h>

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

TEST(Cp1252, LowerCaseFollowsTheCodePage) {
    EXPECT_EQ(minuscolo_cp1252("Borgo MORLACENA - Lurnio"), "borgo morlacena - lurnio");
    EXPECT_EQ(minuscolo_cp1252("\xC0\xC8\xD7\xDE\x8A\x9F"), "\xE0\xE8\xD7\xFE\x9A\xFF");
}

TEST(TestoDaRighe, StopsAtTheEndMarkerAndEndsEveryLineWithCrLf) {
    EXPECT_EQ(testo_da_righe({"uno", "", "più ", fine_del_file, "mai"}), "uno\r\n\r\npi\xF9 \r\n");
    // This line does not end the text, and its trailing space is kept.
    EXPECT_EQ(testo_da_righe({"riferimento fine del file "}), "riferimento fine del file \r\n");
}

}  // namespace
}  // namespace scenario
