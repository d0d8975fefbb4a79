/*
 * Runs the plot command from its arguments to a written SVG. The arguments are first sorted into a
 * request, where each file takes the slot of its kind and the first usage error is kept. The three
 * files are then read in the order of GenereFile, so that the results can be indexed by kind. Only
 * when all of them are read is the picture built and written, and its path printed.
 */
#include "tools/plot.h"

#include <filesystem>
#include <optional>

#include "app/versione.h"
#include "platform/file.h"
#include "tools/dump.h"
#include "tools/file_scenario.h"
#include "tools/grafico.h"

namespace scenario::strumenti {

const char* const uso_plot =
    "uso: scenario-plot [--out FILE.svg] LINEA_linea.dat LINEA_TRENO.dat LINEA_TRENO.sim\n"
    "     scenario-plot --help | --version\n"
    "Disegna uno scenario compilato in una sola immagine SVG: la pianta della linea con\n"
    "stazioni, segnali e cartelli, e lungo il percorso la quota dalle pendenze, la velocita'\n"
    "limite della linea, l'aderenza, i tratti di montagna, i rallentamenti e i codici.\n"
    "I tre file vanno in qualsiasi ordine; ognuno si riconosce dalla fine del nome.\n"
    "Uscita predefinita: il nome del file .sim con .svg al posto di .sim.\n"
    "Stato di uscita: 0 fatto, 1 un file non si legge, non si decodifica o non si scrive,\n"
    "64 uso errato.\n";

namespace {

struct Richiesta {
    bool aiuto = false;
    bool versione = false;
    std::optional<std::filesystem::path> uscita;
    std::optional<std::filesystem::path> file[3];  // indexed by GenereFile
    std::string errore;
};

// The kind comes from the name alone, so a file that does not exist passes here and is reported
// when it is read.
void assegna(Richiesta& r, const std::string& a) {
    const auto g = genere_file(a);
    if (!g) {
        r.errore = a + ": non e' un file di scenario (il nome deve finire in _linea.dat, .sim o .dat)";
        return;
    }
    auto& posto = r.file[static_cast<int>(*g)];
    if (posto) r.errore = "due file dello stesso genere: " + posto->string() + " e " + a;
    posto = a;
}

Richiesta interpreta(const std::vector<std::string>& argomenti) {
    Richiesta r;
    // Stops at the first error. So "--bogus --help" is a usage error, while "--help --bogus" still
    // prints the help, because esegui_plot looks at aiuto before errore.
    for (size_t i = 0; i < argomenti.size() && r.errore.empty(); ++i) {
        const std::string& a = argomenti[i];
        if (a == "--help" || a == "-h") {
            r.aiuto = true;
        } else if (a == "--version") {
            r.versione = true;
        } else if (a == "--out") {
            if (i + 1 == argomenti.size()) r.errore = "--out vuole un nome di file";
            else r.uscita = argomenti[++i];
        } else if (a.size() > 1 && a[0] == '-') {
            r.errore = "unknown option " + a;
        } else {
            assegna(r, a);
        }
    }
    // Missing files matter only when there is a picture to draw, and an earlier error is not
    // overwritten.
    if (!r.aiuto && !r.versione && r.errore.empty())
        for (const auto& f : r.file)
            if (!f) r.errore = "servono tre file: il profilo, le celle del percorso e la tabella delle voci";
    return r;
}

}  // namespace

int esegui_plot(const std::vector<std::string>& argomenti, std::ostream& out, std::ostream& err) {
    const Richiesta r = interpreta(argomenti);
    if (r.aiuto) {
        out << uso_plot;
        return uscita_ok;
    }
    if (r.versione) {
        out << riga_versione("scenario-plot");
        return uscita_ok;
    }
    if (!r.errore.empty()) {
        err << "scenario-plot: " << r.errore << "\n" << uso_plot;
        return uscita_uso;
    }
    std::vector<FileScenario> letti;
    bool difetti = false;
    // The loop goes on after a failure so that one run reports every unreadable file.
    for (int g = 0; g < 3; ++g) {
        try {
            letti.push_back(leggi_file_scenario(*r.file[g], static_cast<GenereFile>(g)));
        } catch (const ErroreFileScenario& e) {
            err << "scenario-plot: " << e.what() << "\n";
            difetti = true;
        }
    }
    // Must come before the indexing below: a failed read adds nothing to letti, which would shift
    // the later kinds.
    if (difetti) return uscita_file_difettoso;
    const auto& profilo = letti[static_cast<int>(GenereFile::profilo)].profilo;
    const auto& voci = letti[static_cast<int>(GenereFile::voci)].voci;
    const auto& celle = letti[static_cast<int>(GenereFile::percorso)].celle;
    // The path is copied before its extension is replaced, so L_T.sim gives L_T.svg in the same
    // folder.
    const auto destinazione =
        r.uscita ? *r.uscita : std::filesystem::path(*r.file[static_cast<int>(GenereFile::voci)]).replace_extension(".svg");
    try {
        sostituisci_file(destinazione, disegna_grafico(profilo, celle, voci));
    } catch (const ErroreFile& e) {
        err << "scenario-plot: " << e.what() << "\n";
        return uscita_file_difettoso;
    }
    out << destinazione.string() << "\n";
    return uscita_ok;
}

}  // namespace scenario::strumenti
