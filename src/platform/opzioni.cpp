#include "platform/opzioni.h"

#include <getopt.h>

namespace scenario {

bool RigaComando::ha(const std::string& nome) const {
    for (const auto& [n, v] : opzioni)
        if (n == nome) return true;
    return false;
}

std::string RigaComando::valore(const std::string& nome, const std::string& altrimenti) const {
    std::string trovato = altrimenti;
    for (const auto& [n, v] : opzioni)
        if (n == nome) trovato = v;
    return trovato;
}

namespace {

// getopt_long's own tables: the long options, and the short ones after a leading ':'
// (so that a missing value is told apart from an unknown option).
struct Tabelle {
    std::vector<option> lunghe;
    std::string brevi = ":";
};

Tabelle tabelle(const std::vector<Opzione>& opzioni) {
    Tabelle t;
    for (size_t i = 0; i < opzioni.size(); ++i) {
        const Opzione& o = opzioni[i];
        // The value returned for a long option is 256 + its index: no letter is that large.
        t.lunghe.push_back({o.nome.c_str(), o.con_valore ? required_argument : no_argument, nullptr,
                            static_cast<int>(256 + i)});
        if (o.breve != 0) t.brevi += std::string(1, o.breve) + (o.con_valore ? ":" : "");
    }
    t.lunghe.push_back({nullptr, 0, nullptr, 0});
    return t;
}

const Opzione* di_breve(const std::vector<Opzione>& opzioni, int c) {
    for (const Opzione& o : opzioni)
        if (o.breve != 0 && o.breve == c) return &o;
    return nullptr;
}

}  // namespace

std::variant<RigaComando, ErroreRiga> analizza_opzioni(const std::vector<std::string>& argomenti,
                                                       const std::vector<Opzione>& opzioni) {
    // getopt_long permutes its argv: it gets copies, behind a name in slot 0.
    std::vector<std::string> copie{"programma"};
    copie.insert(copie.end(), argomenti.begin(), argomenti.end());
    std::vector<char*> argv;
    for (auto& a : copie) argv.push_back(a.data());
    argv.push_back(nullptr);
    const Tabelle t = tabelle(opzioni);

    RigaComando r;
    // getopt_long keeps its place in globals of the C library: start it afresh, silent.
    optind = 0;
    opterr = 0;
    const int argc = static_cast<int>(copie.size());
    for (;;) {
        int indice = -1;
        const int c = getopt_long(argc, argv.data(), t.brevi.c_str(), t.lunghe.data(), &indice);
        if (c == -1) break;
        if (c >= 256) {
            r.opzioni.emplace_back(opzioni[static_cast<size_t>(c - 256)].nome,
                                   optarg ? optarg : "");
        } else if (const Opzione* o = di_breve(opzioni, c)) {
            r.opzioni.emplace_back(o->nome, optarg ? optarg : "");
        } else {
            // ':' a value is missing, '?' the option is unknown; the option is the last
            // word getopt_long looked at, or optopt for a short one.
            const std::string parola = argv[static_cast<size_t>(optind - 1)];
            const std::string chi = optopt != 0 && parola.rfind("--", 0) != 0
                                        ? "-" + std::string(1, static_cast<char>(optopt))
                                        : parola;
            // A long option given a value it takes none of ("--no-profile=1") is unknown in
            // that spelling: glibc returns '?' for it, the BSD getopt_long of MinGW-w64 ':'.
            const bool valore_di_troppo =
                parola.rfind("--", 0) == 0 && parola.find('=') != std::string::npos;
            if (c == ':' && !valore_di_troppo) return ErroreRiga{chi + " vuole un valore"};
            return ErroreRiga{"opzione sconosciuta " + chi};
        }
    }
    for (int i = optind; i < argc; ++i) r.operandi.emplace_back(argv[static_cast<size_t>(i)]);
    return r;
}

}  // namespace scenario
