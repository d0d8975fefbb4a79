/*
 * Checks a line and a train description and prints the findings. There are two ways in:
 * controlla_file reads the two files itself, while verifica_compilato takes the descriptions a run
 * already holds in memory together with the result of compiling them. Both fill an
 * IngressoVerifica whose compila callback lets the checker ask the compile core what a pair of
 * descriptions gives, and both put the paths as typed in place of the names, so the findings show
 * those. The resulting list, with extra findings appended at its end, goes to stampa_segnalazioni.
 */
#include "app/controllo.h"

#include <iostream>

#include "app/compila.h"
#include "app/documenti.h"
#include "app/errore.h"
#include "app/esecuzione.h"
#include "platform/file.h"

namespace scenario {

// The options named here must match the table in programma_verifica below; only --help and
// --version have no entry there.
const char* const uso_verifica =
    "uso: scenario-check [--quiet] [--werror] [--no-profile] [--line-name NOME]\n"
    "                    [--train-name NOME] [--out CARTELLA] [--no-wait] [--write-on-error]\n"
    "                    FILE_LINEA FILE_TRENO\n"
    "Controlla una descrizione di linea e una di treno e riporta ogni problema, uno per riga:\n"
    "  FILE:RIGA:COLONNA: errore: ...  quello che darebbe un codice di errore alla compilazione\n"
    "  FILE:RIGA:COLONNA: avviso: ...  quello che la compilazione accetta ma quasi mai si vuole\n"
    "poi una riga di riepilogo. Non scrive ne' cambia alcun file.\n"
    "  --quiet            non stampa gli avvisi\n"
    "  --werror           gli avvisi contano come errori\n"
    "  --no-profile       controlla come scenario-compile --no-profile (le curve non si leggono)\n"
    "  --line-name NOME   nome della linea, se il file di linea non si chiama NOME_linea.txt\n"
    "  --train-name NOME  nome del treno, se il file di treno non si chiama LINEA_NOME-.txt\n"
    "  --out CARTELLA, --no-wait, --write-on-error\n"
    "                     come per scenario-compile, perche' una riga di comando valga per\n"
    "                     entrambi: non si scrive nulla, ma si rifiuta come scenario-compile\n"
    "                     un file compilato che sostituirebbe una descrizione\n"
    "  --help, --version  questo aiuto, la versione\n"
    "Nomi e opzioni si danno come a scenario-compile: un nome che manca, o con un carattere\n"
    "che Windows-1252 non ha, e' uso errato per entrambi.\n"
    "Stato di uscita: 0 senza errori (avvisi ammessi), 1 con errori (con --werror: anche con\n"
    "avvisi), 64 uso errato, 66 file di descrizione mancante o illeggibile.\n";

// An entry with true takes a value, as --line-name NOME does; the others are plain switches. The
// closing 2 is the number of file arguments, FILE_LINEA and FILE_TRENO.
const Programma programma_verifica{
    "scenario-check",
    uso_verifica,
    {{"quiet"},
     {"werror"},
     {"no-profile"},
     {"line-name", true},
     {"train-name", true},
     {"out", true},
     {"no-wait"},
     {"write-on-error"}},
    2,
};

int ingressi_leggibili(const std::string& programma, const std::string& file_linea,
                       const std::string& file_treno) {
    // The line file is tested first and the first refusal ends the loop, so one reason is printed
    // even when both files are bad.
    for (const std::string* f : {&file_linea, &file_treno})
        if (auto motivo = motivo_descrizione_rifiutata(percorso_utf8(*f))) {
            std::cerr << programma << ": " << *f << ": " << *motivo << std::endl;
            return uscita_ingresso;
        }
    return 0;
}

verifica::Compilatore compilatore(const std::string& nome_linea, const std::string& nome_treno,
                                  int32_t con_profilo) {
    // Captured by value: the returned function outlives this call, and the caller's strings may be
    // gone when the checker uses it.
    return [=](const Descrizioni& d) {
        const Compilato c = compila({nome_linea, nome_treno, con_profilo, d});
        // esito_del_run fills the same fields in the same order from a finished compile, so a
        // change to one belongs in the other too.
        return verifica::EsitoCompilazione{c.rapporto.codice, c.rapporto.posizione,
                                           c.rapporto.sorgente,
                                           static_cast<int32_t>(c.posto_occupato), c.perdite};
    };
}

std::vector<verifica::Segnalazione> controlla_file(const OpzioniVerifica& o) {
    verifica::IngressoVerifica in;
    in.descrizioni.linea = leggi_descrizione(percorso_utf8(o.file_linea));
    in.descrizioni.treno = leggi_descrizione(percorso_utf8(o.file_treno));
    // Set after the reading, because the assignments above replace the whole description, name
    // included.
    in.descrizioni.linea.nome = o.file_linea;
    in.descrizioni.treno.nome = o.file_treno;
    // The checker and its compile callback get the same value, so they agree on whether the curves
    // are read.
    in.con_profilo = o.con_profilo ? 1 : 0;
    in.compila = compilatore(o.nome_linea, o.nome_treno, in.con_profilo);
    auto tutte = verifica::verifica(in);
    // The author's notes beside the train description, which a compile writes for the driver.
    const auto note = controlla_note(o.file_treno, o.nome_linea, o.nome_treno);
    tutte.insert(tutte.end(), note.begin(), note.end());
    return tutte;
}

namespace {

// The run's names for its descriptions are their file names; the checker's are the
// paths as given, which its findings show.
std::string come_dato(const std::string& nome, const IngressoCompilazione& letto,
                      const OpzioniVerifica& o) {
    if (nome == letto.descrizioni.linea.nome) return o.file_linea;
    if (nome == letto.descrizioni.treno.nome) return o.file_treno;
    return nome;
}

// Turns the run's own compile result into the checker's form, renaming the file in the error's
// source, in its origin, and in each listed loss with its al_posto. A file name left out here
// would appear in the findings under the run's name instead of the path as given.
verifica::EsitoCompilazione esito_del_run(const OpzioniVerifica& o,
                                          const IngressoCompilazione& letto, const Compilato& c) {
    verifica::EsitoCompilazione e{c.rapporto.codice, c.rapporto.posizione, c.rapporto.sorgente,
                                  static_cast<int32_t>(c.posto_occupato), c.perdite};
    // An empty name is left alone, as come_dato would turn it into a path if a description's own
    // name were empty.
    if (!e.sorgente.file.empty()) e.sorgente.file = come_dato(e.sorgente.file, letto, o);
    for (Perdita& p : e.perdite.prime) {
        p.file = come_dato(p.file, letto, o);
        if (p.al_posto) p.al_posto->file = come_dato(p.al_posto->file, letto, o);
    }
    if (e.sorgente.origine)
        e.sorgente.origine->file = come_dato(e.sorgente.origine->file, letto, o);
    return e;
}

// Names are left out of the comparison because verifica_compilato replaces them with paths, so
// they may differ for the same text. Comparing esiste keeps a missing file distinct from an empty
// one.
bool stessi_byte(const TestoDescrizione& a, const TestoDescrizione& b) {
    return a.esiste == b.esiste && a.byte == b.byte;
}

}  // namespace

std::vector<verifica::Segnalazione> verifica_compilato(const OpzioniVerifica& o,
                                                       const IngressoCompilazione& letto,
                                                       const Compilato& compilato) {
    verifica::IngressoVerifica in;
    in.descrizioni = letto.descrizioni;
    in.descrizioni.linea.nome = o.file_linea;
    in.descrizioni.treno.nome = o.file_treno;
    // Taken from the run's input and not from the options, so that a fresh compile works under the
    // same setting as the stored result.
    in.con_profilo = letto.con_profilo;
    const auto altro = compilatore(o.nome_linea, o.nome_treno, in.con_profilo);
    const auto gia_fatto = esito_del_run(o, letto, compilato);
    // Captures by reference, which holds because the checker runs inside this call; the callback
    // must not be kept after the return.
    in.compila = [&](const Descrizioni& d) {
        if (stessi_byte(d.linea, letto.descrizioni.linea) &&
            stessi_byte(d.treno, letto.descrizioni.treno))
            return gia_fatto;
        // The checker asked about a changed text, for which the run has no answer, so it is
        // compiled anew.
        return altro(d);
    };
    return verifica::verifica(in);
}

// A checker that runs out of memory is no finding: std::bad_alloc goes on to the run,
// which reports it as the fatal failure it is.
std::vector<verifica::Segnalazione> controlla_compilato(
    const OpzioniVerifica& o, const IngressoCompilazione& letto, const Compilato& compilato,
    const std::vector<verifica::Segnalazione>& aggiunte) {
    auto tutte = verifica_compilato(o, letto, compilato);
    tutte.insert(tutte.end(), aggiunte.begin(), aggiunte.end());
    // Quiet and without errors, the compile's own report stays as it was.
    const bool da_dire =
        o.silenzioso ? verifica::conta(tutte, verifica::Gravita::errore) > 0 : !tutte.empty();
    // With --quiet, two warnings and no error print nothing, not even the summary; one error and
    // one warning print the error line and a summary that counts both.
    if (da_dire) stampa_segnalazioni(std::cerr, "scenario-compile", tutte, o.silenzioso, true);
    // The list is complete even with --quiet, so the caller can still count the warnings that were
    // not shown.
    return tutte;
}

// `silenzioso` drops the warning lines only: the summary is made from the whole list, so hidden
// warnings are still counted in it.
void stampa_segnalazioni(std::ostream& out, const std::string& programma,
                         const std::vector<verifica::Segnalazione>& tutte, bool silenzioso,
                         bool riepilogo) {
    for (const auto& s : tutte)
        if (!silenzioso || s.gravita == verifica::Gravita::errore) out << verifica::riga(s) << '\n';
    if (riepilogo) out << programma << ": " << verifica::riepilogo(tutte) << '\n';
    // The lines end in '\n', which need not flush, so they are pushed out here before the caller
    // goes on to print elsewhere or exit.
    out.flush();
}

}  // namespace scenario
