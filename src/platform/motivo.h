#pragma once
// The system's reason for a failed file operation, in the programs' one language: the
// host's own texts follow its locale, which on most machines is not the programs'.
#include <string>

namespace scenario {

// The reason for errno value `e`; a value with no text of its own is given with its
// number and the host's text.
std::string motivo_di_errno(int e);

#ifdef _WIN32
// The reason for a Windows error code (GetLastError): the same text as the errno value
// of the same meaning; a code with no text of its own is given with its number and the
// system's text.
std::string motivo_di_errore_windows(unsigned long codice);
#endif

}  // namespace scenario
