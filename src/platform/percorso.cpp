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

}  // namespace scenario
