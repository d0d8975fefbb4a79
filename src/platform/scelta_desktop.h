#pragma once
// Whether this process's windows can be seen by someone, from plain facts of its session
// that the Windows host reads (scelta_finestra_win32.cpp). The choice between the window
// and the console stands apart so that it is tested on every host.
#include <optional>

namespace scenario {

struct FattiDesktop {
    // The visible flag (WSF_VISIBLE) of the process's window station: a service's own
    // station, or one a parent made to run its child out of sight, has none. Nothing when
    // it cannot be read (no window station at all).
    std::optional<bool> stazione_visibile;
    // The process's session; nothing when it cannot be read. Session 0 is the services':
    // nobody sees its windows, an interactive service's neither.
    std::optional<unsigned long> sessione;
};

// True when a window is worth trying: someone could see it and close the box. A box that
// nobody sees waits for ever, so whatever is unknown counts as no desktop.
bool desktop_visibile(const FattiDesktop& fatti);

}  // namespace scenario
