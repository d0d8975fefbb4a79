#include <windows.h>
// shellapi.h after windows.h, which it needs.
#include <shellapi.h>

#include "platform/argomenti.h"

namespace scenario {

namespace {

std::string utf8_di(const wchar_t* w) {
    const int n = WideCharToMultiByte(CP_UTF8, 0, w, -1, nullptr, 0, nullptr, nullptr);
    if (n <= 1) return {};
    std::string s(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, w, -1, s.data(), n, nullptr, nullptr);
    s.pop_back();  // the terminating NUL
    return s;
}

}  // namespace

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
