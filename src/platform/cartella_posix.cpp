#include "platform/cartella.h"

#include <system_error>

#include "platform/file.h"
#include "platform/motivo.h"

namespace scenario {

std::filesystem::path cartella_eseguibile() {
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) throw ErroreFile("/proc/self/exe", motivo_di_errno(ec.value()));
    return exe.parent_path();
}

}  // namespace scenario
