// The programs' choice of interface on Windows: the window when the process's desktop can
// be seen by someone and the system makes the window, else the console. A service, a
// process its parent started on a hidden window station, or Wine with no X display gets
// the console; nothing ever waits for a box that nobody sees.
#include <windows.h>

#include "platform/finestra_win32.h"
#include "platform/interfaccia.h"
#include "platform/scelta_desktop.h"

namespace scenario {

namespace {

FattiDesktop leggi_fatti() {
    FattiDesktop f;
    if (HWINSTA stazione = GetProcessWindowStation()) {
        USEROBJECTFLAGS flag{};
        DWORD n = 0;
        if (GetUserObjectInformationW(stazione, UOI_FLAGS, &flag, sizeof flag, &n))
            f.stazione_visibile = (flag.dwFlags & WSF_VISIBLE) != 0;
    }
    DWORD sessione = 0;
    if (ProcessIdToSessionId(GetCurrentProcessId(), &sessione)) f.sessione = sessione;
    return f;
}

}  // namespace

std::unique_ptr<Interfaccia> crea_interfaccia() {
    if (desktop_visibile(leggi_fatti()))
        if (auto finestra = InterfacciaWin32::apri()) return finestra;
    return std::make_unique<InterfacciaConsole>();
}

}  // namespace scenario
