#pragma once
// Standard output and error as the host writes them. On POSIX, bytes to descriptors 1 and
// 2. On Windows, to a console the programs' UTF-8 text is shown as UTF-16
// (WriteConsoleW), so that accents show right in cmd.exe and PowerShell whatever the
// console's code page; to a file or a pipe, the bytes as they are, as on POSIX.
#include <cstddef>
#include <optional>
#include <string>

namespace scenario {

enum class Standard { uscita, errore };

// Writes all `n` bytes: the reason of the failure, none when every byte was written.
std::optional<std::string> scrivi_standard(Standard s, const char* p, size_t n);

// Closes standard output, so that an error the file system reports only at the close (a
// network file system, a quota) is seen too: its reason, or none.
std::optional<std::string> chiudi_uscita_standard();

// Whether std::cerr must write through scrivi_standard too: on Windows, where the C
// library would hand a console the UTF-8 bytes for its own code page to misread.
bool errore_standard_convertito();

// Standard input read as the bytes that come: on Windows the C library's text mode would
// drop the CR of CR LF and end the input at a Ctrl-Z, so a framed protocol's byte counts
// would not hold.
void ingresso_binario();

// A write to a pipe whose reader has gone fails with a reason, instead of ending the
// process with a signal (POSIX's SIGPIPE; Windows has no such signal).
void scritture_senza_segnale();

}  // namespace scenario
