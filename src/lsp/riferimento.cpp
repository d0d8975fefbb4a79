/*
 * Parses the Markdown page built into the program into records, one per heading, and looks them up
 * by key. The first lookup runs sezioni() over the page, which cuts its lines up with spoglia(),
 * tra_apici() and celle(); the result stays in a static list, so later lookups only search it.
 */
#include "lsp/riferimento.h"

#include <map>
#include <sstream>

namespace scenario::lsp {

namespace {

std::string_view spoglia(std::string_view t) {
    while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
    while (!t.empty() && (t.back() == ' ' || t.back() == '\r')) t.remove_suffix(1);
    return t;
}

std::vector<std::string> celle(std::string_view riga) {
    std::vector<std::string> c;
    size_t inizio = 0;
    // i runs one past the end so that the last cell is closed too: "| 1 | a |" gives "", "1", "a",
    // "".
    for (size_t i = 0; i <= riga.size(); ++i)
        if (i == riga.size() || riga[i] == '|') {
            c.emplace_back(spoglia(riga.substr(inizio, i - inizio)));
            inizio = i + 1;
        }
    return c;
}

struct Sezione {
    std::vector<std::string> chiavi;  // the words in backquotes of its heading
    VoceRiferimento voce;
};

std::vector<std::string> tra_apici(std::string_view t) {
    std::vector<std::string> r;
    for (size_t a = t.find('`'); a != std::string_view::npos; a = t.find('`', a + 1)) {
        const size_t b = t.find('`', a + 1);
        if (b == std::string_view::npos) break;
        r.emplace_back(t.substr(a + 1, b - a - 1));
        a = b;
    }
    return r;
}

// Every heading of the page with the text and the value table that follow it.
std::vector<Sezione> sezioni() {
    std::vector<Sezione> tutte;
    std::istringstream in{std::string(pagina_riferimento)};
    bool nel_blocco = false;  // inside a fenced block, where "#" is no heading
    for (std::string riga; std::getline(in, riga);) {
        const std::string_view r = spoglia(riga);
        if (r.starts_with("```")) nel_blocco = !nel_blocco;
        if (nel_blocco) continue;
        if (r.starts_with("#")) {
            Sezione s;
            s.chiavi = tra_apici(r);
            s.voce.titolo = std::string(spoglia(r.substr(r.find_first_not_of('#'))));
            tutte.push_back(std::move(s));
            continue;
        }
        if (tutte.empty()) continue;
        VoceRiferimento& v = tutte.back().voce;
        // A row is stored only when its number is the next one, so with two rows held it must read
        // "3"; the title row and the dashes under it fail this and are dropped.
        if (r.starts_with("|")) {
            const auto c = celle(r);
            // "", N., value, width, where, what, "": a row of the value table.
            if (c.size() >= 7 && c[1] == std::to_string(v.campi.size() + 1))
                v.campi.push_back({c[2], c[3], c[4], c[5]});
            continue;
        }
        // Text after the first stored row is left out.
        if (v.campi.empty()) v.testo += riga + "\n";
    }
    // The paragraphs without the blank lines around them.
    for (Sezione& s : tutte) {
        std::string& t = s.voce.testo;
        // On a text of newlines alone the search gives npos; min turns it into the size, and the
        // erase empties the text.
        t.erase(0, std::min(t.find_first_not_of('\n'), t.size()));
        t.erase(std::min(t.find_last_not_of('\n') + 1, t.size()));
    }
    return tutte;
}

}  // namespace

// The comparison is exact, and a heading without a table is passed over for a later one that names
// the same key.
const VoceRiferimento* voce_riferimento(std::string_view canonica) {
    // Built once and not changed afterwards, so the pointer returned stays good between calls.
    static const std::vector<Sezione> tutte = sezioni();
    const std::string cercata(canonica);
    for (const Sezione& s : tutte)
        for (const std::string& k : s.chiavi)
            if (k == cercata && !s.voce.campi.empty()) return &s.voce;
    return nullptr;
}

std::string nome_breve(const CampoRiferimento& c) {
    const std::string_view v = c.valore;
    if (v.starts_with("`")) {
        const size_t b = v.find('`', 1);
        if (b != std::string_view::npos) return std::string(v.substr(1, b - 1));
    }
    return std::string(v.substr(0, std::min(v.find(','), v.size())));
}

}  // namespace scenario::lsp
