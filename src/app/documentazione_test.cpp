// The examples of docs/descrizioni.md, run as the page shows them, so that the page
// cannot drift from the program. A fenced block whose info string reads
//   text esempio=NAME file=FILE     is a description, saved as FILE with CR LF line ends;
//   text esempio=NAME uscita=N      is "$ scenario-compile ARGS" and lines of its report;
//   text esempio=NAME dump          is "$ scenario-dump ARGS" and an excerpt of its output.
// The examples of one NAME share a folder and run in the order of the page. A report's
// lines must all appear, in order, among the program's (other lines may come between);
// a dump excerpt must appear line for line, "..." standing for lines left out.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

#include "prova/cartella_temporanea.h"
#include "prova/processo.h"

namespace scenario {
namespace {

namespace fs = std::filesystem;
using namespace prova;

struct Blocco {
    std::map<std::string, std::string> info;  // word=value, a lone word maps to ""
    std::vector<std::string> righe;
};

struct Esempio {
    std::string nome;
    std::vector<Blocco> blocchi;
};

std::vector<std::string> parole(const std::string& testo) {
    std::istringstream in(testo);
    std::vector<std::string> p;
    for (std::string w; in >> w;) p.push_back(w);
    return p;
}

std::vector<std::string> righe_di(const std::string& testo) {
    std::vector<std::string> r;
    std::istringstream in(testo);
    for (std::string riga; std::getline(in, riga);) r.push_back(riga);
    return r;
}

// The blocks of the page with an esempio= in their info string, grouped by it in order.
std::vector<Esempio> esempi(const std::string& pagina) {
    std::vector<Esempio> tutti;
    const auto righe = righe_di(pagina);
    for (size_t i = 0; i < righe.size(); ++i) {
        if (!righe[i].starts_with("```") || righe[i].size() == 3) continue;
        Blocco b;
        for (const auto& w : parole(righe[i].substr(3))) {
            const size_t uguale = w.find('=');
            b.info[w.substr(0, uguale)] = uguale == std::string::npos ? "" : w.substr(uguale + 1);
        }
        for (++i; i < righe.size() && righe[i] != "```"; ++i) b.righe.push_back(righe[i]);
        if (!b.info.contains("esempio")) continue;
        const std::string nome = b.info["esempio"];
        if (tutti.empty() || tutti.back().nome != nome) tutti.push_back({nome, {}});
        tutti.back().blocchi.push_back(b);
    }
    return tutti;
}

std::string pagina() {
    std::ifstream in(fs::path(SCENARIO_DOCUMENTI) / "descrizioni.md", std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Runs the "$ program args" first line of a block in `dir`.
Esito esegui_comando(const Blocco& b, const fs::path& dir) {
    EXPECT_FALSE(b.righe.empty());
    auto argomenti = parole(b.righe.empty() ? "" : b.righe[0]);
    EXPECT_GE(argomenti.size(), 2u);
    EXPECT_EQ(argomenti[0], "$");
    argomenti.erase(argomenti.begin());
    argomenti[0] = (cartella_programmi() / argomenti[0]).string();
    return esegui(argomenti, dir);
}

// Every line of `attese` among `uscita`, in order.
void nell_ordine(const std::vector<std::string>& attese, const std::string& uscita) {
    const auto righe = righe_di(uscita);
    size_t j = 0;
    for (const auto& a : attese) {
        while (j < righe.size() && righe[j] != a) ++j;
        EXPECT_LT(j, righe.size()) << "not in the output, in this order: " << a << "\n" << uscita;
        if (j < righe.size()) ++j;
    }
}

// The excerpt line for line, "..." skipping any number of lines.
void estratto(const std::vector<std::string>& attese, const std::string& uscita) {
    const auto righe = righe_di(uscita);
    size_t j = 0;
    bool salta = false;
    for (const auto& a : attese) {
        if (a == "...") {
            salta = true;
            continue;
        }
        if (salta)
            while (j < righe.size() && righe[j] != a) ++j;
        ASSERT_LT(j, righe.size()) << "missing from the dump: " << a;
        ASSERT_EQ(righe[j], a) << "after the line before it in the excerpt";
        ++j;
        salta = false;
    }
}

TEST(Documentazione, TheExamplesCompileAsThePageSays) {
    const auto tutti = esempi(pagina());
    ASSERT_FALSE(tutti.empty()) << "no example found in docs/descrizioni.md";
    for (const auto& es : tutti) {
        SCOPED_TRACE("esempio=" + es.nome);
        CartellaTemporanea c;
        bool compilato = false;
        for (const auto& b : es.blocchi) {
            if (b.info.contains("file")) {
                std::string byte;
                for (const auto& r : b.righe) byte += r + "\r\n";
                std::ofstream(c.dir / b.info.at("file"), std::ios::binary) << byte;
            } else if (b.info.contains("uscita")) {
                const auto e = esegui_comando(b, c.dir);
                EXPECT_EQ(e.stato, std::stoi(b.info.at("uscita"))) << e.errori;
                nell_ordine({b.righe.begin() + 1, b.righe.end()}, e.errori);
                compilato = true;
            } else if (b.info.contains("dump")) {
                const auto e = esegui_comando(b, c.dir);
                EXPECT_EQ(e.stato, 0) << e.errori;
                estratto({b.righe.begin() + 1, b.righe.end()}, e.uscita);
            } else {
                ADD_FAILURE() << "a block with neither file=, uscita= nor dump";
            }
        }
        EXPECT_TRUE(compilato) << "an example with no command";
    }
}

}  // namespace
}  // namespace scenario
