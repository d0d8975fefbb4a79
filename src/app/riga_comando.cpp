/*
 * Turns the arguments of scenario-compile, and through the same reading those of scenario-check,
 * into checked options or into the text that refuses them. analizza_riga_comando has interpreta
 * read the arguments against the option table; opzioni_compilazione then fills in the options and
 * asks nomi_scenario for the two names, each taken from its option or else cut out of the file
 * name. The line name has to be settled before the train name, because the train's file name
 * begins with it. A refusal travels up as the string side of a variant and gets its exit status
 * and usage text only at the top.
 */
#include "app/riga_comando.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>

#include "app/uscite.h"
#include "output/nomi_file.h"
#include "platform/cp1252.h"
#include "platform/percorso.h"

namespace scenario {

// Apart from --help and --version, the options described here are those programma_compilazione
// declares: a new one needs its text here, its entry there and its reading in
// opzioni_compilazione.
const char* const uso_compilazione =
    "uso: scenario-compile [--no-profile] [--line-name NOME] [--train-name NOME] [--out CARTELLA]\n"
    "                      [--no-wait] [--write-on-error] [--werror] [--quiet]\n"
    "                      [--no-documents]\n"
    "                      FILE_LINEA FILE_TRENO\n"
    "     scenario-compile --template CARTELLA\n"
    "Compila una descrizione di linea (X_linea.txt) e una di treno (X_T-.txt) nei file\n"
    "X_linea.dat, X_T.sim e X_T.dat della cartella CARTELLA (predefinita: quella corrente),\n"
    "con i documenti per il macchinista: la scheda treno, l'ordine di rallentamento, le note.\n"
    "Con un codice di errore non scrive nulla e i file gia' presenti restano come erano.\n"
    "I file di descrizione non vengono mai modificati ne' cancellati. Prima di compilare li\n"
    "controlla come scenario-check e ne stampa errori e avvisi sullo standard error.\n"
    "  --no-profile       non costruisce ne' scrive il profilo (X_linea.dat)\n"
    "  --line-name NOME   nome della linea, se il file di linea non si chiama NOME_linea.txt\n"
    "  --train-name NOME  nome del treno, se il file di treno non si chiama LINEA_NOME-.txt\n"
    "                     (i nomi vanno nello scenario in Windows-1252: un carattere che quel\n"
    "                     codice non ha, o un nome che manca, e' uso errato)\n"
    "  --out CARTELLA     cartella dei file compilati, creata se manca\n"
    "  --no-wait          se un'altra esecuzione sta scrivendo nella CARTELLA, esce subito\n"
    "                     invece di attendere che finisca\n"
    "  --write-on-error   scrive i file anche con un codice di errore\n"
    "  --werror           gli avvisi del controllo contano come errori: nessun file scritto\n"
    "  --template CARTELLA  scrive in CARTELLA le due descrizioni dello scenario incorporato,\n"
    "                     da modificare e compilare; non sovrascrive descrizioni gia' presenti\n"
    "  --quiet            non stampa gli avvisi del controllo (gli errori si')\n"
    "  --no-documents     non scrive i documenti per il macchinista: la scheda treno\n"
    "                     (X_T_scheda_treno.txt), l'ordine di rallentamento\n"
    "                     (X_T_rallentamenti.txt) e le note (X_T_note.txt, dal file con\n"
    "                     questo nome accanto alla descrizione del treno, se c'e')\n"
    "  --help, --version  questo aiuto, la versione\n"
    "Il formato delle descrizioni e' descritto in docs/descrizioni.md.\n"
    "Stato di uscita: 0 senza codice di errore, 1 con un codice (con --werror: anche con\n"
    "avvisi), 2 errore di timbro, 3 errore su un file, 64 uso errato, 66 file di descrizione\n"
    "mancante o illeggibile, 73 descrizione gia' presente nella cartella di --template,\n"
    "75 cartella in uso da un'altra esecuzione (con --no-wait).\n";

const char* const uso_build =
    "uso: scenario-build [--help | --version]\n"
    "Compila lo scenario incorporato, la linea \"Borgo Morlacena - Lurnio\" con il treno\n"
    "\"Merci\", nella cartella del programma: i tre file binari e i tre documenti per il\n"
    "macchinista. Non vuole argomenti.\n"
    "Stato di uscita: 0 senza codice di errore, 1 con un codice, 2 errore di timbro,\n"
    "3 errore su un file, 64 uso errato.\n";

namespace {

// The size test comes first because the subtraction is unsigned and would wrap for a string
// shorter than the tail.
bool finisce_con(const std::string& s, const std::string& coda) {
    return s.size() >= coda.size() && s.compare(s.size() - coda.size(), coda.size(), coda) == 0;
}

// Names are cut from the last path component only, so an underscore in a folder cannot be taken
// for part of a name: "d/S_linea.txt" gives "S_linea.txt".
std::string nome_base(const std::string& file) {
    return utf8_del_percorso(percorso_utf8(file).filename());
}

// The length of the UTF-8 character at byte i of s, or 0 when the bytes there are none.
size_t lunghezza_utf8(const std::string& s, size_t i) {
    // The whole rest of the string is passed, since a character may take several bytes and its
    // length is not known beforehand.
    const auto c = carattere_utf8(std::string_view(s).substr(i));
    return c ? c->byte : 0;
}

// `cifre` is a minimum width, padded with zeros: 0x141 with 4 gives "0141", while a code point
// above FFFF prints all its digits.
std::string esadecimale(uint32_t valore, int cifre) {
    char testo[16];
    std::snprintf(testo, sizeof testo, "%0*X", cifre, static_cast<unsigned>(valore));
    return testo;
}

// The names become parts of the output file names: a separator would move a file out
// of the output folder, and a name the file system cannot hold (with the hidden
// temporary name beside it) would only fail after the whole compile.
constexpr size_t nome_file_massimo = 200;

// A name as the author reads it in a message: a byte that is not UTF-8 as \xHH.
std::string mostrabile(const std::string& nome) {
    std::string r;
    for (size_t i = 0; i < nome.size();) {
        const size_t n = lunghezza_utf8(nome, i);
        // A byte that starts no character is escaped alone and the scan resumes at the next one,
        // so the readable text after it is kept.
        if (n == 0) {
            static const char cifre[] = "0123456789ABCDEF";
            // The unsigned type keeps the index into `cifre` in range where char is signed: 0xE0
            // splits into 14 and 0 and is shown as \xE0.
            const auto b = static_cast<unsigned char>(nome[i++]);
            r += std::string("\\x") + cifre[b >> 4] + cifre[b & 15];
            continue;
        }
        r.append(nome, i, n);
        i += n;
    }
    return r;
}

// A name stored in the entry table and the scenario code is text of the code page the
// simulator shows: a character outside it would fail the reader at its first line.
std::optional<std::string> fuori_codice(const std::string& nome) {
    // The whole name is tried first; the scan by character runs only after a failure, to name the
    // culprit in the message.
    try {
        a_cp1252(nome);
        return std::nullopt;
    } catch (const ErroreCodifica&) {
        // the character at fault is found below, one at a time
    }
    for (size_t i = 0; i < nome.size();) {
        const size_t n = lunghezza_utf8(nome, i);
        // Tested before the conversion: a length of 0 would convert an empty piece and leave i
        // where it is, so the loop would not end.
        if (n == 0) {
            // Without the unsigned step a negative char would widen to 32 bits, and 0xE0 would
            // print as FFFFFFE0.
            const auto b = static_cast<unsigned char>(nome[i]);
            return "il byte 0x" + esadecimale(b, 2) +
                   ", che non e' testo UTF-8 (un nome di file scritto in Latin-1?)";
        }
        try {
            a_cp1252(std::string_view(nome).substr(i, n));
        } catch (const ErroreCodifica&) {
            // The optional can be read without a test, because n is not 0 and so the same bytes
            // have just been decoded. For "Łódź" the first character stops the scan, with U+0141.
            const uint32_t punto = carattere_utf8(std::string_view(nome).substr(i))->punto;
            return "\"" + nome.substr(i, n) + "\" (U+" + esadecimale(punto, 4) +
                   "), che Windows-1252, il codice dei nomi nello scenario, non ha";
        }
        i += n;
    }
    return std::nullopt;
}

// Where a name came from, for the fix its message gives.
struct NomeDato {
    // Carries its own preposition, as it is put straight after "il nome ".
    const char* cosa;     // "della linea"
    const char* opzione;  // "--line-name"
    std::string nome;
    // Decides the advice for a character outside the code page: choose another name if it came
    // from the option, rename the file or use the option if it came from the file name.
    bool da_opzione;
};

// Gives the first objection only, or nothing for a name that can be used. The name is quoted
// through mostrabile, so that the message stays readable even when the name is not UTF-8.
std::optional<std::string> nome_non_valido(const NomeDato& n) {
    const std::string chi = std::string("il nome ") + n.cosa + " \"" + mostrabile(n.nome) + "\"";
    // Only an option can give an empty name: the functions that cut names out of file names refuse
    // an empty result.
    if (n.nome.empty()) return chi + " e' vuoto: usare " + n.opzione + " NOME";
    if (n.nome.find('/') != std::string::npos || n.nome.find('\0') != std::string::npos)
        return chi + " contiene un separatore di cartella";
    if (auto carattere = fuori_codice(n.nome))
        return chi + " contiene " + *carattere + ": " +
               (n.da_opzione
                    ? std::string("scegliere un nome senza quel carattere")
                    : std::string("rinominare il file o dare il nome con ") + n.opzione + " NOME");
    return std::nullopt;
}

// The file names' limit, once both names are known and each is valid.
std::optional<std::string> nomi_troppo_lunghi(const std::string& linea, const std::string& treno) {
    // Sizes are in bytes, not characters, and exactly 200 still passes. The entry file's name
    // holds both names, so two names that are each short enough can be too long together.
    if (nome_file_profilo(linea).size() > nome_file_massimo ||
        nome_file_voci(linea, treno).size() > nome_file_massimo)
        return std::string("nomi di linea e treno troppo lunghi per un nome di file");
    return std::nullopt;
}

// The line names with which the train file's name would give a train name.
std::vector<std::string> linee_possibili(const std::string& base_treno) {
    std::vector<std::string> linee;
    // Both names may contain underscores, so every one is tried as the border: "A_B_C-.txt" gives
    // the line names "A" (train "B_C") and "A_B" (train "C"). An underscore at the start is
    // skipped, since the line name would be empty.
    for (size_t i = base_treno.find('_'); i != std::string::npos; i = base_treno.find('_', i + 1))
        if (i > 0 && treno_da_nome_file(base_treno, base_treno.substr(0, i)))
            linee.push_back(base_treno.substr(0, i));
    return linee;
}

// `prima` goes before each name and `tra` only between two: "A" and "A_B" with "--line-name " and
// " o " give "--line-name A o --line-name A_B". An empty list gives an empty string.
std::string elenco(const std::vector<std::string>& nomi, const std::string& prima,
                   const std::string& tra) {
    std::string r;
    for (size_t i = 0; i < nomi.size(); ++i) r += (i == 0 ? "" : tra) + prima + nomi[i];
    return r;
}

// Every name the command line leaves missing.
std::vector<std::string> nomi_mancanti(const std::string& file_linea, const std::string& file_treno,
                                       const std::optional<std::string>& linea,
                                       bool treno_mancante) {
    // The base name serves the search for possible lines; the messages name the file as the
    // command line gave it.
    const std::string base_treno = nome_base(file_treno);
    std::vector<std::string> parti;
    if (!linea)
        parti.push_back("il nome della linea non si ricava da " + file_linea +
                        ", che non si chiama NOME_linea.txt: usare --line-name NOME");
    if (treno_mancante) {
        // Line names are suggested only while the line is unknown. Once it is known, the train
        // file simply does not begin with it, and the message shows the name that was expected.
        const auto possibili = linea ? std::vector<std::string>{} : linee_possibili(base_treno);
        if (!possibili.empty())
            parti.push_back("il nome del treno si ricava da " + file_treno + " solo con " +
                            elenco(possibili, "--line-name ", " o ") +
                            ", altrimenti usare anche --train-name NOME");
        else
            parti.push_back("il nome del treno non si ricava da " + file_treno +
                            ", che non si chiama " + (linea ? *linea : std::string("LINEA")) +
                            "_NOME-.txt: usare --train-name NOME");
    }
    return parti;
}

}  // namespace

std::optional<std::string> linea_da_nome_file(const std::string& nome_file) {
    const std::string coda = "_linea.txt";
    // A file called just "_linea.txt" gives no name rather than an empty one. "S_linea.txt" has 11
    // bytes, 10 of them the tail, and gives "S".
    if (!finisce_con(nome_file, coda) || nome_file.size() == coda.size()) return std::nullopt;
    return nome_file.substr(0, nome_file.size() - coda.size());
}

std::optional<std::string> treno_da_nome_file(const std::string& nome_file,
                                              const std::string& linea) {
    const std::string testa = linea + "_";
    const std::string coda = "-.txt";
    // Asks for at least one byte between head and tail, which also keeps the two from overlapping
    // and the length below from wrapping. With line "S", "S_T-.txt" has 8 bytes against 2 + 5, and
    // the one left is "T".
    if (nome_file.size() <= testa.size() + coda.size()) return std::nullopt;
    if (nome_file.compare(0, testa.size(), testa) != 0 || !finisce_con(nome_file, coda))
        return std::nullopt;
    return nome_file.substr(testa.size(), nome_file.size() - testa.size() - coda.size());
}

const Programma programma_build{"scenario-build", uso_build, {}, 0};

// The entries marked true are the ones whose value is read with riga.valore. The names must match,
// letter by letter, the strings passed to ha and valore in the functions below.
const Programma programma_compilazione{
    "scenario-compile",
    uso_compilazione,
    {{"no-profile"},
     {"line-name", true},
     {"train-name", true},
     {"out", true},
     {"no-wait"},
     {"write-on-error"},
     {"template", true},
     {"quiet"},
     {"werror"},
     {"no-documents"}},
    2,
};

std::variant<NomiScenario, std::string> nomi_scenario(const RigaComando& riga,
                                                      const std::string& file_linea,
                                                      const std::string& file_treno) {
    const bool linea_data = riga.ha("line-name"), treno_dato = riga.ha("train-name");
    // The option's presence decides, not its value: an empty --line-name is kept and refused
    // further on, instead of falling back to the file name.
    const std::optional<std::string> linea =
        linea_data ? riga.valore("line-name") : linea_da_nome_file(nome_base(file_linea));
    std::optional<std::string> treno;
    // With the line unknown and no --train-name the train stays unset, and nomi_mancanti then
    // explains how to give it.
    if (treno_dato)
        treno = riga.valore("train-name");
    else if (linea)
        treno = treno_da_nome_file(nome_base(file_treno), *linea);
    // Checked before the other complaints, which would only say that neither name can be found.
    // For "S_T-.txt S_linea.txt" the first file gives no line name and the second gives "S", so
    // the answer shows the two in the right order. Either name option that settles a name turns
    // this guess off.
    if (!linea && !treno_dato && linea_da_nome_file(nome_base(file_treno)))
        return "i due file sembrano scambiati: " + file_treno +
               " ha il nome di una descrizione di linea, che va data per prima: " + file_treno +
               " " + file_linea;
    // What is wrong with the names given and everything missing, in one message.
    std::vector<std::string> parti;
    if (linea)
        if (auto perche = nome_non_valido({"della linea", "--line-name", *linea, linea_data}))
            parti.push_back(*perche);
    if (treno)
        if (auto perche = nome_non_valido({"del treno", "--train-name", *treno, treno_dato}))
            parti.push_back(*perche);
    for (auto& p : nomi_mancanti(file_linea, file_treno, linea, !treno)) parti.push_back(p);
    // No complaint so far means that both names are present, since a missing one would have added
    // its part; this is what allows the dereferences here and in the final return.
    if (parti.empty())
        if (auto perche = nomi_troppo_lunghi(*linea, *treno)) parti.push_back(*perche);
    if (!parti.empty()) return elenco(parti, "", "; ");
    return NomiScenario{*linea, *treno};
}

std::variant<OpzioniCompilazione, std::string> opzioni_compilazione(const RigaComando& riga) {
    OpzioniCompilazione o;
    o.con_profilo = !riga.ha("no-profile");
    o.attende = !riga.ha("no-wait");
    o.silenzioso = riga.ha("quiet");
    o.avvisi_errori = riga.ha("werror");
    o.con_documenti = !riga.ha("no-documents");
    o.cartella_uscita = riga.valore("out", o.cartella_uscita);
    o.scrivi_con_stato = riga.ha("write-on-error");
    // --template needs neither description files nor names, so it returns before the operands are
    // counted and the names are looked for.
    if (riga.ha("template")) {
        if (!riga.operandi.empty())
            return std::string("--template non vuole FILE_LINEA e FILE_TRENO");
        o.cartella_modello = riga.valore("template");
        if (o.cartella_modello->empty()) return std::string("--template vuole una CARTELLA");
        return o;
    }
    // The count must be settled before the two operands are indexed.
    if (riga.operandi.size() != 2) return std::string("servono FILE_LINEA e FILE_TRENO");
    o.file_linea = riga.operandi[0];
    o.file_treno = riga.operandi[1];
    const auto nomi = nomi_scenario(riga, o.file_linea, o.file_treno);
    if (const auto* perche = std::get_if<std::string>(&nomi)) return *perche;
    o.nome_linea = std::get<NomiScenario>(nomi).linea;
    o.nome_treno = std::get<NomiScenario>(nomi).treno;
    // Comes last because it is given the whole set of options, with the files and the names
    // already filled in.
    if (auto perche = uscite_in_conflitto(o)) return *perche;
    return o;
}

std::variant<OpzioniVerifica, std::string> opzioni_verifica(const RigaComando& riga) {
    // The compile's own reading of the same command line: what it refuses, so does the check.
    const auto c = opzioni_compilazione(riga);
    if (const auto* perche = std::get_if<std::string>(&c)) return *perche;
    const OpzioniCompilazione& o = std::get<OpzioniCompilazione>(c);
    // The fields are filled by position, so this order must follow the declaration of
    // OpzioniVerifica. Options that only concern writing, such as --out, have been checked above
    // and are dropped here.
    return OpzioniVerifica{o.con_profilo, o.silenzioso, o.avvisi_errori, o.nome_linea,
                           o.nome_treno,  o.file_linea, o.file_treno};
}

EsitoRigaComando analizza_riga_comando(const std::vector<std::string>& argomenti) {
    const auto riga = interpreta(programma_compilazione, argomenti);
    // An answer already made by interpreta goes out with its own status and text, and no options.
    if (const auto* r = std::get_if<Risposta>(&riga)) return {std::nullopt, r->stato, r->testo};
    const auto o = opzioni_compilazione(std::get<RigaComando>(riga));
    // A refusal from the options or the names becomes the wrong usage status, with the cause put
    // into the program's usage answer.
    if (const auto* perche = std::get_if<std::string>(&o))
        return {std::nullopt, uscita_uso, uso_errato(programma_compilazione, *perche).testo};
    return {std::get<OpzioniCompilazione>(o), 0, ""};
}

}  // namespace scenario
