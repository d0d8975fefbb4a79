// The data of the interactive page. Values per cell are whole numbers where the file
// holds whole numbers, so the JSON stays small at the longest line (20 000 cells).
#include <algorithm>
#include <cmath>
#include <cstdio>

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

// The plan every 50 m in tenths of a metre: the first point whole, then each point as
// its step from the one before (steps of at most 500 tenths), which the page sums back
// exactly.
void piano_ogni_50(std::string& out, const Piano& piano, int32_t lunghezza) {
    out += ",\"piano\":[";
    const int32_t fine = std::min(piano.ultimo_metro(), lunghezza);
    long long px = 0, py = 0;
    for (int32_t m = 0; m <= fine; m += 50) {
        const Punto p = *piano.al_metro(m);
        const long long x = std::llround(std::clamp(p.x, -1e15, 1e15) * 10);
        const long long y = std::llround(std::clamp(p.y, -1e15, 1e15) * 10);
        if (m) out += ',';
        out += std::to_string(x - px) + "," + std::to_string(y - py);
        px = x;
        py = y;
    }
    out += ']';
}

void segni(std::string& out, const char* genere, const std::vector<Puntuale>& v, const Voci& voci,
           std::string (*etichetta)(const Puntuale&), bool& primo) {
    for (const auto& p : v) {
        out += primo ? "" : ",";
        primo = false;
        out += "{\"g\":\"";
        out += genere;
        out += "\",\"m\":" + std::to_string(metro_della_cella(p.cella)) +
               ",\"c\":" + std::to_string(p.cella) + ",\"k\":" + std::to_string(p.tipo) +
               ",\"v\":" + std::to_string(p.par1) + ",\"e\":" + stringa_json(etichetta(p)) +
               ",\"d\":" + stringa_json(descrizione_segno(p.dati, p.cella, voci)) + "}";
    }
}

std::string nessuna(const Puntuale&) {
    return "";
}
std::string km_segnale(const Puntuale& p) {
    return grafico::km(metro_della_cella(p.cella));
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
    out += ",\"segni\":[";
    bool primo = true;
    segni(out, "segnale", e.segnali, voci, km_segnale, primo);
    segni(out, "cartello", e.cartelli, voci, testo_cartello, primo);
    segni(out, "tabella", e.tabelle, voci, velocita, primo);
    segni(out, "rallentamento", e.rallentamenti, voci, velocita_rallentamento, primo);
    segni(out, "codice", e.codici, voci, nessuna, primo);
    out += "]}";
    return out;
}

}  // namespace scenario::strumenti
