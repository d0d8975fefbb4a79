/*
 * Turns a checked command line into a readable or JSON dump of decoded scenario files, or into a
 * comparison of two of them. Files are decoded into one vector, and the helpers that pair a .dat
 * with its .sim and with its line's profile return pointers into that vector, so it must not grow
 * or go away while they are in use. A dump checks files that belong together against one another
 * before it prints. A comparison looks at the decoded fields first and lets the raw bytes decide
 * when those show no difference.
 */
#include "dump/dump.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <variant>

#include "dump/confronto.h"
#include "dump/json.h"
#include "dump/lettura_file.h"
#include "dump/parti.h"
#include "dump/testo_leggibile.h"
#include "output/coerenza.h"
#include "output/nomi_file.h"
#include "platform/file.h"

namespace scenario::strumenti {

// The exit statuses listed here describe what `confronta` and `esegui_dump` return, so a change to
// either side needs the other. The tests compare the --help output with this whole text.
const char* const uso_dump =
    "uso: scenario-dump [--json] FILE...\n"
    "     scenario-dump [--json] --diff A B\n"
    "     scenario-dump --help | --version\n"
    "Stampa in chiaro i file binari di uno scenario compilato, o in JSON con --json.\n"
    "Ogni file si riconosce dalla fine del nome:\n"
    "  LINEA_linea.dat      il profilo: L, i conteggi dei tag, il punto a ogni chilometro\n"
    "  LINEA_TRENO.sim      la tabella delle voci: stazioni, testi dei cartelli, voci 81-86\n"
    "  LINEA_TRENO.dat      le celle del percorso: ogni cella non vuota, gli attributi a tratti\n"
    "Con il .sim insieme al .dat le celle mostrano i nomi delle stazioni e i testi dei cartelli.\n"
    "I file di uno scenario dati insieme (il .dat con il .sim dello stesso nome e il profilo\n"
    "della sua linea) devono venire da una sola compilazione: numero delle celle, lunghezza\n"
    "del percorso e punti del profilo si devono corrispondere.\n"
    "I tratti sono dati in celle e in metri (la cella c copre da 50 (c - 1) a 50 c m).\n"
    "--diff A B confronta due file dello stesso genere: le celle cambiate, con la loro\n"
    "posizione e i campi prima e dopo; le voci cambiate; per i profili il primo punto\n"
    "diverso e la distanza massima fra le due piante.\n"
    "Stato di uscita: 0 fatto, 1 un file non si legge o non e' un file valido del suo genere\n"
    "(vuoto, non ordinario, danneggiato) o i file dati insieme non sono dello stesso scenario,\n"
    "3 l'uscita standard non si scrive, 64 uso errato. Con --diff: 0 i file sono uguali\n"
    "(non si stampa nulla), 1 sono diversi, 2 un file non si legge o e' danneggiato,\n"
    "3 l'uscita standard non si scrive, 64 uso errato.\n";

const Programma programma_dump{"scenario-dump", uso_dump, {{"json"}, {"diff"}}, SIZE_MAX};

namespace {

const char* nome_genere(GenereFile g) {
    switch (g) {
        case GenereFile::profilo:
            return "profilo";
        case GenereFile::voci:
            return "voci";
        case GenereFile::percorso:
            return "percorso";
    }
    // Reached only by a value outside the cases above. With no default in the switch, a compiler
    // can still warn when a new kind is not handled.
    return "";
}

// While `errore` is empty, `file` holds at least one path, each with a recognised ending, and
// exactly two of one kind when `confronto` is set. The code that runs afterwards relies on this.
struct Richiesta {
    bool json = false;
    bool confronto = false;
    std::vector<std::filesystem::path> file;
    std::string errore;  // wrong usage when not empty
};

Richiesta richiesta(const RigaComando& c) {
    Richiesta r;
    r.json = c.ha("json");
    r.confronto = c.ha("diff");
    for (const auto& a : c.operandi) {
        // The kind is judged from the name alone, without opening the file. Paths that pass can
        // later have `genere_file` dereferenced without a test.
        if (!genere_file(percorso_utf8(a))) {
            // A later bad operand replaces the message of an earlier one, so the last is the one
            // named. A message set here also suppresses the checks below.
            r.errore =
                a + ": non e' un file di scenario (il nome deve finire in _linea.dat, .sim o .dat)";
        } else {
            r.file.push_back(percorso_utf8(a));
        }
    }
    if (r.errore.empty() && r.file.empty()) r.errore = "nessun file indicato";
    if (r.errore.empty() && r.confronto) {
        if (r.file.size() != 2)
            r.errore = "--diff confronta esattamente due file";
        else if (genere_file(r.file[0]) != genere_file(r.file[1]))
            r.errore =
                "--diff confronta due file dello stesso genere: " + utf8_del_percorso(r.file[0]) +
                " e " + utf8_del_percorso(r.file[1]) +
                " non lo sono (si veda la fine dei loro nomi)";
    }
    return r;
}

// The entry table for a track-cell file: the .sim of the same name, else the only .sim.
const Voci* voci_per(const FileScenario& celle, const std::vector<FileScenario>& letti) {
    std::vector<const FileScenario*> sim;
    for (const auto& f : letti)
        if (f.genere == GenereFile::voci) sim.push_back(&f);
    // Whole paths are compared as written, folder included: "x/L_T.sim" becomes "x/L_T.dat" and
    // matches that spelling, but not "./x/L_T.dat".
    for (const auto* s : sim)
        if (std::filesystem::path(s->file).replace_extension(percorso_utf8(coda_file_percorso)) ==
            celle.file)
            return &s->voci;
    // With two or more .sim files and no matching name the choice would be arbitrary, so the cells
    // are left without names.
    return sim.size() == 1 ? &sim[0]->voci : nullptr;
}

// The line name of a profile "LINEA_linea.dat".
std::string linea_del_profilo(const FileScenario& p) {
    const std::string nome = utf8_del_percorso(p.file.filename());
    // The subtraction cannot wrap because a file of the profile kind has a name with this ending:
    // "L_linea.dat" gives "L".
    return nome.substr(0, nome.size() - coda_file_profilo.size());
}

// The profile of the line of a train's file "LINEA_TRENO.x": the one whose line name,
// with "_", begins the name (the longest such), else the only profile given.
const FileScenario* profilo_per(const std::filesystem::path& file,
                                const std::vector<FileScenario>& letti) {
    const std::string nome = utf8_del_percorso(file.filename());
    const FileScenario* scelto = nullptr;
    size_t profili = 0;
    const FileScenario* solo = nullptr;
    for (const auto& f : letti) {
        // A match by name needs the same folder, so equal line names in two folders are not mixed
        // up. The fallback below counts profiles from any folder.
        if (f.genere != GenereFile::profilo || f.file.parent_path() != file.parent_path()) continue;
        const std::string linea = linea_del_profilo(f) + "_";
        // The + 1 stands for the "_" already appended to `linea`. For "A_B_T.dat", the profile of
        // line A matches with "A_" and that of line A_B with "A_B_"; 4 is more than 1 + 1, so A_B
        // wins in either order.
        if (nome.compare(0, linea.size(), linea) == 0 &&
            (!scelto || linea.size() > linea_del_profilo(*scelto).size() + 1))
            scelto = &f;
    }
    for (const auto& f : letti)
        if (f.genere == GenereFile::profilo) {
            ++profili;
            solo = &f;
        }
    // `solo` holds the last profile seen, which is a sound choice only when the count is exactly
    // one.
    return scelto ? scelto : profili == 1 ? solo : nullptr;
}

// Goes from the table chosen by `voci_per` back to the file that holds it, by comparing addresses.
// Both calls must therefore get the same vector, not a copy. No table gives a null result, since
// no member has a null address.
const FileScenario* voci_file_per(const FileScenario& celle,
                                  const std::vector<FileScenario>& letti) {
    const Voci* v = voci_per(celle, letti);
    for (const auto& f : letti)
        if (f.genere == GenereFile::voci && &f.voci == v) return &f;
    return nullptr;
}

// The files given that belong to one scenario, each .dat of cells with its .sim and the
// profile of its line, each .sim without cells with its profile: one message for each
// figure on which two of them disagree.
std::vector<std::string> disaccordi_dei_file(const std::vector<FileScenario>& letti) {
    std::vector<std::string> out;
    // The .sim files already compared together with a .dat. The second pass skips them, or their
    // disagreements with the profile would be reported twice.
    std::vector<const FileScenario*> con_celle;
    const auto confronta_insieme = [&](const FileScenario* p, const FileScenario* c,
                                       const FileScenario* v) {
        // One file alone has nothing to disagree with.
        if ((p != nullptr) + (c != nullptr) + (v != nullptr) < 2) return;
        PartiDelloScenario parti;
        // A profile without dimensions has no last point to give, so -1 is passed in its place.
        if (p) parti.L_profilo = p->profilo.dimensionato() ? p->profilo.ultimo_punto() : -1;
        if (c) parti.celle = &c->celle;
        if (v) parti.voci = &v->voci;
        const FileDelloScenario nomi{p ? utf8_del_percorso(p->file) : "",
                                     c ? utf8_del_percorso(c->file) : "",
                                     v ? utf8_del_percorso(v->file) : ""};
        for (auto& d : disaccordi(nomi, parti)) out.push_back(std::move(d));
    };
    for (const auto& f : letti)
        if (f.genere == GenereFile::percorso) {
            const FileScenario* v = voci_file_per(f, letti);
            if (v) con_celle.push_back(v);
            confronta_insieme(profilo_per(f.file, letti), &f, v);
        }
    for (const auto& f : letti)
        if (f.genere == GenereFile::voci &&
            std::find(con_celle.begin(), con_celle.end(), &f) == con_celle.end())
            confronta_insieme(profilo_per(f.file, letti), nullptr, &f);
    return out;
}

// The offset of the first byte in which the two files differ (the shorter one ends
// there when one is the start of the other); none when they are the same bytes. Read
// again, within the bound, only when the decoded contents showed no difference. Throws
// ErroreFile for a file that no longer reads.
std::optional<size_t> primo_byte_diverso(const FileScenario& a, const FileScenario& b) {
    const std::string x = leggi_file(a.file, byte_massimi(a.genere));
    const std::string y = leggi_file(b.file, byte_massimi(b.genere));
    // The form with both ends stops at the shorter file: "abc" against "abcd" leaves i at its end
    // and j on the "d", and the result is 3. Hence equality needs both iterators at their ends.
    const auto [i, j] = std::mismatch(x.begin(), x.end(), y.begin(), y.end());
    if (i == x.end() && j == y.end()) return std::nullopt;
    return static_cast<size_t>(i - x.begin());
}

// 0 equal, 1 different, 2 a file that does not read.
int confronta(const Richiesta& r, std::ostream& out, std::ostream& err) {
    std::vector<FileScenario> letti;
    for (const auto& f : r.file) {
        try {
            // A failure does not stop the loop, so when both files are bad both are reported.
            letti.push_back(leggi_file_scenario(f, *genere_file(f)));
        } catch (const ErroreFileScenario& e) {
            err << "scenario-dump: " << e.what() << "\n";
        }
    }
    // `richiesta` let exactly two paths through, so a smaller count means that at least one did
    // not decode.
    if (letti.size() != 2) return uscita_confronto_difettoso;
    const FileScenario &a = letti[0], &b = letti[1];
    Nodo diverso;
    // Looking at the kind of the first file is enough: two files of different kinds were refused
    // as wrong usage.
    switch (a.genere) {
        case GenereFile::profilo:
            diverso = confronta_profili(a.profilo, b.profilo);
            break;
        case GenereFile::voci:
            diverso = confronta_voci(a.voci, b.voci);
            break;
        case GenereFile::percorso:
            diverso = confronta_celle(a.celle, b.celle);
            break;
    }
    // Whatever the fields show, any byte that differs is a difference.
    if (diverso.campi.empty()) {
        std::optional<size_t> byte;
        try {
            byte = primo_byte_diverso(a, b);
        } catch (const ErroreFile& e) {
            err << "scenario-dump: " << e.what() << "\n";
            // The file decoded a moment ago but can fail on this second read; that is still a file
            // fault (2), not a difference (1).
            return uscita_confronto_difettoso;
        }
        if (!byte) return uscita_completa;
        // The offset counts from 0. It becomes the sole field of the difference, so the output
        // says where to look even if no decoded field differs.
        diverso.con("primo_byte_diverso", static_cast<int64_t>(*byte));
    }
    Nodo doc = Nodo::oggetto()
                   .con("prima", utf8_del_percorso(a.file))
                   .con("dopo", utf8_del_percorso(b.file));
    doc.con("tipo_file", nome_genere(a.genere));
    // The fields are moved out of `diverso`, which must not be read after this loop.
    for (auto& c : diverso.campi) doc.con(c.chiave, std::move(c.valore));
    out << (r.json ? in_json(doc) : in_testo(doc));
    return uscita_diversi;
}

}  // namespace

// The first three fields are common to the kinds, and the rest depends on the table. `voci` is
// used for track cells and ignored otherwise; null leaves them without names.
Nodo documento(const FileScenario& f, const Voci* voci) {
    Nodo doc = Nodo::oggetto();
    doc.con("file", utf8_del_percorso(f.file)).con("tipo_file", nome_genere(f.genere));
    doc.con("byte", static_cast<int64_t>(f.byte));
    switch (f.genere) {
        case GenereFile::profilo:
            parte_profilo(f.profilo, doc);
            break;
        case GenereFile::voci:
            parte_voci(f.voci, doc);
            break;
        case GenereFile::percorso:
            parte_percorso(f.celle, voci, doc);
            break;
    }
    return doc;
}

// The skeleton parses the arguments and calls back the overload below with the result; both get
// the same streams.
int esegui_dump(const std::vector<std::string>& argomenti, std::ostream& out, std::ostream& err) {
    return esegui_su_flussi(programma_dump, argomenti, out, err,
                            [&](const RigaComando& riga) { return esegui_dump(riga, out, err); });
}

// Works in stages: check the request, decode the files, compare those that belong together, then
// print. The stages that can refuse a file come before the first write to `out`.
int esegui_dump(const RigaComando& riga, std::ostream& out, std::ostream& err) {
    const Richiesta r = richiesta(riga);
    if (!r.errore.empty()) return rispondi(uso_errato(programma_dump, r.errore), out, err);
    if (r.confronto) return confronta(r, out, err);
    std::vector<FileScenario> letti;
    // Remembers a failure instead of returning at once, so one run names each file that does not
    // decode.
    bool difetti = false;
    for (const auto& f : r.file) {
        try {
            letti.push_back(leggi_file_scenario(f, *genere_file(f)));
        } catch (const ErroreFileScenario& e) {
            err << "scenario-dump: " << e.what() << "\n";
            difetti = true;
        }
    }
    if (difetti) return uscita_file_difettoso;
    const auto diversi = disaccordi_dei_file(letti);
    for (const auto& d : diversi) err << "scenario-dump: " << d << "\n";
    if (!diversi.empty()) {
        err << "scenario-dump: indicare insieme solo file di una sola compilazione, o un file "
               "alla volta\n";
        return uscita_file_difettoso;
    }
    Nodo documenti = Nodo::elenco();
    // The table pointer leads into `letti`, which is complete by now and outlives the writing
    // below.
    for (const auto& f : letti) documenti.aggiungi(documento(f, voci_per(f, letti)));
    // Written while it is made: the long lists of a large file are never held whole.
    if (r.json)
        scrivi_json(documenti, out);
    else
        scrivi_testo(documenti, out);
    return uscita_completa;
}

}  // namespace scenario::strumenti
