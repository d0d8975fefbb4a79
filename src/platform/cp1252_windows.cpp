#include <windows.h>

#include <vector>

#include "platform/cp1252.h"

namespace scenario {

namespace {

constexpr UINT windows_1252 = 1252;

std::wstring largo_da(UINT pagina, DWORD modo, std::string_view testo) {
    if (testo.empty()) return {};
    const int n = static_cast<int>(testo.size());
    const int w = MultiByteToWideChar(pagina, modo, testo.data(), n, nullptr, 0);
    if (w <= 0) return {};
    std::wstring largo(static_cast<size_t>(w), L'\0');
    MultiByteToWideChar(pagina, modo, testo.data(), n, largo.data(), w);
    return largo;
}

// The five bytes the code page leaves unassigned, which the system reads as the C1
// controls of the same numbers and writes back: no character of the code page.
bool non_assegnato(wchar_t c) {
    return c == 0x81 || c == 0x8D || c == 0x8F || c == 0x90 || c == 0x9D;
}

// `largo` in Windows-1252, or none when a character has no byte there (the system's
// "best fit" forms, 'a' for U+0101, refused).
std::optional<std::string> stretto_1252(std::wstring_view largo) {
    if (largo.empty()) return std::string();
    for (const wchar_t c : largo)
        if (non_assegnato(c)) return std::nullopt;
    const int n = static_cast<int>(largo.size());
    BOOL sostituito = FALSE;
    const int b = WideCharToMultiByte(windows_1252, WC_NO_BEST_FIT_CHARS, largo.data(), n, nullptr,
                                      0, nullptr, &sostituito);
    if (b <= 0 || sostituito) return std::nullopt;
    std::string stretto(static_cast<size_t>(b), '\0');
    WideCharToMultiByte(windows_1252, WC_NO_BEST_FIT_CHARS, largo.data(), n, stretto.data(), b,
                        nullptr, &sostituito);
    return stretto;
}

// The byte of the first character that is not UTF-8 or has no byte in Windows-1252: the
// failure's place, looked for only once the whole conversion has failed.
size_t primo_non_rappresentabile(std::string_view utf8) {
    for (size_t i = 0; i < utf8.size();) {
        const auto c = carattere_utf8(utf8.substr(i));
        if (!c || !stretto_1252(largo_da(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.substr(i, c->byte))))
            return i;
        i += c->byte;
    }
    return utf8.size();
}

}  // namespace

std::string a_cp1252(std::string_view utf8) {
    if (utf8.empty()) return {};
    // Strict both ways: bytes that are not UTF-8, and characters the code page lacks, fail.
    const std::wstring largo =
        utf8_valido(utf8) ? largo_da(CP_UTF8, MB_ERR_INVALID_CHARS, utf8) : std::wstring();
    if (!largo.empty())
        if (auto stretto = stretto_1252(largo)) return std::move(*stretto);
    throw ErroreCodifica("carattere non rappresentabile in Windows-1252 al byte " +
                         std::to_string(primo_non_rappresentabile(utf8)) + " di \"" +
                         std::string(utf8) + "\"");
}

std::string da_cp1252(std::string_view cp1252) {
    std::wstring largo = largo_da(windows_1252, 0, cp1252);
    for (wchar_t& c : largo)
        if (non_assegnato(c)) c = 0xFFFD;
    if (largo.empty()) return {};
    const int n = static_cast<int>(largo.size());
    const int b = WideCharToMultiByte(CP_UTF8, 0, largo.data(), n, nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<size_t>(b > 0 ? b : 0), '\0');
    WideCharToMultiByte(CP_UTF8, 0, largo.data(), n, utf8.data(), b, nullptr, nullptr);
    return utf8;
}

}  // namespace scenario
