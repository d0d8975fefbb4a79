#include "platform/cartella.h"

#include <system_error>

#include "platform/file.h"

namespace scenario {

std::filesystem::path cartella_eseguibile() {
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) throw ErroreFile("/proc/self/exe", ec.message());
    return exe.parent_path();
}

}  // namespace scenario
