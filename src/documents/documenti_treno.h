#pragma once
// The train card and the slowdown order of an author's own train, generated from its
// compiled descriptions in the layouts of the built-in ones. Their lines are bytes of
// Windows-1252, as the entry table holds the names, and end with the end marker.
// What the descriptions do not give (the class, the braked mass in tonnes, a running
// speed, a second time for a stop) is left blank, never made up.
#include <string>
#include <vector>

#include "model/letture_treno.h"
#include "model/voce.h"

namespace scenario {

struct TrenoCompilato {
    Voci voci{};           // the entry table: names, stations, progressives, braked mass
    LettureTreno letture;  // the speed-limit and slowdown records as read
};

// The card: one form per 30 rows of the timetable, each form whole.
std::vector<std::string> righe_scheda_treno(const TrenoCompilato& t);

// The slowdown order: one form per 25 slowdowns, "NESSUN RALLENTAMENTO" without any.
std::vector<std::string> righe_rallentamenti_treno(const TrenoCompilato& t);

// The bytes of a file of Windows-1252 lines: each line followed by CR LF, up to the
// end marker, which is not written. No conversion.
std::string testo_di_righe_cp1252(const std::vector<std::string>& righe);

}  // namespace scenario
