#pragma once
// The system's reason for a failed file operation, in the programs' one language: the
// host's own texts follow its locale, which on most machines is not the programs'.
#include <string>

namespace scenario {

// The reason for errno value `e`; a value with no text of its own is given with its
// number and the host's text.
std::string motivo_di_errno(int e);

}  // namespace scenario
