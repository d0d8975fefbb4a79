#pragma once
// A program's arguments as UTF-8 text, whatever the host hands main: on POSIX the bytes of
// argv; on Windows main's argv is in the ANSI code page, which cannot hold every name
// ("Città" may survive it, "Łódź" does not), so the arguments are read from the wide
// command line instead.
#include <string>
#include <vector>

namespace scenario {

// The arguments after the program's name.
std::vector<std::string> argomenti_utf8(int argc, char** argv);

}  // namespace scenario
