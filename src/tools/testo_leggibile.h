#pragma once
// The readable form of a value tree: one "key: value" line per field, nested objects
// indented, and every element of a list on a line of its own as "key value, key value".
// A top-level list (one document per file) is written as blocks separated by a blank line.
#include <string>

#include "tools/nodo.h"

namespace scenario::strumenti {

std::string in_testo(const Nodo& n);

// One object or list on one line: "key value, key (nested, ...)".
std::string in_riga(const Nodo& n);

// A scalar as the readable form shows it: integers plainly, doubles in their shortest
// exact form (with ".0" when whole), null as "-", text as it is unless it needs quotes
// (empty, or holding spaces, commas, quotes or brackets).
std::string scalare_leggibile(const Nodo& n);

}  // namespace scenario::strumenti
