#include "app/riga_comando.h"

#include <filesystem>

#include "app/nomi_file.h"
#include "app/uscite.h"

namespace scenario {

const char* const uso_compilazione =
    "uso: scenario-compile [--no-profile] [--line-name NOME] [--train-name NOME] [--out CARTELLA]\n"
    "                      [--no-wait] [--write-on-error] [--quiet] [--no-documents]\n"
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
    "  --out CARTELLA     cartella dei file compilati\n"
    "  --no-wait          se un'altra esecuzione sta scrivendo nella CARTELLA, esce subito\n"
    "                     invece di attendere che finisca\n"
    "  --write-on-error   scrive i file anche con un codice di errore\n"
    "  --template CARTELLA  scrive in CARTELLA le due descrizioni dello scenario incorporato,\n"
    "                     da modificare e compilare; non sovrascrive descrizioni gia' presenti\n"
    "  --quiet            non stampa gli avvisi del controllo (gli errori si')\n"
    "  --no-documents     non scrive i documenti per il macchinista: la scheda treno\n"
    "                     (X_T_scheda_treno.txt), l'ordine di rallentamento\n"
    "                     (X_T_rallentamenti.txt) e le note (X_T_note.txt, dal file con\n"
    "                     questo nome accanto alla descrizione del treno, se c'e')\n"
    "  --help, --version  questo aiuto, la versione\n"
    "Il formato delle descrizioni e' descritto in docs/descrizioni.md.\n"
    "Stato di uscita: 0 senza codice di errore, 1 con un codice, 2 errore di timbro,\n"
    "3 errore su un file, 64 uso errato, 66 file di descrizione mancante o illeggibile,\n"
    "73 descrizione gia' presente nella cartella di --template,\n"
    "75 cartella in uso da un'altra esecuzione (con --no-wait).\n";

const char* const uso_build =
    "uso: scenario-build [--help | --version]\n"
    "Compila lo scenario incorporato, la linea \"Borgo Morlacena - Lurnio\" con il treno\n"
    "\"Merci\", nella cartella del programma: i tre file binari e i tre documenti per il\n"
    "macchinista. Non vuole argomenti.\n"
    "Stato di uscita: 0 senza codice di errore, 1 con un codice, 2 errore di timbro,\n"
    "3 errore su un file, 64 uso errato.\n";

namespace {

bool finisce_con(const std::string& s, const std::string& coda) {
    return s.size() >= coda.size() && s.compare(s.size() - coda.size(), coda.size(), coda) == 0;
}

std::string nome_base(const std::string& file) {
    return std::filesystem::path(file).filename().string();
}

// The names become parts of the output file names: a separator would move a file out
// of the output folder, and a name the file system cannot hold (with the hidden
// temporary name beside it) would only fail after the whole compile.
constexpr size_t nome_file_massimo = 200;

std::optional<std::string> nome_non_valido(const std::string& linea, const std::string& treno) {
    for (const std::string* n : {&linea, &treno})
        if (n->find('/') != std::string::npos || n->find('\0') != std::string::npos)
            return "il nome \"" + *n + "\" contiene un separatore di cartella";
    if (nome_file_profilo(linea).size() > nome_file_massimo ||
        nome_file_voci(linea, treno).size() > nome_file_massimo)
        return "nomi di linea e treno troppo lunghi per un nome di file";
    return std::nullopt;
}

}  // namespace

std::optional<std::string> linea_da_nome_file(const std::string& nome_file) {
    const std::string coda = "_linea.txt";
    if (!finisce_con(nome_file, coda) || nome_file.size() == coda.size()) return std::nullopt;
    return nome_file.substr(0, nome_file.size() - coda.size());
}

std::optional<std::string> treno_da_nome_file(const std::string& nome_file,
                                              const std::string& linea) {
    const std::string testa = linea + "_";
    const std::string coda = "-.txt";
    if (nome_file.size() <= testa.size() + coda.size()) return std::nullopt;
    if (nome_file.compare(0, testa.size(), testa) != 0 || !finisce_con(nome_file, coda))
        return std::nullopt;
    return nome_file.substr(testa.size(), nome_file.size() - testa.size() - coda.size());
}

const Programma programma_build{"scenario-build", uso_build, {}, 0};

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
     {"no-documents"}},
    2,
};

std::variant<OpzioniCompilazione, std::string> opzioni_compilazione(const RigaComando& riga) {
    OpzioniCompilazione o;
    o.con_profilo = !riga.ha("no-profile");
    o.attende = !riga.ha("no-wait");
    o.silenzioso = riga.ha("quiet");
    o.con_documenti = !riga.ha("no-documents");
    o.cartella_uscita = riga.valore("out", o.cartella_uscita);
    o.scrivi_con_stato = riga.ha("write-on-error");
    if (riga.ha("template")) {
        if (!riga.operandi.empty())
            return std::string("--template non vuole FILE_LINEA e FILE_TRENO");
        o.cartella_modello = riga.valore("template");
        if (o.cartella_modello->empty()) return std::string("--template vuole una CARTELLA");
        return o;
    }
    if (riga.operandi.size() != 2) return std::string("servono FILE_LINEA e FILE_TRENO");
    o.file_linea = riga.operandi[0];
    o.file_treno = riga.operandi[1];
    std::optional<std::string> linea, treno;
    if (riga.ha("line-name")) linea = riga.valore("line-name");
    if (riga.ha("train-name")) treno = riga.valore("train-name");
    if (!linea) linea = linea_da_nome_file(nome_base(o.file_linea));
    if (!linea)
        return "il nome della linea non si ricava da " + o.file_linea + ": usare --line-name";
    if (!treno) treno = treno_da_nome_file(nome_base(o.file_treno), *linea);
    if (!treno)
        return "il nome del treno non si ricava da " + o.file_treno + ": usare --train-name";
    if (auto perche = nome_non_valido(*linea, *treno)) return *perche;
    o.nome_linea = *linea;
    o.nome_treno = *treno;
    if (auto perche = uscite_in_conflitto(o)) return *perche;
    return o;
}

EsitoRigaComando analizza_riga_comando(const std::vector<std::string>& argomenti) {
    const auto riga = interpreta(programma_compilazione, argomenti);
    if (const auto* r = std::get_if<Risposta>(&riga)) return {std::nullopt, r->stato, r->testo};
    const auto o = opzioni_compilazione(std::get<RigaComando>(riga));
    if (const auto* perche = std::get_if<std::string>(&o))
        return {std::nullopt, uscita_uso_errato, uso_errato(programma_compilazione, *perche).testo};
    return {std::get<OpzioniCompilazione>(o), 0, ""};
}

}  // namespace scenario
