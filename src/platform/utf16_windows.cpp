/*
 * Converts between UTF-8 and UTF-16 by calling the system twice: once to measure, once to fill a
 * string of that size.
 */
#include "platform/utf16_windows.h"

#include <windows.h>

namespace scenario {

std::wstring utf16(std::string_view utf8) {
    if (utf8.empty()) return {};
    const int n = static_cast<int>(utf8.size());
    // Given an explicit length, the count includes no terminating null.
    const int lunghezza = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), n, nullptr, 0);
    // A failed measure gives an empty string.
    std::wstring w(static_cast<size_t>(lunghezza > 0 ? lunghezza : 0), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), n, w.data(), lunghezza);
    return w;
}

std::string utf8_di(std::wstring_view utf16) {
    if (utf16.empty()) return {};
    const int n = static_cast<int>(utf16.size());
    const int byte = WideCharToMultiByte(CP_UTF8, 0, utf16.data(), n, nullptr, 0, nullptr, nullptr);
    std::string s(static_cast<size_t>(byte > 0 ? byte : 0), '\0');
    WideCharToMultiByte(CP_UTF8, 0, utf16.data(), n, s.data(), byte, nullptr, nullptr);
    return s;
}

}  // namespace scenario
