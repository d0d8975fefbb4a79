#include "app/riga_comando.h"

#include <filesystem>

#include "app/nomi_file.h"
#include "app/versione.h"

namespace scenario {

const char* const uso_compilazione =
    "uso: scenario-compile [--no-profile] [--line-name NOME] [--train-name NOME] [--out CARTELLA]\n"
    "                      FILE_LINEA FILE_TRENO\n"
    "Compila una descrizione di linea (X_linea.txt) e una di treno (X_T-.txt) nei file\n"
    "X_linea.dat, X_T.sim e X_T.dat della cartella CARTELLA (predefinita: quella corrente).\n"
    "I file di descrizione non vengono mai modificati ne' cancellati.\n"
    "  --no-profile       non costruisce ne' scrive il profilo (X_linea.dat)\n"
    "  --line-name NOME   nome della linea, se il file di linea non si chiama NOME_linea.txt\n"
    "  --train-name NOME  nome del treno, se il file di treno non si chiama LINEA_NOME-.txt\n"
    "  --out CARTELLA     cartella dei file compilati\n"
    "  --help, --version  questo aiuto, la versione\n"
    "Stato di uscita: 0 senza codice di errore, 1 con un codice, 2 errore di timbro,\n"
    "3 errore su un file, 64 uso errato, 66 file di descrizione mancante o illeggibile.\n";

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

EsitoRigaComando uso_errato(const std::string& perche) {
    return {std::nullopt, 64, "scenario-compile: " + perche + "\n" + uso_compilazione};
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

std::optional<std::string> treno_da_nome_file(const std::string& nome_file, const std::string& linea) {
    const std::string testa = linea + "_";
    const std::string coda = "-.txt";
    if (nome_file.size() <= testa.size() + coda.size()) return std::nullopt;
    if (nome_file.compare(0, testa.size(), testa) != 0 || !finisce_con(nome_file, coda)) return std::nullopt;
    return nome_file.substr(testa.size(), nome_file.size() - testa.size() - coda.size());
}

std::optional<EsitoRigaComando> analizza_riga_build(const std::vector<std::string>& argomenti) {
    if (argomenti.empty()) return std::nullopt;
    const std::string& a = argomenti[0];
    if (argomenti.size() == 1 && (a == "--help" || a == "-h")) return EsitoRigaComando{std::nullopt, 0, uso_build};
    if (argomenti.size() == 1 && a == "--version")
        return EsitoRigaComando{std::nullopt, 0, riga_versione("scenario-build")};
    const std::string perche =
        argomenti.size() == 1 ? "argomento non previsto " + a : "al piu' un argomento, --help o --version";
    return EsitoRigaComando{std::nullopt, 64, "scenario-build: " + perche + "\n" + uso_build};
}

EsitoRigaComando analizza_riga_comando(const std::vector<std::string>& argomenti) {
    OpzioniCompilazione o;
    std::optional<std::string> linea, treno;
    std::vector<std::string> file;
    for (size_t i = 0; i < argomenti.size(); ++i) {
        const std::string& a = argomenti[i];
        auto valore = [&](std::optional<std::string>& dove) -> bool {
            if (i + 1 >= argomenti.size()) return false;
            dove = argomenti[++i];
            return true;
        };
        if (a == "--help" || a == "-h") return {std::nullopt, 0, uso_compilazione};
        if (a == "--version") return {std::nullopt, 0, riga_versione("scenario-compile")};
        if (a == "--no-profile") {
            o.con_profilo = false;
        } else if (a == "--line-name") {
            if (!valore(linea)) return uso_errato("--line-name vuole un nome");
        } else if (a == "--train-name") {
            if (!valore(treno)) return uso_errato("--train-name vuole un nome");
        } else if (a == "--out") {
            std::optional<std::string> c;
            if (!valore(c)) return uso_errato("--out vuole una cartella");
            o.cartella_uscita = *c;
        } else if (a == "--") {
            file.insert(file.end(), argomenti.begin() + static_cast<long>(i) + 1, argomenti.end());
            break;
        } else if (a.size() > 1 && a[0] == '-') {
            return uso_errato("opzione sconosciuta " + a);
        } else {
            file.push_back(a);
        }
    }
    if (file.size() != 2) return uso_errato("servono FILE_LINEA e FILE_TRENO");
    o.file_linea = file[0];
    o.file_treno = file[1];
    if (!linea) linea = linea_da_nome_file(nome_base(o.file_linea));
    if (!linea) return uso_errato("il nome della linea non si ricava da " + o.file_linea + ": usare --line-name");
    if (!treno) treno = treno_da_nome_file(nome_base(o.file_treno), *linea);
    if (!treno) return uso_errato("il nome del treno non si ricava da " + o.file_treno + ": usare --train-name");
    if (auto perche = nome_non_valido(*linea, *treno)) return uso_errato(*perche);
    o.nome_linea = *linea;
    o.nome_treno = *treno;
    return {o, 0, ""};
}

}  // namespace scenario
