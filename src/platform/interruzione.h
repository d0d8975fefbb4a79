#pragma once
// The test hook of the file writers: SCENARIO_INTERROMPI_SCRITTURA="<end of a file
// name>:<N>" kills the process after N bytes of that file, as a crash or a power cut
// would, to show that no final file is ever left half-written.
//
// The hook is chosen when a program is linked, never by a setting it reads: the
// platform library holds the version that never interrupts (interruzione_assente.cpp),
// and only the test programs, the test variants of the programs and the programs of
// a build configured with SCENARIO_GANCIO_INTERRUZIONE link interruzione_prova.cpp,
// whose definition the linker then takes instead. The programs a plain build makes
// (script/run's) hold no code that looks at the variable.
#include <cstddef>
#include <filesystem>

namespace scenario {

// How many bytes of `file` a writer may still write before it kills itself; SIZE_MAX
// for no limit.
size_t byte_prima_di_interrompere(const std::filesystem::path& file);

}  // namespace scenario
