/*
 * Turns a command line into one SVG image or one HTML page of a compiled scenario. The arguments
 * become a `Richiesta`, whose three file slots are filled from the operands or from neighbouring
 * names; the files are then read, checked against each other and drawn in memory, and the result
 * is written last. A faulty argument travels as text in `errore`, while a faulty file or position
 * is reported on `err` and travels as an exit status. Each stage relies on the one before: the
 * slots and decoded files are dereferenced without a test once the earlier check has passed.
 */
#include "plot/plot.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <variant>

#include "dump/dump.h"
#include "dump/lettura_file.h"
#include "output/coerenza.h"
#include "output/nomi_file.h"
#include "platform/cartella.h"
#include "platform/file.h"
#include "plot/elementi_linea.h"
#include "plot/grafico.h"
#include "plot/grafico_parti.h"
#include "plot/pagina.h"

namespace scenario::strumenti {

// The limits quoted here (width 1000 to 10000) are tested separately in `richiesta`, so a change
// to one needs the other.
const char* const uso_plot =
    "uso: scenario-plot [--html] [--out FILE] [--width PX] [--da KM] [--a KM] LINEA_linea.dat\n"
    "                   LINEA_TRENO.dat LINEA_TRENO.sim\n"
    "     scenario-plot [--html] [--out FILE] [--width PX] [--da KM] [--a KM] LINEA_TRENO.sim\n"
    "     scenario-plot --help | --version\n"
    "Disegna uno scenario compilato in una sola immagine SVG: la pianta della linea con\n"
    "stazioni, segnali, cartelli e tabelle di velocita', e lungo il percorso la quota dalle\n"
    "pendenze, la curvatura, la velocita' limite della linea, l'aderenza, i tratti di\n"
    "montagna, i rallentamenti e i codici. Ogni segno mostra i suoi campi decodificati\n"
    "quando il puntatore vi si ferma.\n"
    "--da KM --a KM disegna solo il tratto dal km KM al km KM, su ogni pannello.\n"
    "--width PX larghezza dell'immagine SVG in pixel, da 1000 a 10000 (predefinita 1400).\n"
    "--html scrive invece una pagina interattiva (un solo file, che si apre senza rete):\n"
    "la pianta e i pannelli lungo il percorso su un solo asse dei km, da avvicinare con la\n"
    "rotella o trascinando una finestra, la lettura dei valori sotto il puntatore e la\n"
    "tabella delle stazioni.\n"
    "I tre file vanno in qualsiasi ordine; ognuno si riconosce dalla fine del nome, e\n"
    "devono venire da una sola compilazione. Dato solo LINEA_TRENO.sim (o .dat), gli altri\n"
    "due si cercano accanto a lui per nome.\n"
    "Uscita predefinita: il nome del file .sim con .svg (o .html) al posto di .sim.\n"
    "Stato di uscita: 0 fatto, 1 un file non si legge, non si decodifica o non si scrive,\n"
    "o i file non sono dello stesso scenario, 3 l'uscita standard non si scrive,\n"
    "64 uso errato (anche un --out che e' un dispositivo, una FIFO o un socket, e --da o --a\n"
    "oltre la fine della linea).\n";

// The options marked `true` are those whose value `richiesta` reads; `html` is only tested for
// presence.
const Programma programma_plot{
    "scenario-plot",
    uso_plot,
    {{"html"}, {"out", true}, {"da", true}, {"a", true}, {"width", true}},
    SIZE_MAX};

namespace {

// An empty `errore` means the request can be used and every slot of `file` is set. With an error
// the other fields may be half filled and must not be read.
struct Richiesta {
    bool html = false;
    std::optional<std::filesystem::path> uscita;
    TrattoDaDisegnare tratto;
    std::optional<std::filesystem::path> file[3];  // indexed by GenereFile
    std::string errore;
};

// "12.5" is 12500 m; a position from 0 to 2000 km, to the metre.
std::optional<int32_t> metri_da_km(const std::string& s) {
    char* fine = nullptr;
    const double km = std::strtod(s.c_str(), &fine);
    // The empty string needs its own test because `strtod` leaves `fine` on the terminator there
    // too. The range is written as a negated "inside" so that NaN, which fails every comparison,
    // is refused. The upper limit gives 2000000 m, well within `int32_t`.
    if (s.empty() || *fine != '\0' || !(km >= 0 && km <= 2000)) return std::nullopt;
    return static_cast<int32_t>(std::lround(km * 1000));
}

// Puts one operand in the slot of its kind, judged by the name alone, which is why operand order
// does not matter.
void assegna(Richiesta& r, const std::string& a) {
    const auto g = genere_file(percorso_utf8(a));
    if (!g) {
        r.errore =
            a + ": non e' un file di scenario (il nome deve finire in _linea.dat, .sim o .dat)";
        return;
    }
    auto& posto = r.file[static_cast<int>(*g)];
    // The message must be built before the slot is overwritten, since it quotes the earlier path.
    if (posto) r.errore = "due file dello stesso genere: " + utf8_del_percorso(*posto) + " e " + a;
    posto = percorso_utf8(a);
}

// Given only "X_T.sim" or "X_T.dat", the other two files of the scenario by their names:
// "X_T.dat" or "X_T.sim" beside it, and the profile "X_linea.dat" of its line, where X is
// the longest part of the name before a "_" for which that profile is there.
void completa_dal_nome(Richiesta& r) {
    auto& voci = r.file[static_cast<int>(GenereFile::voci)];
    auto& celle = r.file[static_cast<int>(GenereFile::percorso)];
    auto& profilo = r.file[static_cast<int>(GenereFile::profilo)];
    // Goes on only with no profile and exactly one of the other two files. Other incomplete sets
    // are left as they are, and `richiesta` reports them.
    if (profilo || (voci.has_value() == celle.has_value())) return;
    const std::filesystem::path dato = voci ? *voci : *celle;
    const std::string radice = utf8_del_percorso(dato.stem());
    // The neighbour's name is derived without looking on disk; only the profile is searched for
    // here.
    if (!voci) voci = std::filesystem::path(dato).replace_extension(percorso_utf8(coda_file_voci));
    if (!celle)
        celle = std::filesystem::path(dato).replace_extension(percorso_utf8(coda_file_percorso));
    // Tries the longest prefix first: for "A_B_C" it looks for the profile of "A_B", then of "A".
    // Stopping at `i > 0` excludes an empty line name and keeps `i - 1` from wrapping round.
    for (size_t i = radice.rfind('_'); i != std::string::npos && i > 0;
         i = radice.rfind('_', i - 1)) {
        const auto p = nel_cartella(dato.parent_path(), nome_file_profilo(radice.substr(0, i)));
        if (file_esiste(p)) {
            profilo = p;
            return;
        }
    }
    r.errore = utf8_del_percorso(dato) + ": non si trova il profilo della linea accanto (un file " +
               "LINEA_linea.dat per un nome " + radice + " = LINEA_TRENO): indicare i tre file";
}

Richiesta richiesta(const RigaComando& c) {
    Richiesta r;
    r.html = c.ha("html");
    if (c.ha("out")) r.uscita = percorso_utf8(c.valore("out"));
    if (c.ha("width")) {
        const std::string w = c.valore("width");
        char* fine = nullptr;
        const long px = std::strtol(w.c_str(), &fine, 10);
        // "1400px" fails because `fine` stops at the "p". A number too big for `long` is clamped
        // by `strtol` and so falls outside the range.
        if (w.empty() || *fine != '\0' || px < 1000 || px > 10000) {
            r.errore = "--width " + w + ": non e' una larghezza in pixel da 1000 a 10000";
            return r;
        }
        r.tratto.larghezza = static_cast<double>(px);
    }
    for (const auto& [nome, valore] : c.opzioni) {
        if (nome != "da" && nome != "a") continue;
        auto& dove = nome == "da" ? r.tratto.da : r.tratto.a;
        // Stores the result and tests it at once: an empty optional here means a bad value,
        // whereas an option not given never reaches this line.
        if (!(dove = metri_da_km(valore)))
            r.errore = "--" + nome + " " + valore +
                       ": non e' una posizione in km da 0 a 2000 (per esempio 12.5)";
        if (!r.errore.empty()) return r;
    }
    for (const auto& a : c.operandi) {
        assegna(r, a);
        if (!r.errore.empty()) return r;
    }
    if (r.errore.empty()) completa_dal_nome(r);
    if (r.errore.empty())
        for (const auto& f : r.file)
            if (!f)
                r.errore =
                    "servono tre file: il profilo, le celle del percorso e la tabella delle voci";
    // Equal ends are refused too, as the stretch would have no length. The line's own length is
    // not known until the files are read, so that check is in `grafico_dei_file`.
    if (r.errore.empty() && r.tratto.da && r.tratto.a && *r.tratto.a <= *r.tratto.da)
        r.errore = "--a deve stare oltre --da";
    return r;
}

}  // namespace

// Returns the drawing with `uscita_completa`, or another status with empty text after writing the
// reason to `err`.
GraficoDeiFile grafico_dei_file(const std::filesystem::path& nome_profilo,
                                const std::filesystem::path& nome_celle,
                                const std::filesystem::path& nome_voci,
                                const TrattoDaDisegnare& tratto, std::ostream& err, bool html) {
    std::optional<FileScenario> voci, celle;
    Piano piano;
    bool difetti = false;
    // Catches each file's error separately, so that one run reports every unreadable file instead
    // of stopping at the first.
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
    // Must come before `celle` and `voci` are dereferenced: a failed read leaves them empty.
    if (difetti) return {uscita_file_difettoso, {}};
    const auto diversi = disaccordi({utf8_del_percorso(nome_profilo), utf8_del_percorso(nome_celle),
                                     utf8_del_percorso(nome_voci)},
                                    piano.L(), celle->celle, voci->voci);
    for (const auto& d : diversi) err << "scenario-plot: " << d << "\n";
    if (!diversi.empty()) {
        err << "scenario-plot: indicare il profilo, le celle del percorso e la tabella delle voci "
               "di una sola compilazione\n";
        return {uscita_file_difettoso, {}};
    }
    // A stretch the route does not reach would draw an empty picture: the author meant
    // another line or another unit, and is told the line's length.
    const int32_t percorso =
        grafico::metri_del_percorso(celle->celle, elementi_linea(celle->celle, voci->voci));
    const auto fuori = [&](const char* opzione, int32_t m) {
        err << "scenario-plot: --" << opzione << " " << grafico::km(m)
            << ": oltre la fine della linea, lunga " << grafico::km(percorso)
            << " km: indicare posizioni da 0 a " << grafico::km(percorso) << "\n"
            << uso_plot;
        return GraficoDeiFile{uscita_uso, {}};
    };
    // The two limits differ on purpose: on a line of 12500 m, `--da 12.5` leaves nothing to draw
    // and is refused, while `--a 12.5` is exactly the end and is accepted.
    if (tratto.da && *tratto.da >= percorso) return fuori("da", *tratto.da);
    if (tratto.a && *tratto.a > percorso) return fuori("a", *tratto.a);
    if (!html) return {uscita_completa, disegna_grafico(piano, celle->celle, voci->voci, tratto)};
    // The page's data are built without the stretch, which only sets the opening view; the
    // requested width is not used for a page.
    std::string dati = dati_pagina(piano, celle->celle, voci->voci);
    if (tratto.da || tratto.a) {
        dati.pop_back();  // the closing brace: the view the page opens on goes last
        // With `--da 2` alone the data end in `"vista":[2000,null]}`, in metres, where null stands
        // for an end not given.
        dati += ",\"vista\":[" + std::to_string(tratto.da.value_or(0)) + "," +
                (tratto.a ? std::to_string(*tratto.a) : "null") + "]}";
    }
    const auto e = elementi_linea(celle->celle, voci->voci);
    const std::string titolo =
        e.nome_linea + (e.nome_treno.empty() ? "" : " \u2014 " + e.nome_treno);
    return {uscita_completa, pagina_html(titolo, dati)};
}

int esegui_plot(const std::vector<std::string>& argomenti, std::ostream& out, std::ostream& err) {
    return esegui_su_flussi(programma_plot, argomenti, out, err,
                            [&](const RigaComando& riga) { return esegui_plot(riga, out, err); });
}

int esegui_plot(const RigaComando& riga, std::ostream& out, std::ostream& err) {
    const Richiesta r = richiesta(riga);
    if (!r.errore.empty()) return rispondi(uso_errato(programma_plot, r.errore), out, err);
    const auto& nome_voci = *r.file[static_cast<int>(GenereFile::voci)];
    // The default name follows the .sim file even when only the .dat was given, because its slot
    // has been filled by then: "A_B.dat" gives "A_B.svg".
    const auto destinazione =
        r.uscita ? *r.uscita
                 : std::filesystem::path(nome_voci).replace_extension(r.html ? ".html" : ".svg");
    // Before anything is read or drawn: a device or FIFO is never written into.
    if (const auto motivo = destinazione_rifiutata(destinazione)) {
        err << "scenario-plot: " << utf8_del_percorso(destinazione) << ": " << *motivo << "\n";
        return uscita_uso;
    }
    const GraficoDeiFile g = grafico_dei_file(*r.file[static_cast<int>(GenereFile::profilo)],
                                              *r.file[static_cast<int>(GenereFile::percorso)],
                                              nome_voci, r.tratto, err, r.html);
    if (g.stato != uscita_completa) return g.stato;
    try {
        // `svg` holds the HTML page when one was asked for. Writing comes after every check, so
        // bad input leaves an existing output file as it was.
        sostituisci_file(destinazione, g.svg);
    } catch (const ErroreDestinazione& e) {
        err << "scenario-plot: " << e.what() << "\n";
        return uscita_uso;
    } catch (const ErroreFile& e) {
        err << "scenario-plot: " << e.what() << "\n";
        return uscita_file_difettoso;
    }
    // The path is printed only after a successful write.
    out << utf8_del_percorso(destinazione) << "\n";
    return uscita_completa;
}

}  // namespace scenario::strumenti
