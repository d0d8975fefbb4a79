#pragma once
// scenario-compile --template: the built-in descriptions as the start of an author's own.
#include <filesystem>
#include <ostream>

#include "platform/stati_uscita.h"

namespace scenario {

// Writes the built-in line and train descriptions into `cartella` (made when missing)
// under their own names, as the program writes them: Windows-1252, CR LF; the train's
// with one slowdown and one code point added for the author to copy. An author's
// edited description is never replaced: when either file is already there nothing is
// written, `errori` says which, and the result is uscita_modello_presente. Otherwise the
// written files are named on `uscita` and the result is 0. A file or folder that cannot
// be made throws ErroreFile.
int scrivi_modello(const std::filesystem::path& cartella, std::ostream& uscita,
                   std::ostream& errori);

}  // namespace scenario
