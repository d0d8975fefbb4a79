/*
 * Decides whether a compile may write its outputs, and gives back the message to show when it may
 * not. The overload on the options lists the paths the run would write and passes them, with the
 * two inputs, to the general one. That one looks for outputs sharing a name, then for an output
 * that is an input, then for a destination that cannot be replaced; the first hit ends the search,
 * so the order of the list decides which output a message names.
 */
#include "app/uscite.h"

#include "output/nomi_file.h"
#include "platform/blocco.h"
#include "platform/cartella.h"
#include "platform/file.h"

namespace scenario {

namespace {

namespace fs = std::filesystem;

// The path with every link and "." or ".." of its existing part resolved.
fs::path risolto(const fs::path& p) {
    // The error_code forms keep a path that cannot be resolved from throwing. The fallback works
    // on the text alone: D/../D/./L_T.sim becomes D/L_T.sim, but links stay unresolved.
    std::error_code ec;
    fs::path r = fs::weakly_canonical(fs::absolute(p, ec), ec);
    return ec ? fs::absolute(p, ec).lexically_normal() : r;
}

// One file, or, when either is not there yet, one name once resolved.
bool stessa_destinazione(const fs::path& a, const fs::path& b) {
    // An answer of false is final too. The resolved paths are compared only when there is no
    // answer, as with a missing input given under an output's name.
    if (const auto stesso = stesso_file(a, b)) return *stesso;
    return risolto(a) == risolto(b);
}

}  // namespace

std::optional<std::string> uscite_in_conflitto(const std::vector<fs::path>& ingressi,
                                               const std::vector<FileDiUscita>& uscite) {
    // Only the last part of the path is compared, which is enough because the caller below puts
    // its outputs in one folder. Line S with a train called "linea" gives S_linea.dat both as
    // profile and as cells.
    for (size_t i = 0; i < uscite.size(); ++i)
        for (size_t j = i + 1; j < uscite.size(); ++j)
            if (uscite[i].percorso.filename() == uscite[j].percorso.filename())
                return uscite[i].cosa + " e " + uscite[j].cosa + " si chiamerebbero entrambi " +
                       utf8_del_percorso(uscite[i].percorso) +
                       ": usare un altro nome di treno con --train-name, o --no-profile";
    for (const FileDiUscita& u : uscite)
        for (const fs::path& f : ingressi)
            if (stessa_destinazione(u.percorso, f))
                return u.cosa + " " + utf8_del_percorso(u.percorso) +
                       " sostituirebbe il file di ingresso " + utf8_del_percorso(f) +
                       ": scegliere un'altra cartella con --out, o altri nomi con --line-name e "
                       "--train-name";
    for (const FileDiUscita& u : uscite)
        if (const auto motivo = destinazione_rifiutata(u.percorso))
            return u.cosa + " " + utf8_del_percorso(u.percorso) + ": " + *motivo;
    return std::nullopt;
}

std::optional<std::string> uscite_in_conflitto(const OpzioniCompilazione& o) {
    const fs::path out = percorso_utf8(o.cartella_uscita);
    std::vector<FileDiUscita> u;
    // Listed only when it will be written: with --no-profile, a file of that name may be an input.
    if (o.con_profilo)
        u.push_back({"il profilo", nel_cartella(out, nome_file_profilo(o.nome_linea))});
    u.push_back(
        {"la tabella delle voci", nel_cartella(out, nome_file_voci(o.nome_linea, o.nome_treno))});
    u.push_back(
        {"il file delle celle", nel_cartella(out, nome_file_percorso(o.nome_linea, o.nome_treno))});
    if (o.con_documenti) {
        u.push_back(
            {"la scheda treno", nel_cartella(out, nome_scheda(o.nome_linea, o.nome_treno))});
        u.push_back({"l'ordine di rallentamento",
                     nel_cartella(out, nome_rallentamenti(o.nome_linea, o.nome_treno))});
        u.push_back({"le note", nel_cartella(out, nome_note(o.nome_linea, o.nome_treno))});
    }
    // No result of the compile, but the run uses this name in the output folder, so an input there
    // must be refused as well.
    u.push_back({"il file di blocco della cartella", out / nome_file_blocco});
    return uscite_in_conflitto({percorso_utf8(o.file_linea), percorso_utf8(o.file_treno)}, u);
}

}  // namespace scenario
