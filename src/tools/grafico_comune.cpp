/*
 * Holds what the panels of the plot share: the style sheet, the placing of labels around a mark,
 * and small helpers for texts, axis steps and the route length. etichetta measures a text, lists
 * candidate boxes from riquadro in order of preference, lets the Disposizione choose one, and
 * draws the text, with a leader line when it lands far from its mark.
 */
#include <algorithm>
#include <cmath>

#include "tools/grafico_parti.h"

namespace scenario::strumenti::grafico {

// The class names must match those the drawing calls pass, such as "richiamo" in etichetta. A
// font-size here must also equal the corpo the caller measures with, or the reserved boxes no
// longer fit the text drawn.
const char* stile() {
    return "text { font-family: 'DejaVu Sans', 'Liberation Sans', Arial, Helvetica, sans-serif; "
           "fill: #222; }\n"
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
           ".n-km { font-size: 9px; fill: #777; }\n"
           ".n-codice { font-size: 8px; fill: #9a7d0a; }\n"
           ".cornice { fill: none; stroke: #888; stroke-width: 1; }\n"
           ".griglia { stroke: #e4e4e4; stroke-width: 1; }\n"
           ".tacca { stroke: #666; stroke-width: 1; }\n"
           ".guida { stroke: #c0392b; stroke-width: 0.8; stroke-dasharray: 3 3; opacity: 0.55; }\n"
           ".richiamo { stroke: #aaa; stroke-width: 0.6; }\n"
           ".linea { fill: none; stroke: #333; stroke-width: 2.2; stroke-linejoin: round; }\n"
           ".oltre { fill: none; stroke: #999; stroke-width: 1.6; stroke-dasharray: 6 4; }\n"
           ".zona { fill: none; stroke: #c0392b; stroke-width: 7; stroke-linecap: butt; opacity: "
           "0.8; }\n"
           ".stazione { fill: #c0392b; stroke: #fff; stroke-width: 1; }\n"
           ".fine-stazione { fill: #fff; stroke: #c0392b; stroke-width: 1.4; }\n"
           ".segnale { fill: #27ae60; stroke: #145a32; stroke-width: 0.6; }\n"
           ".cartello { fill: #2b6cb0; stroke: #fff; stroke-width: 0.5; }\n"
           ".km { fill: #777; }\n"
           ".quota { fill: none; stroke: #8e5b2f; stroke-width: 1.8; }\n"
           ".quota-area { fill: #f3e6d8; stroke: none; }\n"
           ".velocita { fill: none; stroke: #6c3483; stroke-width: 1.8; }\n"
           ".aderenza { fill: none; stroke: #16a085; stroke-width: 1.8; }\n"
           ".montagna1 { fill: #b9c3c9; }\n"
           ".montagna2 { fill: #7f8c8d; }\n"
           ".montagna3 { fill: #4d5656; }\n"
           ".rallentamento { fill: #e67e22; stroke: #935116; stroke-width: 0.6; }\n"
           ".codice { stroke: #b7950b; stroke-width: 1.4; }\n"
           ".tacca-segnale { stroke: #27ae60; stroke-width: 1.4; }\n"
           ".tacca-cartello { stroke: #2b6cb0; stroke-width: 1.2; }\n";
}

namespace {

// With e.y = 100 and corpo 9, level 0 above the mark spans y 85 to 94 and level 1 spans 73 to 82,
// so stacked labels stay 3 apart. allineamento 0 centres the text on the mark, 1 starts it 3 to
// the right, -1 ends it 3 to the left.
Riquadro riquadro(const Etichetta& e, double w, int livello, int lato, int allineamento) {
    const double distacco = 6 + livello * (e.corpo + 3);
    double y0 = lato < 0 ? e.y - distacco - e.corpo : e.y + distacco;
    double x0 = allineamento == 0 ? e.x - w / 2 : allineamento > 0 ? e.x + 3 : e.x - 3 - w;
    // A little room on each side keeps neighbouring labels apart.
    return {x0 - 2, y0, x0 + w + 2, y0 + e.corpo};
}

}  // namespace

void etichetta(Svg& svg, Disposizione& d, const Etichetta& e, int livelli, bool facoltativa) {
    const double w = larghezza_testo(e.testo, e.corpo);
    std::vector<Riquadro> candidati;
    // Six places for each level, best first: near levels before far ones, the preferred side
    // before the other, centred before shifted.
    for (int livello = 0; livello < livelli; ++livello)
        for (int lato : {e.lato, -e.lato})
            for (int allineamento : {0, 1, -1})
                candidati.push_back(riquadro(e, w, livello, lato, allineamento));
    std::optional<size_t> scelto =
        facoltativa ? d.colloca_se_libero(candidati) : d.colloca(candidati);
    if (!scelto) return;
    const Riquadro& r = candidati[*scelto];
    const bool sopra = r.y1 <= e.y;
    const double ex = std::clamp(e.x, r.x0, r.x1), ey = sopra ? r.y1 : r.y0;
    // Level 0 lies about 6 from the mark and gets no leader; level 1 is already corpo + 9 away and
    // gets one.
    if (std::hypot(ex - e.x, ey - e.y) > 9) svg.linea(e.x, e.y, ex, ey, "richiamo");
    svg.testo((r.x0 + r.x1) / 2, r.y1 - e.corpo * 0.2, e.testo, e.classe, "middle");
}

// Counts characters by their first bytes, so a cut never splits a multi-byte one. The ellipsis
// counts too: "abcdef" with massimo 4 becomes "abc" and the ellipsis, while "abcd" comes back
// whole. massimo 0 never matches the counter and leaves the text uncut.
std::string accorcia(std::string_view utf8, size_t massimo) {
    size_t caratteri = 0;
    for (size_t i = 0; i < utf8.size(); ++i) {
        if ((static_cast<unsigned char>(utf8[i]) & 0xC0) == 0x80) continue;
        if (++caratteri == massimo) {
            // Cut before the character that would be the last one, and mark the cut.
            size_t j = i + 1;
            while (j < utf8.size() && (static_cast<unsigned char>(utf8[j]) & 0xC0) == 0x80) ++j;
            if (j >= utf8.size()) return std::string(utf8);
            return std::string(utf8.substr(0, i)) + "\u2026";
        }
    }
    return std::string(utf8);
}

// Runs of blanks and parentheses shrink to one blank, with none at either end: "(A)  B (C)"
// becomes "A B C".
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

// Finds the smallest step of 1, 2 or 5 times a power of ten that cuts ampiezza into at most
// massimo parts; massimo must be positive. For 37000 and 8, p starts at 1000 and gives 37, 18.5,
// then 7.4 parts, so the step is 5000.
double passo_tacche(double ampiezza, int massimo) {
    if (!(ampiezza > 0)) return 1;
    double p = std::pow(10.0, std::floor(std::log10(ampiezza / massimo)));
    while (true) {
        for (double f : {1.0, 2.0, 5.0})
            if (ampiezza / (p * f) <= massimo) return p * f;
        p *= 10;
    }
}

int32_t metri_del_percorso(const std::vector<Cella>& celle, const ElementiLinea& e) {
    if (e.lunghezza_percorso > 0) return e.lunghezza_percorso;
    // The size test keeps the unsigned subtraction from wrapping on an empty list, and the 1 keeps
    // the length above zero.
    return celle.size() > 1 ? static_cast<int32_t>(50 * (celle.size() - 1)) : 1;
}

}  // namespace scenario::strumenti::grafico
