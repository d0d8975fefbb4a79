#pragma once
// JSON for scripts: strings escaped, integers as integers, doubles with 17 significant
// digits (they read back bit-exact). Objects and lists of scalars stay on one line.
#include <ostream>
#include <string>

#include "dump/nodo.h"

namespace scenario::strumenti {

std::string in_json(const Nodo& n);
// The same, handed to `out` as it is written.
void scrivi_json(const Nodo& n, std::ostream& out);

// A JSON string literal for UTF-8 text: quotes, backslash and control characters (C0,
// DEL and C1) escaped, so that no byte of a name can steer a terminal.
std::string stringa_json(const std::string& s);

// %.17g, with ".0" after a whole number so that it still reads as a double; JSON has no NaN or
// infinity, so those become the strings "NaN", "Infinity", "-Infinity".
std::string reale_json(double v);

}  // namespace scenario::strumenti
