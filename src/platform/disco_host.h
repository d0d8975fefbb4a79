#pragma once
// The host's own Disco, chosen when the program is built: DiscoWindows on Windows,
// DiscoPosix elsewhere. Both have the same constructors and the static scarica_file,
// the host's early flush of an open file.
#ifdef _WIN32
#include "platform/disco_windows.h"
#else
#include "platform/disco_posix.h"
#endif

namespace scenario {

#ifdef _WIN32
using DiscoHost = DiscoWindows;
#else
using DiscoHost = DiscoPosix;
#endif

}  // namespace scenario
