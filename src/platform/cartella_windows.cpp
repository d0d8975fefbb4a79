#include <windows.h>

#include <string>

#include "platform/cartella.h"
#include "platform/file.h"
#include "platform/motivo.h"

namespace scenario {

// From GetModuleFileNameW, in a buffer made larger until the whole name fits (a name
// cut short is returned with the buffer's size and no error on Windows 10).
std::filesystem::path cartella_eseguibile() {
    std::wstring nome(MAX_PATH, L'\0');
    for (;;) {
        const DWORD n = GetModuleFileNameW(nullptr, nome.data(), static_cast<DWORD>(nome.size()));
        if (n == 0)
            throw ErroreFile("GetModuleFileNameW", motivo_di_errore_windows(GetLastError()));
        if (n < nome.size()) {
            nome.resize(n);
            return std::filesystem::path(nome).parent_path();
        }
        nome.resize(nome.size() * 2);
    }
}

}  // namespace scenario
