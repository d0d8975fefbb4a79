/*
 * Holds what the panels of the plot share: the style sheet, the placing of text, number formats
 * and the thinning of crowded points. A label goes through etichetta, which looks for a free box
 * and may give up; fixed text goes through testo_fisso, which takes its place without asking. A
 * panel therefore has to write its fixed text before its labels if the labels are to keep clear of
 * it. raggruppa and titolo_gruppo work as a pair, the first giving the indices by which the second
 * picks descriptions.
 */
#include <algorithm>
#include <cmath>

#include "dump/campi_cella.h"
#include "dump/testo_leggibile.h"
#include "plot/descrizione_segno.h"
#include "plot/grafico_parti.h"

namespace scenario::strumenti::grafico {

// The font sizes and weights here must agree with the size and bold flag passed to etichetta and
// testo_fisso, which measure text without reading this sheet. "sottotitolo", for instance, is 12px
// here and is measured at 12; changing one alone would make the reserved boxes wrong.
const char* stile() {
    return "text { font-family: 'DejaVu Sans', 'Liberation Sans', Arial, Helvetica, sans-serif; "
           "fill: #222; "
           "white-space: pre; }\n"
           ".limite { fill: none; stroke: none; }\n"
           ".titolo { font-size: 20px; font-weight: bold; }\n"
           ".sottotitolo { font-size: 12px; fill: #555; }\n"
           ".pannello { font-size: 13px; font-weight: bold; }\n"
           ".asse { font-size: 11px; fill: #444; }\n"
           ".nome-asse { font-size: 12px; fill: #222; }\n"
           ".legenda { font-size: 12px; }\n"
           ".n-stazione { font-size: 12px; font-weight: bold; fill: #a93226; }\n"
           ".n-stazione-piccolo { font-size: 10px; fill: #a93226; }\n"
           ".n-segnale { font-size: 9px; fill: #1e8449; }\n"
           ".n-cartello { font-size: 9px; fill: #1f5fa0; }\n"
           ".n-tabella { font-size: 9px; fill: #6c3483; }\n"
           ".n-km { font-size: 9px; fill: #777; }\n"
           ".n-valore { font-size: 9px; fill: #8e5b2f; }\n"
           ".n-raggio { font-size: 9px; fill: #555; }\n"
           ".cornice { fill: none; stroke: #888; stroke-width: 1; }\n"
           ".griglia { stroke: #e4e4e4; stroke-width: 1; }\n"
           ".tacca { stroke: #666; stroke-width: 1; }\n"
           ".guida { stroke: #c0392b; stroke-width: 0.8; stroke-dasharray: 3 3; opacity: 0.55; }\n"
           ".richiamo { stroke: #aaa; stroke-width: 0.6; }\n"
           ".fine-linea { stroke: #000; stroke-width: 1.2; stroke-dasharray: 6 3; }\n"
           ".linea { fill: none; stroke: #333; stroke-width: 2.2; stroke-linejoin: round; }\n"
           ".oltre { fill: none; stroke: #999; stroke-width: 1.6; stroke-dasharray: 6 4; }\n"
           ".zona { fill: none; stroke: #c0392b; stroke-width: 7; stroke-linecap: butt; opacity: "
           "0.8; }\n"
           ".stazione { fill: #c0392b; stroke: #fff; stroke-width: 1; }\n"
           ".fine-stazione { fill: #fff; stroke: #c0392b; stroke-width: 1.4; }\n"
           ".segnale { fill: #27ae60; stroke: #145a32; stroke-width: 0.6; }\n"
           ".cartello { fill: #2b6cb0; stroke: #fff; stroke-width: 0.5; }\n"
           ".tabella { fill: #fff; stroke: #6c3483; stroke-width: 1.4; }\n"
           ".km { fill: #777; }\n"
           ".quota { fill: none; stroke: #8e5b2f; stroke-width: 1.8; }\n"
           ".quota-area { fill: #f3e6d8; stroke: none; }\n"
           ".curva-destra { fill: #d35400; stroke: none; }\n"
           ".curva-sinistra { fill: #2874a6; stroke: none; }\n"
           ".velocita { fill: none; stroke: #6c3483; stroke-width: 1.8; }\n"
           ".limite-linea { fill: none; stroke: #b79ac7; stroke-width: 1.2; stroke-dasharray: 4 3; "
           "}\n"
           ".aderenza { fill: none; stroke: #16a085; stroke-width: 1.8; }\n"
           ".montagna1 { fill: #b9c3c9; }\n"
           ".montagna2 { fill: #7f8c8d; }\n"
           ".montagna3 { fill: #4d5656; }\n"
           ".rallentamento { fill: #e67e22; stroke: #935116; stroke-width: 0.6; }\n"
           ".codice { stroke: #b7950b; stroke-width: 1.4; }\n"
           ".tacca-segnale { stroke: #27ae60; stroke-width: 1.4; }\n"
           ".tacca-cartello { stroke: #2b6cb0; stroke-width: 1.2; }\n"
           ".tacca-tabella { stroke: #6c3483; stroke-width: 1.4; }\n";
}

namespace {

// The box a browser gives a label's text, with a pixel of room on each side.
Riquadro riquadro(const Etichetta& e, double w, int livello, int lato, int allineamento) {
    const double alto = e.corpo * (sopra_la_linea + sotto_la_linea);
    // Each level moves the box away from the mark by its own height plus 1 px. At size 9 the box
    // is 10.8 high, so level 0 starts 5 px from the mark and level 1 starts 16.8 px from it.
    const double distacco = 5 + livello * (alto + 1);
    const double y0 = lato < 0 ? e.y - distacco - alto : e.y + distacco;
    // 0 centres the text on the mark, a positive value starts it 3 px to the right, a negative one
    // ends it 3 px to the left.
    const double x0 = allineamento == 0 ? e.x - w / 2 : allineamento > 0 ? e.x + 3 : e.x - 3 - w;
    return {x0 - 1, y0, x0 + w + 1, y0 + alto};
}

}  // namespace

// Labels placed earlier win, because a chosen box is taken at once; the order of the calls is thus
// the order of importance.
void etichetta(Svg& svg, Disposizione& d, const Etichetta& e, int livelli, Conteggio& n) {
    if (e.testo.empty()) return;  // a sign whose text is empty: its mark and tooltip suffice
    const double w = larghezza_testo(e.testo, e.corpo, e.grassetto);
    std::vector<Riquadro> candidati;
    // Two sides times three alignments make six boxes a level.
    candidati.reserve(static_cast<size_t>(livelli) * 6);
    // The order of the loops is the order of preference: both sides of a near level come before
    // the next level, the preferred side before the opposite one, and centred before right and
    // left.
    for (int livello = 0; livello < livelli; ++livello)
        for (int lato : {e.lato, -e.lato})
            for (int allineamento : {0, 1, -1})
                candidati.push_back(riquadro(e, w, livello, lato, allineamento));
    const auto scelto = d.colloca_se_libero(candidati);
    if (!scelto) {
        ++n.tralasciate;
        return;
    }
    ++n.collocate;
    const Riquadro& r = candidati[*scelto];
    const bool sopra = r.y1 <= e.y;
    // The point of the box's near edge closest to the mark, where the leader line ends.
    const double ex = std::clamp(e.x, r.x0, r.x1), ey = sopra ? r.y1 : r.y0;
    // Boxes of level 0 are 5 px away, or about 5.4 when set to one side, and need no leader; at
    // size 9 those of level 1 are already 16.8 px away and get one.
    if (std::hypot(ex - e.x, ey - e.y) > 8) svg.linea(e.x, e.y, ex, ey, "richiamo");
    // The box begins 0.95 em above the baseline, so adding that to its top gives the y the text
    // needs.
    const double base = r.y0 + e.corpo * sopra_la_linea;
    svg.testo((r.x0 + r.x1) / 2, base, e.testo, e.classe, "middle");
}

void testo_fisso(Svg& svg, Disposizione& d, double x, double y, std::string_view t, double corpo,
                 const std::string& classe, const std::string& ancora, bool grassetto) {
    const double w = larghezza_testo(t, corpo, grassetto);
    const double x0 = ancora == "start" ? x : ancora == "end" ? x - w : x - w / 2;
    // The box is taken even if something already lies there: fixed text is always drawn and only
    // keeps later labels off.
    d.occupa({x0 - 1, y - corpo * sopra_la_linea, x0 + w + 1, y + corpo * sotto_la_linea});
    svg.testo(x, y, t, classe, ancora);
}

void apri_pannello(Svg& svg, const std::string& id, const Riquadro& l) {
    svg.apri_gruppo(id, "pannello-grafico");
    // The class "limite" has neither fill nor stroke, so this rectangle records the panel's extent
    // without being seen.
    svg.rettangolo(l.x0, l.y0, l.x1 - l.x0, l.y1 - l.y0, "limite");
}

// Spaces and parentheses count alike as gaps, and a run of them becomes one space, with none at
// either end: "ROMA (TERMINI)" gives "ROMA TERMINI".
std::string testo_in_riga(std::string_view testo) {
    std::string out;
    for (char c : testo) {
        const bool spazio = c == ' ' || c == '(' || c == ')';
        if (spazio) {
            if (!out.empty() && out.back() != ' ') out += ' ';
        } else {
            out += c;
        }
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

double passo_tacche(double ampiezza, int massimo) {
    // Only a finite width ends the search below (an infinite one never fits).
    if (!(ampiezza > 0) || !std::isfinite(ampiezza) || massimo < 1) return 1;
    double p = std::pow(10.0, std::floor(std::log10(ampiezza / massimo)));
    while (true) {
        for (double f : {1.0, 2.0, 5.0})
            if (ampiezza / (p * f) <= massimo) return p * f;
        // Reached when even 5 is too small: 70000 with 10 intervals fails at 5000, then 10000
        // fits.
        p *= 10;
    }
}

// The reverse of the tick step: the largest such round length that still fits, so 370 gives 200
// and 150 gives 100.
double lunghezza_barra(double massimo) {
    if (!(massimo > 0)) return 1;
    const double p = std::pow(10.0, std::floor(std::log10(massimo)));
    for (double f : {5.0, 2.0})
        if (f * p <= massimo) return f * p;
    return p;
}

std::string km(double metri) {
    char b[32];
    std::snprintf(b, sizeof b, "%.3f", metri / 1000);
    // Three decimals are always printed, so the zeros removed next stop at the point at the
    // latest: "20.000" becomes "20." and then "20", and never "2".
    std::string s = b;
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
    // A tiny negative value rounds to "-0.000" and would be left as "-0".
    return s == "-0" ? "0" : s;
}

std::string descrizione_cella(const Cella& c, int32_t indice, const Voci& voci) {
    return descrizione_segno(c, indice, voci);
}

// Each point is compared with the first point of the latest group, not with its last member, so a
// group can't creep along a chain: at distance 1, the x values 0 and 0.6 join while 1.2 starts a
// new group. Only neighbours in the input order can meet.
std::vector<Gruppo> raggruppa(const std::vector<PuntoSvg>& punti, double distanza) {
    std::vector<Gruppo> out;
    for (size_t i = 0; i < punti.size(); ++i) {
        if (!out.empty() && std::abs(punti[i].x - out.back().punto.x) < distanza &&
            std::abs(punti[i].y - out.back().punto.y) < distanza) {
            out.back().membri.push_back(i);
        } else {
            out.push_back({punti[i], {i}});
        }
    }
    return out;
}

// d is indexed like the points given to raggruppa, and the group must have a member. Nine members
// give six descriptions and "... e ancora 3".
std::string titolo_gruppo(const Gruppo& g, const char* nome_plurale,
                          const std::vector<std::string>& d) {
    if (g.membri.size() == 1) return d[g.membri[0]];
    constexpr size_t elencati = 6;
    std::string t = std::to_string(g.membri.size()) + " " + nome_plurale + " entro un pixel:";
    for (size_t i = 0; i < g.membri.size() && i < elencati; ++i) t += "\n" + d[g.membri[i]];
    if (g.membri.size() > elencati)
        t += "\n... e ancora " + std::to_string(g.membri.size() - elencati);
    return t;
}

// Thins a curve without changing its look: of the points in one pixel column it keeps the first,
// the lowest, the highest and the last. Curves with no more than two points per pixel of width
// pass unchanged.
std::vector<PuntoSvg> inviluppo(const std::vector<PuntoSvg>& punti, const Vista& v) {
    if (punti.size() <= 2 * static_cast<size_t>(v.destra() - sinistra)) return punti;
    std::vector<PuntoSvg> out;
    size_t i = 0;
    while (i < punti.size()) {
        const double colonna = std::floor(punti[i].x);
        size_t j = i, basso = i, alto = i;
        while (j < punti.size() && std::floor(punti[j].x) == colonna) {
            // y grows downwards in the picture, so the largest y is the lowest point.
            if (punti[j].y > punti[basso].y) basso = j;
            if (punti[j].y < punti[alto].y) alto = j;
            ++j;
        }
        // The indices are in rising order, which keeps the curve's direction and puts equal ones
        // side by side, so comparing with the previous one is enough to drop repeats.
        size_t scelti[4] = {i, std::min(basso, alto), std::max(basso, alto), j - 1};
        for (size_t k = 0; k < 4; ++k)
            if (k == 0 || scelti[k] != scelti[k - 1]) out.push_back(punti[scelti[k]]);
        i = j;
    }
    return out;
}

int32_t metri_del_percorso(const std::vector<Cella>& celle, const ElementiLinea& e) {
    if (e.lunghezza_percorso > 0) return e.lunghezza_percorso;
    // Without a length in the header the cells decide, at 50 m between one and the next: 41 cells
    // give 2000 m. The fallback of 1 keeps the route from having zero length.
    return celle.size() > 1 ? static_cast<int32_t>(50 * (celle.size() - 1)) : 1;
}

std::string velocita_tabella(const Cella& c) {
    const int16_t par[3] = {c.par1, c.par2, c.par3};
    std::string t;
    for (int i = 0; i < 3; ++i) {
        const auto v = decodifica_velocita(par[i]);
        // Decoded speeds 100, 105 and 110 with a second part of 5 on the middle one give
        // "100/105+5/110".
        if (i) t += '/';
        t += std::to_string(v.s);
        if (v.d) t.append(1, '+').append(std::to_string(v.d));
    }
    return t;
}

}  // namespace scenario::strumenti::grafico
