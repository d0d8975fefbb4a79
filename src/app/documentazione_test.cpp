// The examples of the pages of docs/, run as the pages show them, so that no page can
// drift from the program. A fenced block whose info string reads
//   text esempio=NAME file=FILE     is a description, saved as FILE with CR LF line ends;
//   text esempio=NAME da=PATH       copies the file docs/PATH, byte for byte, under its name;
//   text esempio=NAME uscita=N      is "$ scenario-compile ARGS" and lines of its report;
//   text esempio=NAME dump          is "$ scenario-dump ARGS" and an excerpt of its output;
//   text esempio=NAME elenco        lists "FILE BYTES" for every compiled file (.dat, .sim)
//                                   the folder then holds, and no other.
// The blocks of one NAME on one page share a folder and run in the order of the page. A
// report's lines must all appear, in order, among the program's (other lines may come
// between); a dump excerpt must appear line for line, "..." standing for lines left out.
//
// The reference, docs/descrizioni.md, must also give every record the readers know a
// heading that names its key and a table with one row a value and the value's width,
// and every status code a row with its cause: both are read from the code's own tables.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "model/codici.h"
#include "prova/cartella_temporanea.h"
#include "prova/processo.h"
#include "verifica/record.h"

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
        auto es = std::find_if(tutti.begin(), tutti.end(),
                               [&](const Esempio& e) { return e.nome == nome; });
        if (es == tutti.end()) es = tutti.insert(tutti.end(), {nome, {}});
        es->blocchi.push_back(b);
    }
    return tutti;
}

std::string leggi(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string pagina() {
    return leggi(fs::path(SCENARIO_DOCUMENTI) / "descrizioni.md");
}

// Every page of docs/, in a fixed order.
std::vector<fs::path> pagine() {
    std::vector<fs::path> p;
    for (const auto& e : fs::recursive_directory_iterator(SCENARIO_DOCUMENTI))
        if (e.is_regular_file() && e.path().extension() == ".md") p.push_back(e.path());
    std::sort(p.begin(), p.end());
    return p;
}

// The compiled files of a folder with their sizes, "FILE BYTES".
std::set<std::string> compilati(const fs::path& dir) {
    std::set<std::string> f;
    for (const auto& e : fs::directory_iterator(dir)) {
        const auto ext = e.path().extension();
        if (ext == ".dat" || ext == ".sim")
            f.insert(e.path().filename().string() + " " + std::to_string(fs::file_size(e.path())));
    }
    return f;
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

void esegui_esempio(const Esempio& es) {
    SCOPED_TRACE("esempio=" + es.nome);
    CartellaTemporanea c;
    bool compilato = false;
    for (const auto& b : es.blocchi) {
        if (b.info.contains("file")) {
            std::string byte;
            for (const auto& r : b.righe) byte += r + "\r\n";
            std::ofstream(c.dir / b.info.at("file"), std::ios::binary) << byte;
        } else if (b.info.contains("da")) {
            const fs::path da = fs::path(SCENARIO_DOCUMENTI) / b.info.at("da");
            ASSERT_TRUE(fs::is_regular_file(da)) << da;
            fs::copy_file(da, c.dir / da.filename());
        } else if (b.info.contains("uscita")) {
            const auto e = esegui_comando(b, c.dir);
            EXPECT_EQ(e.stato, std::stoi(b.info.at("uscita"))) << e.errori;
            nell_ordine({b.righe.begin() + 1, b.righe.end()}, e.errori);
            compilato = true;
        } else if (b.info.contains("dump")) {
            const auto e = esegui_comando(b, c.dir);
            EXPECT_EQ(e.stato, 0) << e.errori;
            estratto({b.righe.begin() + 1, b.righe.end()}, e.uscita);
        } else if (b.info.contains("elenco")) {
            EXPECT_EQ(compilati(c.dir), std::set<std::string>(b.righe.begin(), b.righe.end()));
        } else {
            ADD_FAILURE() << "a block with neither file=, da=, uscita=, dump nor elenco";
        }
    }
    EXPECT_TRUE(compilato) << "an example with no command";
}

TEST(Documentazione, TheExamplesCompileAsThePagesSay) {
    size_t trovati = 0;
    for (const auto& p : pagine()) {
        SCOPED_TRACE(p.string());
        const auto tutti = esempi(leggi(p));
        trovati += tutti.size();
        for (const auto& es : tutti) esegui_esempio(es);
    }
    EXPECT_GE(trovati, 5u) << "the examples of docs/descrizioni.md and docs/esempi/ were not found";
}

std::vector<std::string> celle_di_tabella(const std::string& riga) {
    std::vector<std::string> c;
    std::istringstream in(riga);
    for (std::string x; std::getline(in, x, '|');) {
        const auto a = x.find_first_not_of(' ');
        const auto z = x.find_last_not_of(' ');
        c.push_back(a == std::string::npos ? "" : x.substr(a, z - a + 1));
    }
    return c;
}

std::string larghezza(char campo) {
    switch (campo) {
        case 'l':
            return "32 bit";
        case 'h':
            return "16 bit";
        case 'b':
            return "8 bit";
        default:
            return "testo";
    }
}

// Every record the readers know has a heading naming its key, followed by a table of
// its values: rows 1 to N in order, each with the width the reader reads it in.
TEST(Documentazione, TheReferenceGivesEveryRecordAndValue) {
    const auto righe = righe_di(pagina());
    for (const auto& k : verifica::chiavi_note()) {
        const std::string chiave = "`" + std::string(k.canonica) + "`";
        SCOPED_TRACE(chiave);
        auto titolo = std::find_if(righe.begin(), righe.end(), [&](const std::string& r) {
            return r.starts_with("#") && r.find(chiave) != std::string::npos;
        });
        ASSERT_NE(titolo, righe.end()) << "no heading names the key " << chiave;
        size_t n = 0;
        for (auto r = titolo + 1; r != righe.end() && !r->starts_with("#"); ++r) {
            const auto c = celle_di_tabella(*r);
            if (!r->starts_with("| ") || c.size() < 4 || c[1] != std::to_string(n + 1)) {
                if (n > 0) break;
                continue;
            }
            ASSERT_LT(n, k.campi.size()) << "more rows than values: " << *r;
            EXPECT_EQ(c[3], larghezza(k.campi[n])) << *r;
            ++n;
        }
        EXPECT_EQ(n, k.campi.size()) << "the table of " << chiave << " lacks values";
    }
}

// Every status code of the table has its row, with the cause the status line prints.
TEST(Documentazione, TheReferenceGivesEveryStatusCode) {
    const std::string p = pagina();
    for (const auto& v : tabella_codici) {
        const std::string riga =
            "| " + std::to_string(v.codice) + " | " + std::string(v.causa) + " |";
        EXPECT_NE(p.find("\n" + riga), std::string::npos) << "no row: " << riga;
    }
}

}  // namespace
}  // namespace scenario
