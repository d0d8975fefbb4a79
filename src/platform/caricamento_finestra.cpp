// The programs' choice of interface. Without a display named the console, and the
// toolkit is never loaded; with one, the window module embedded in the program is
// loaded from memory and asked for the window.
#include <dlfcn.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

#include "platform/interfaccia.h"
#include "platform/modulo_finestra.h"

namespace scenario {

namespace {

// A host may make anonymous files not executable unless asked (vm.memfd_noexec), so
// the executable kind is asked for; a kernel older than that flag refuses it as unknown.
constexpr unsigned int file_eseguibile = 0x0010U;  // MFD_EXEC, newer than these headers

int crea_file_in_memoria(const char* nome) {
    const int fd = memfd_create(nome, MFD_CLOEXEC | file_eseguibile);
    if (fd >= 0 || errno != EINVAL) return fd;
    return memfd_create(nome, MFD_CLOEXEC);
}

// The module's bytes into an anonymous file that lives in memory only, loaded from
// there; nothing is written to disk. The loader maps what it needs, so the file is
// closed at once. Null when any step fails.
void* carica_modulo() {
    const std::span<const unsigned char> byte = modulo_finestra_incorporato();
    const int fd = crea_file_in_memoria("scenario-finestra");
    if (fd < 0) return nullptr;
    std::size_t fatti = 0;
    while (fatti < byte.size()) {
        const ssize_t n = write(fd, byte.data() + fatti, byte.size() - fatti);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        fatti += static_cast<std::size_t>(n);
    }
    void* modulo = nullptr;
    if (fatti == byte.size()) {
        const std::string percorso = "/proc/self/fd/" + std::to_string(fd);
        modulo = dlopen(percorso.c_str(), RTLD_NOW | RTLD_LOCAL);
    }
    close(fd);
    return modulo;
}

// The window from the module, or null. The module stays loaded for the life of the
// process, window or not: the window's code is in it, and the toolkit's own start-up
// allocations would be lost (and reported as leaks) if it were unloaded.
Interfaccia* apri_finestra() {
    void* modulo = carica_modulo();
    if (modulo == nullptr) return nullptr;
    auto apri = reinterpret_cast<AperturaFinestra>(dlsym(modulo, nome_apertura_finestra));
    return apri != nullptr ? apri() : nullptr;
}

}  // namespace

// Chosen once, at start-up: the window on a display that opens, else standard error.
std::unique_ptr<Interfaccia> crea_interfaccia() {
    const char* display = std::getenv("DISPLAY");
    if (display != nullptr && *display != '\0')
        if (Interfaccia* finestra = apri_finestra()) return std::unique_ptr<Interfaccia>(finestra);
    return std::make_unique<InterfacciaConsole>();
}

}  // namespace scenario
