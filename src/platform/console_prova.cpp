// The console's test program (Windows only): a console of its own, written through
// scrivi_standard in pieces that cut characters, its screen read back. What an author sees
// in cmd.exe or PowerShell, whatever the console's code page. Exit status 0 when the
// screen shows the text, 1 when it does not, 2 when no console opens (Wine opens one only
// on a display: the window tests under Wine run it on their desktop). Not a GoogleTest
// program: a new console takes the process's standard handles, and the test framework's
// own output with them.
#include <windows.h>

#include <cstdio>
#include <string>

#include "platform/standard.h"

int main() {
    using namespace scenario;
    if (!AllocConsole()) {
        FreeConsole();
        if (!AllocConsole()) return 2;
    }
    const HANDLE schermo =
        CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                    nullptr, OPEN_EXISTING, 0, nullptr);
    DWORD modo = 0;
    if (schermo == INVALID_HANDLE_VALUE || !GetConsoleMode(schermo, &modo)) return 2;
    SetStdHandle(STD_OUTPUT_HANDLE, schermo);
    SetConsoleOutputCP(850);  // an Italian console's own code page, which has no "€"

    const std::string testo = "Città: più € è";
    // Cut inside "à" (2 bytes) and inside "€" (3 bytes): the console gets whole characters.
    const size_t tagli[] = {5, testo.find("\xE2\x82\xAC") + 1, testo.size()};
    size_t da = 0;
    for (const size_t a : tagli) {
        if (scrivi_standard(Standard::uscita, testo.data() + da, a - da)) return 1;
        da = a;
    }
    // A character still cut when standard output closes shows as U+FFFD, not lost.
    if (scrivi_standard(Standard::uscita, " \xE2\x82", 3) || chiudi_uscita_standard()) return 1;
    const std::wstring atteso = L"Citt\u00E0: pi\u00F9 \u20AC \u00E8 \uFFFD";
    std::wstring letto(atteso.size(), L'\0');
    DWORD n = 0;
    ReadConsoleOutputCharacterW(schermo, letto.data(), static_cast<DWORD>(letto.size()), {0, 0},
                                &n);
    letto.resize(n);
    FreeConsole();
    if (letto != atteso) {
        std::fprintf(stderr, "la console mostra altro\n");
        return 1;
    }
    return 0;
}
