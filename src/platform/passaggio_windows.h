#pragma once
// Windows only: a name refused for a moment. While another process has a file open, or
// is deleting it, Windows refuses its name (access denied, a sharing violation); another
// run looking at its outputs, a virus scanner or the simulator's loader each holds one
// only briefly. Such a call is tried again, 5 ms apart, for up to a second; a file held
// longer fails with the system's reason.
#include <windows.h>

namespace scenario {

inline constexpr int tentativi_di_passaggio = 200;

inline bool di_passaggio(DWORD errore) {
    return errore == ERROR_ACCESS_DENIED || errore == ERROR_SHARING_VIOLATION;
}

// Before the next try.
inline void attendi_passaggio() {
    Sleep(5);
}

}  // namespace scenario
