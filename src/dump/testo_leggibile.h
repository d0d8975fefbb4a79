#pragma once
// The readable form of a value tree: one "key: value" line per field, nested objects
// indented, and every element of a list on a line of its own as "key value, key value".
// A top-level list (one document per file) is written as blocks separated by a blank line.
#include <ostream>
#include <string>

#include "dump/nodo.h"

namespace scenario::strumenti {

std::string in_testo(const Nodo& n);
// The same, handed to `out` as it is written.
void scrivi_testo(const Nodo& n, std::ostream& out);

// One object or list on one line: "key value, key (nested, ...)".
std::string in_riga(const Nodo& n);

// A scalar as the readable form shows it: integers plainly, doubles in their shortest
// exact form (with ".0" when whole), null as "-", text as it is unless it needs quotes
// (empty, or holding spaces, commas, quotes, brackets or control characters, which are
// then escaped as JSON escapes them).
std::string scalare_leggibile(const Nodo& n);

}  // namespace scenario::strumenti
