#include "lsp/completamento.h"

#include <algorithm>
#include <vector>

#include "lsp/riferimento.h"
#include "model/grammatica.h"
#include "platform/cp1252.h"

namespace scenario::lsp {

using nlohmann::json;

namespace {

// The sections of the built-in descriptions and the keys each holds. The headers are
// for the reader only (the compile reads any record anywhere after the general block),
// so a section not listed here is offered every key of its block.
struct Sezione {
    std::string_view intestazione;
    std::vector<const Regola*> regole;
};

const std::vector<Sezione>& sezioni_linea() {
    static const std::vector<Sezione> s{
        {"[generale]",
         {&regola_lunghezza, &regola_progressiva_uno, &regola_progressiva_due,
          &regola_progressiva_tre, &regola_sfondo_uno, &regola_sfondo_due, &regola_sfondo_tre,
          &regola_ripetizione}},
        {"[curve]", {&regola_curva}},
        {"[pendenze]", {&regola_pendenza}},
        {"[montagne]", {&regola_montagna}},
        {"[cartelli]", {&regola_indicatori}},
        {"[indicazioni]", {&regola_cartello}},
        {"[fine]", {}},
    };
    return s;
}

const std::vector<Sezione>& sezioni_treno() {
    static const std::vector<Sezione> s{
        {"[generale]", {&regola_vetture, &regola_massa_frenata, &regola_orologio, &regola_sabbia}},
        {"[aderenze]", {&regola_aderenza}},
        {"[vel_limite]", {&regola_velocita}},
        {"[stazioni]", {&regola_stazione}},
        {"[rallentamenti]", {&regola_rallentamento}},
        {"[segnali]", {&regola_segnale}},
        {"[codici]", {&regola_abbattimento}},
        {"[fine]", {}},
    };
    return s;
}

// The header of the section the line is in, in small letters; empty before any.
std::string sezione_di(const Documento& d, size_t linea) {
    for (size_t l = linea + 1; l-- > 0;) {
        const std::string_view r = riga_byte(d.testo, l);
        const size_t i = r.find_first_not_of(" \t");
        if (i == std::string_view::npos || r[i] != '[') continue;
        const size_t f = r.find(']', i);
        if (f == std::string_view::npos) continue;
        return minuscolo_cp1252(r.substr(i, f - i + 1));
    }
    return {};
}

std::string snippet(const Regola& r, std::string_view chiave) {
    std::string s(chiave);
    const VoceRiferimento* v = voce_riferimento(r.canonica);
    for (size_t i = 0; i < r.campi.size(); ++i) {
        std::string nome = v && i < v->campi.size() ? nome_breve(v->campi[i]) : "valore";
        std::erase_if(nome, [](char c) { return c == '$' || c == '}' || c == '\\'; });
        s += ", ${" + std::to_string(i + 1) + ":" + nome + "}";
    }
    return s;
}

json voce_chiave(const Regola& r, std::string_view chiave, const json& modifica) {
    const VoceRiferimento* v = voce_riferimento(r.canonica);
    json e = modifica;
    e["newText"] = snippet(r, chiave);
    // The keys before the headers, which the clients would sort first by their "[".
    json j = {{"label", std::string(chiave)},
              {"sortText", "0" + std::string(chiave)},
              {"kind", 14},
              {"detail", std::to_string(r.campi.size()) + " valori"},
              {"insertTextFormat", 2},
              {"textEdit", e}};
    if (v) j["documentation"] = {{"kind", "markdown"}, {"value", v->testo}};
    return j;
}

}  // namespace

json completamento(const Documento& d, Ruolo ruolo, Posizione p, Codifica c) {
    json voci = json::array();
    const std::string_view riga = riga_byte(d.testo, p.linea);
    const size_t cursore =
        std::min(byte_della_colonna(d.testo, p.linea, p.colonna, c), riga.size());
    // Keys and headers stand at the start of a line: past a comma there are only values.
    if (riga.substr(0, cursore).find(',') != std::string_view::npos) return voci;
    const size_t inizio = std::min(riga.find_first_not_of(" \t"), cursore);
    const json modifica = {
        {"range",
         {{"start",
           {{"line", p.linea}, {"character", colonna_editor(d.testo, p.linea, inizio, c)}}},
          {"end", {{"line", p.linea}, {"character", p.colonna}}}}}};
    const auto& tutte = ruolo == Ruolo::linea ? sezioni_linea() : sezioni_treno();
    const std::string qui = sezione_di(d, p.linea);
    const auto sezione = std::find_if(tutte.begin(), tutte.end(),
                                      [&](const Sezione& s) { return s.intestazione == qui; });
    std::vector<const Regola*> regole;
    if (sezione != tutte.end()) {
        regole = sezione->regole;
    } else if (!qui.empty()) {
        // A section of the author's own: every key read past the general block.
        for (const Sezione& s : tutte)
            if (s.intestazione != "[generale]")
                regole.insert(regole.end(), s.regole.begin(), s.regole.end());
    }
    for (const Regola* r : regole) {
        if (r->genere == Genere::curva) {
            for (const char* lato : {"d", "s"})
                for (char cifra = '1'; cifra <= '6'; ++cifra)
                    voci.push_back(voce_chiave(*r, std::string("curva") + lato + cifra, modifica));
            continue;
        }
        voci.push_back(voce_chiave(*r, r->canonica, modifica));
    }
    for (const Sezione& s : tutte) {
        json e = modifica;
        e["newText"] = std::string(s.intestazione);
        voci.push_back({{"label", std::string(s.intestazione)},
                        {"sortText", "1" + std::string(s.intestazione)},
                        {"kind", 9},
                        {"textEdit", e}});
    }
    return voci;
}

}  // namespace scenario::lsp
