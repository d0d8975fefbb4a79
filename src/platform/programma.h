#pragma once
// The one run skeleton of the thin mains: the command line parsed against the program's
// options, --help and --version answered on standard output (exit 0), wrong usage told
// on standard error with the usage's synopsis (exit 64), and only then the program's body.
#include <cstddef>
#include <functional>
#include <ostream>
#include <string>
#include <variant>
#include <vector>

#include "platform/opzioni.h"
#include "platform/stati_uscita.h"

namespace scenario {

inline constexpr const char* messaggio_memoria_esaurita =
    "memoria esaurita: l'esecuzione si ferma qui; liberare memoria o ridurre le descrizioni";

struct Programma {
    std::string nome;              // "scenario-compile"
    std::string uso;               // the usage text, each line ending in a newline
    std::vector<Opzione> opzioni;  // --help (-h) and --version come with every program
    size_t operandi_massimi = 0;   // more operands than this is wrong usage, before --help
};

// What the skeleton answers by itself: exit status 0 on standard output, else on
// standard error.
struct Risposta {
    int stato = 0;
    std::string testo;
};

// What wrong usage shows of the usage text: its synopsis (the lines up to the first that
// is not indented) and where the rest is ("<nome> --help"), so that the cause is not lost
// above the whole help.
std::string uso_breve(const std::string& nome, const std::string& uso);

// "<nome>: <perche>" and uso_breve, exit status 64.
Risposta uso_errato(const Programma& p, const std::string& perche);

// The parsed command line for the body, or the skeleton's own answer.
std::variant<RigaComando, Risposta> interpreta(const Programma& p,
                                               const std::vector<std::string>& argomenti);

// Prints the answer where it goes, standard output or error (or the streams given for
// them); returns its exit status.
int rispondi(const Risposta& r);
int rispondi(const Risposta& r, std::ostream& out, std::ostream& err);

// interpreta on `argomenti`, then either the answer on `out` or `err` or what `corpo`
// returns: the whole run of a program on the caller's streams, for the tools' tests and
// fuzz targets.
int esegui_su_flussi(const Programma& p, const std::vector<std::string>& argomenti,
                     std::ostream& out, std::ostream& err,
                     const std::function<int(const RigaComando&)>& corpo);

// interpreta on argv, then either the answer or what `corpo` returns; standard output
// checked to its end (con_uscita_controllata: status 3 when it was not all written), and
// a body that runs out of memory is told so (exit status 3).
int esegui_main(const Programma& p, int argc, char** argv,
                const std::function<int(const RigaComando&)>& corpo);

}  // namespace scenario
