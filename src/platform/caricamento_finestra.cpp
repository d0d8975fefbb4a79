// The programs' choice of interface. Without a display named the console, and the
// toolkit is never loaded; with one, the window module beside the program is loaded by
// its path and asked for the window. Without the module (a program copied alone, a
// build without the window), or when it or the toolkit does not load, the console.
#include <dlfcn.h>

#include <cstdlib>

#include "platform/cartella.h"
#include "platform/file.h"
#include "platform/interfaccia.h"
#include "platform/modulo_finestra.h"

namespace scenario {

namespace {

// The module of the program's folder, loaded; null when it cannot be. The path is the
// whole one, so the loader never searches for it elsewhere.
void* carica_modulo() {
    std::filesystem::path cartella;
    try {
        cartella = cartella_eseguibile();
    } catch (const ErroreFile&) {
        return nullptr;  // no folder to look in: the console does without one
    }
    return dlopen(nel_cartella(cartella, file_modulo_finestra).c_str(), RTLD_NOW | RTLD_LOCAL);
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
