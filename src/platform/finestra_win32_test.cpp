// The Windows interface's own pieces, run under Wine by the Windows build's tests, where
// no X display is named (CTest's runs): the choice falls on the console, never on a
// window that would wait for an answer.
#include "platform/finestra_win32.h"

#include <gtest/gtest.h>

#include "platform/interfaccia.h"
#include "platform/utf16_windows.h"

namespace scenario {
namespace {

TEST(FinestraWin32, TextsReachTheWideCallsAsTheirCharacters) {
    EXPECT_EQ(utf16(""), L"");
    EXPECT_EQ(utf16(" Errore n. 1250"), L" Errore n. 1250");  // the leading blank kept
    EXPECT_EQ(utf16("Citt\xc3\xa0 \xe2\x82\xac"), L"Citt\u00e0 \u20ac");
    EXPECT_EQ(utf16("\xf0\x9f\x9a\x86"), L"\xd83d\xde86");  // beyond 16 bits: a pair
    // A byte that is no UTF-8 shows as the replacement character, the rest as it is.
    EXPECT_EQ(utf16("a\xff"
                    "b"),
              L"a\ufffd"
              L"b");
}

TEST(FinestraWin32, TheBoxIsTitledWithTheProgramsName) {
    EXPECT_EQ(titolo_applicazione_win32(), L"finestra_win32_tests");
}

TEST(FinestraWin32, WithoutADisplayTheProgramsGetTheConsole) {
    if (const char* d = std::getenv("DISPLAY"); d != nullptr && *d != '\0')
        GTEST_SKIP() << "a display is named: Wine would make the window";
    EXPECT_EQ(InterfacciaWin32::apri(), nullptr);
    EXPECT_NE(dynamic_cast<InterfacciaConsole*>(crea_interfaccia().get()), nullptr);
}

}  // namespace
}  // namespace scenario
