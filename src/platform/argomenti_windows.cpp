#include <windows.h>
// shellapi.h after windows.h, which it needs.
#include <shellapi.h>

#include "platform/argomenti.h"
#include "platform/utf16_windows.h"

namespace scenario {

std::vector<std::string> argomenti_utf8(int argc, char** argv) {
    int n = 0;
    wchar_t** largo = CommandLineToArgvW(GetCommandLineW(), &n);
    if (largo == nullptr) return std::vector<std::string>(argv + 1, argv + argc);
    std::vector<std::string> argomenti;
    for (int i = 1; i < n; ++i) argomenti.push_back(utf8_di(largo[i]));
    LocalFree(largo);
    return argomenti;
}

}  // namespace scenario
