#include "tools/plot.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <optional>

#include "platform/file.h"
#include "tools/coerenza.h"
#include "tools/dump.h"
#include "tools/file_scenario.h"
#include "tools/grafico.h"

namespace scenario::strumenti {

const char* const uso_plot =
    "usage: scenario-plot [--out FILE.svg] [--da KM] [--a KM] LINE_linea.dat LINE_TRAIN.dat LINE_TRAIN.sim\n"
    "Draws a compiled scenario as one SVG picture: the plan of the line with its stations,\n"
    "signals, signs and speed boards, and along the route the height from the gradients,\n"
    "the curvature, the line speed limit, the adhesion, mountain stretches, slowdowns and\n"
    "code points. Every mark shows its decoded fields when the pointer rests on it.\n"
    "--da KM --a KM draws only the stretch from km KM to km KM, on every panel.\n"
    "The three files may come in any order; each is recognised by the end of its name,\n"
    "and they must come from one compile.\n"
    "Default output: the .sim file's name with .svg in place of .sim.\n"
    "Exit status: 0 done, 1 a file cannot be read, decoded or written, or the files do not\n"
    "belong together, 64 wrong usage.\n";

namespace {

struct Richiesta {
    bool aiuto = false;
    std::optional<std::filesystem::path> uscita;
    TrattoDaDisegnare tratto;
    std::optional<std::filesystem::path> file[3];  // indexed by GenereFile
    std::string errore;
};

// "12.5" is 12500 m; a position from 0 to 2000 km, to the metre.
std::optional<int32_t> metri_da_km(const std::string& s) {
    char* fine = nullptr;
    const double km = std::strtod(s.c_str(), &fine);
    if (s.empty() || *fine != '\0' || !(km >= 0 && km <= 2000)) return std::nullopt;
    return static_cast<int32_t>(std::lround(km * 1000));
}

void assegna(Richiesta& r, const std::string& a) {
    const auto g = genere_file(a);
    if (!g) {
        r.errore = a + ": not a scenario file (expected a name ending in _linea.dat, .sim or .dat)";
        return;
    }
    auto& posto = r.file[static_cast<int>(*g)];
    if (posto) r.errore = "two files of the same kind: " + posto->string() + " and " + a;
    posto = a;
}

Richiesta interpreta(const std::vector<std::string>& argomenti) {
    Richiesta r;
    for (size_t i = 0; i < argomenti.size() && r.errore.empty(); ++i) {
        const std::string& a = argomenti[i];
        if (a == "--help" || a == "-h") {
            r.aiuto = true;
        } else if (a == "--out") {
            if (i + 1 == argomenti.size()) r.errore = "--out needs a file name";
            else r.uscita = argomenti[++i];
        } else if (a == "--da" || a == "--a") {
            auto& dove = a == "--da" ? r.tratto.da : r.tratto.a;
            if (i + 1 == argomenti.size()) r.errore = a + " needs a position in km";
            else if (!(dove = metri_da_km(argomenti[++i])))
                r.errore = a + " " + argomenti[i] + ": not a position in km from 0 to 2000 (e.g. 12.5)";
        } else if (a.size() > 1 && a[0] == '-') {
            r.errore = "unknown option " + a;
        } else {
            assegna(r, a);
        }
    }
    if (!r.aiuto && r.errore.empty())
        for (const auto& f : r.file)
            if (!f) r.errore = "three files are needed: the profile, the track cells and the entry table";
    if (r.errore.empty() && r.tratto.da && r.tratto.a && *r.tratto.a <= *r.tratto.da)
        r.errore = "--a must lie beyond --da";
    return r;
}

}  // namespace

int esegui_plot(const std::vector<std::string>& argomenti, std::ostream& out, std::ostream& err) {
    const Richiesta r = interpreta(argomenti);
    if (r.aiuto) {
        out << uso_plot;
        return uscita_ok;
    }
    if (!r.errore.empty()) {
        err << "scenario-plot: " << r.errore << "\n" << uso_plot;
        return uscita_uso;
    }
    const auto& nome_profilo = *r.file[static_cast<int>(GenereFile::profilo)];
    const auto& nome_voci = *r.file[static_cast<int>(GenereFile::voci)];
    const auto& nome_celle = *r.file[static_cast<int>(GenereFile::percorso)];
    std::optional<FileScenario> voci, celle;
    Piano piano;
    bool difetti = false;
    const auto leggi = [&](auto f) {
        try {
            f();
        } catch (const ErroreFileScenario& e) {
            err << "scenario-plot: " << e.what() << "\n";
            difetti = true;
        }
    };
    leggi([&] { piano = leggi_piano(nome_profilo); });
    leggi([&] { celle = leggi_file_scenario(nome_celle, GenereFile::percorso); });
    leggi([&] { voci = leggi_file_scenario(nome_voci, GenereFile::voci); });
    if (difetti) return uscita_file_difettoso;
    const auto diversi = disaccordi({nome_profilo.string(), nome_celle.string(), nome_voci.string()}, piano.L(),
                                    celle->celle, voci->voci);
    for (const auto& d : diversi) err << "scenario-plot: " << d << "\n";
    if (!diversi.empty()) {
        err << "scenario-plot: give the profile, the track cells and the entry table of one compile\n";
        return uscita_file_difettoso;
    }
    const auto destinazione = r.uscita ? *r.uscita : std::filesystem::path(nome_voci).replace_extension(".svg");
    try {
        sostituisci_file(destinazione, disegna_grafico(piano, celle->celle, voci->voci, r.tratto));
    } catch (const ErroreFile& e) {
        err << "scenario-plot: " << e.what() << "\n";
        return uscita_file_difettoso;
    }
    out << destinazione.string() << "\n";
    return uscita_ok;
}

}  // namespace scenario::strumenti
