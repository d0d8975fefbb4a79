#include "platform/percorso.h"

namespace scenario {

// The C++ library's UTF-8 forms of a path are the host's own conversion: none on POSIX,
// UTF-8 to and from UTF-16 on Windows.
std::filesystem::path percorso_utf8(std::string_view utf8) {
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

std::string utf8_del_percorso(const std::filesystem::path& p) {
    const std::u8string u = p.u8string();
    return std::string(u.begin(), u.end());
}

std::filesystem::path percorso_di_uri_file(std::string_view utf8) {
#ifdef _WIN32
    const auto lettera = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
    if (utf8.size() >= 3 && utf8[0] == '/' && lettera(utf8[1]) && utf8[2] == ':')
        utf8.remove_prefix(1);
#endif
    return percorso_utf8(utf8);
}

}  // namespace scenario
