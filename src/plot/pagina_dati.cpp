// The data of the interactive page. Values per cell are whole numbers where the file
// holds whole numbers, so the JSON stays small at the longest line (20 000 cells).
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

#include "dump/json.h"
#include "model/codifica_cella.h"
#include "plot/descrizione_segno.h"
#include "plot/elementi_linea.h"
#include "plot/grafico_parti.h"
#include "plot/pagina.h"
#include "plot/vigore.h"

namespace scenario::strumenti {
namespace {

// A double with at most `decimali` decimals, as JSON (never NaN: the callers pass finite values).
std::string decimale(double v, int decimali) {
    if (!std::isfinite(v)) return "0";
    char b[48];
    std::snprintf(b, sizeof b, "%.*f", decimali, v);
    std::string s = b;
    if (s.find('.') != std::string::npos) {
        while (s.back() == '0') s.pop_back();
        if (s.back() == '.') s.pop_back();
    }
    return s == "-0" ? "0" : s;
}

template <class F>
void lista(std::string& out, const char* nome, size_t n, F valore) {
    out += ",\"";
    out += nome;
    out += "\":[";
    for (size_t i = 0; i < n; ++i) {
        if (i) out += ',';
        out += valore(i);
    }
    out += ']';
}

// A value per cell as runs: value, count, value, count ... (the line's attributes change
// seldom, so the longest line's lists shrink to a few hundred runs).
template <class F>
void lista_a_tratti(std::string& out, const char* nome, size_t n, F valore) {
    out += ",\"";
    out += nome;
    out += "\":[";
    size_t i = 0;
    while (i < n) {
        const std::string v = valore(i);
        size_t j = i + 1;
        while (j < n && valore(j) == v) ++j;
        if (i) out += ',';
        out += v + "," + std::to_string(j - i);
        i = j;
    }
    out += ']';
}

// The sharpest turn within each cell's 50 m, signed (right positive), in 1/km.
std::vector<double> curvature(const Piano& piano, size_t celle) {
    std::vector<double> k(celle, 0.0);
    const int32_t fine = piano.ultimo_metro();
    for (size_t c = 1; c < celle; ++c) {
        double piu = 0;
        const int32_t da = static_cast<int32_t>(50 * (c - 1)), a = static_cast<int32_t>(50 * c);
        for (int32_t m = std::max(da + 1, 2); m <= std::min(a, fine); ++m) {
            const double t = piano.curvatura(m);
            if (std::abs(t) > std::abs(piu)) piu = t;
        }
        k[c] = piu * 1000;
    }
    return k;
}

// The plan every 50 m in tenths of a metre, as the changes of its steps: the first
// point whole, then each step less the step before. Along a straight or an even curve
// the changes are a digit or two, and the page sums them back twice, exactly.
void piano_ogni_50(std::string& out, const Piano& piano, int32_t lunghezza) {
    out += ",\"piano\":[";
    const int32_t fine = std::min(piano.ultimo_metro(), lunghezza);
    long long px = 0, py = 0, dx = 0, dy = 0;
    for (int32_t m = 0; m <= fine; m += 50) {
        const Punto p = *piano.al_metro(m);
        const long long x = std::llround(std::clamp(p.x, -1e15, 1e15) * 10);
        const long long y = std::llround(std::clamp(p.y, -1e15, 1e15) * 10);
        if (m) out += ',';
        out += std::to_string(x - px - dx) + "," + std::to_string(y - py - dy);
        dx = x - px;
        dy = y - py;
        px = x;
        py = y;
    }
    out += ']';
}

// A feature's description as its words and numbers apart: the words of the many
// features of a kind are alike (a signal's differ in their numbers only), so each
// distinct list of words is written once and the page joins it back with the numbers.
// A number is "0" or a run of up to 15 digits without a leading zero, so that it reads
// back as the same digits: "0.05" is "0", ".", "0", "", "5".
struct Scomposta {
    std::vector<std::string> parole;  // one more than the numbers
    std::vector<std::string> numeri;
};
Scomposta scomponi(const std::string& t) {
    Scomposta s;
    s.parole.emplace_back();
    size_t i = 0;
    while (i < t.size()) {
        const char c = t[i];
        if (c < '0' || c > '9') {
            s.parole.back() += c;
            ++i;
            continue;
        }
        size_t j = i + 1;
        if (c != '0')
            while (j < t.size() && j - i < 15 && t[j] >= '0' && t[j] <= '9') ++j;
        s.numeri.push_back(t.substr(i, j - i));
        s.parole.emplace_back();
        i = j;
    }
    return s;
}

struct Segno {
    char genere;  // s signal, c sign, t board, r slowdown, o code point
    const Puntuale* p;
    std::string (*etichetta)(const Puntuale&);
};

// The features in order along the line, as columns: their kinds as one string of
// letters, their metres as steps from the one before, the labels of all but the signals
// (a signal's label is its km), the boards' speeds, and the descriptions as an index
// into the lists of words with their numbers in one list.
void segni(std::string& out, std::vector<Segno> v, const Voci& voci) {
    std::stable_sort(v.begin(), v.end(),
                     [](const Segno& a, const Segno& b) { return a.p->cella < b.p->cella; });
    std::string generi, metri, etichette, velocita, indici, numeri, parole;
    std::map<std::vector<std::string>, size_t> scheletri;
    int64_t prima = 0;
    for (const auto& s : v) {
        generi += s.genere;
        const int64_t m = metro_della_cella(s.p->cella);
        metri += (metri.empty() ? "" : ",") + std::to_string(m - prima);
        prima = m;
        if (s.genere != 's')
            etichette += (etichette.empty() ? "" : ",") + stringa_json(s.etichetta(*s.p));
        if (s.genere == 't') velocita += (velocita.empty() ? "" : ",") + std::to_string(s.p->par1);
        Scomposta d = scomponi(descrizione_segno(s.p->dati, s.p->cella, voci));
        const auto [it, nuovo] = scheletri.emplace(std::move(d.parole), scheletri.size());
        if (nuovo) {
            parole += parole.empty() ? "[" : ",[";
            for (size_t i = 0; i < it->first.size(); ++i)
                parole += (i ? "," : "") + stringa_json(it->first[i]);
            parole += ']';
        }
        indici += (indici.empty() ? "" : ",") + std::to_string(it->second);
        for (const auto& n : d.numeri) numeri += (numeri.empty() ? "" : ",") + n;
    }
    out += ",\"segni\":{\"g\":\"" + generi + "\",\"m\":[" + metri + "],\"e\":[" + etichette +
           "],\"v\":[" + velocita + "],\"d\":[" + indici + "],\"n\":[" + numeri + "],\"parole\":[" +
           parole + "]}";
}

std::string nessuna(const Puntuale&) {
    return "";
}
std::string testo_cartello(const Puntuale& p) {
    return grafico::testo_in_riga(p.testo);
}
std::string velocita(const Puntuale& p) {
    return grafico::velocita_tabella(p.dati);
}
std::string velocita_rallentamento(const Puntuale& p) {
    return p.tipo == tipo_inizio_rallentamento ? std::to_string(p.par1) : "";
}

void stazioni(std::string& out, const ElementiLinea& e) {
    out += ",\"stazioni\":[";
    for (size_t i = 0; i < e.stazioni.size(); ++i) {
        const auto& s = e.stazioni[i];
        if (i) out += ',';
        out += "{\"n\":" + stringa_json(s.nome) + ",\"m\":" + std::to_string(s.progressiva) +
               ",\"da\":" + std::to_string(s.inizio_zona) +
               ",\"a\":" + std::to_string(s.fine_zona) +
               ",\"tipo\":" + std::to_string(s.tipo_stazione) +
               ",\"voce\":" + std::to_string(s.voce) + ",\"fine\":" +
               (s.cella_fine ? std::to_string(metro_della_cella(*s.cella_fine)) : "null") + "}";
    }
    out += ']';
}

void orari(std::string& out, const ElementiLinea& e, const Voci& voci) {
    lista(out, "orari", e.stazioni.size(), [&](size_t i) {
        const int v = e.stazioni[i].voce;
        return std::to_string(v > 0 && v < numero_voci ? voci[static_cast<size_t>(v)].orario : 0);
    });
}

}  // namespace

std::string dati_pagina(const Piano& piano, const std::vector<Cella>& celle, const Voci& voci) {
    const ElementiLinea e = elementi_linea(celle, voci);
    const int32_t lunghezza = grafico::metri_del_percorso(celle, e);
    std::string out = "{\"linea\":" + stringa_json(e.nome_linea) +
                      ",\"treno\":" + stringa_json(e.nome_treno) +
                      ",\"lunghezza\":" + std::to_string(lunghezza);
    // The heights are the page's own sums of the gradients: cell c climbs its per mille
    // over 50 m, as the plot's height line does.
    lista_a_tratti(out, "pendenza", celle.size(),
                   [&](size_t i) { return std::to_string(i ? per_mille(celle[i].pendenza) : 0); });
    lista_a_tratti(out, "limite", celle.size(),
                   [&](size_t i) { return std::to_string(km_h(celle[i].vel_limite)); });
    const auto vigore = velocita_in_vigore(celle);
    lista_a_tratti(out, "vigore", celle.size(),
                   [&](size_t i) { return std::to_string(vigore[i]); });
    lista_a_tratti(out, "aderenza", celle.size(),
                   [&](size_t i) { return std::to_string(celle[i].aderenza); });
    lista_a_tratti(out, "montagna", celle.size(),
                   [&](size_t i) { return std::to_string(celle[i].montagna); });
    const auto k = curvature(piano, celle.size());
    lista_a_tratti(out, "curva", k.size(), [&](size_t i) { return decimale(k[i], 3); });
    piano_ogni_50(out, piano, lunghezza);
    stazioni(out, e);
    orari(out, e, voci);
    std::vector<Segno> tutti;
    for (const auto& p : e.segnali) tutti.push_back({'s', &p, nessuna});
    for (const auto& p : e.cartelli) tutti.push_back({'c', &p, testo_cartello});
    for (const auto& p : e.tabelle) tutti.push_back({'t', &p, velocita});
    for (const auto& p : e.rallentamenti) tutti.push_back({'r', &p, velocita_rallentamento});
    for (const auto& p : e.codici) tutti.push_back({'o', &p, nessuna});
    segni(out, std::move(tutti), voci);
    out += "}";
    return out;
}

}  // namespace scenario::strumenti
