// The plan: the line seen from above, scaled to fit with equal axes, with its stations,
// signals and signs at the profile points of their cells.
#include <algorithm>
#include <cmath>

#include "tools/grafico_parti.h"

namespace scenario::strumenti::grafico {
namespace {

constexpr double banda_sopra = 66;   // room for the labels above the line
constexpr double banda_sotto = 50;  // and below it
constexpr double altezza_massima = 240;

// Route direction to the right: coordinate 1 runs across, coordinate 0 downwards, so
// that a turn from coordinate 1 towards coordinate 0 ("curvad") bends to the right of
// the direction of travel, as on a map.
struct Proiezione {
    // Coordinate 1 is held in Punto::y and coordinate 0 in Punto::x, which is why the two look
    // swapped in the result.
    double min_x = 0, min_y = 0, scala = 1, ox = 0, oy = 0;
    PuntoSvg operator()(const Punto& p) const { return {ox + (p.y - min_y) * scala, oy + (p.x - min_x) * scala}; }
};

// Needs at least one sample, as it starts from campioni[0]; disegna_piano returns earlier when
// there is none. altezza receives the drawn height without the label bands.
Proiezione proiezione(const std::vector<PuntoPiano>& campioni, double cima, double& altezza) {
    double min_x = campioni[0].punto.x, max_x = min_x, min_y = campioni[0].punto.y, max_y = min_y;
    for (const auto& c : campioni) {
        min_x = std::min(min_x, c.punto.x);
        max_x = std::max(max_x, c.punto.x);
        min_y = std::min(min_y, c.punto.y);
        max_y = std::max(max_y, c.punto.y);
    }
    const double disponibile = destra - sinistra;
    // A straight line has no extent in one coordinate; the floor of 1 keeps the divisions below
    // from having a zero divisor.
    const double ampiezza_y = std::max(max_y - min_y, 1.0), ampiezza_x = std::max(max_x - min_x, 1.0);
    Proiezione p;
    p.min_x = min_x;
    p.min_y = min_y;
    p.scala = std::min(disponibile / ampiezza_y, altezza_massima / ampiezza_x);
    // When the height sets the scale, the line is narrower than the drawing, and the spare width
    // is split evenly to centre it.
    p.ox = sinistra + (disponibile - ampiezza_y * p.scala) / 2;
    p.oy = cima + banda_sopra;
    altezza = (max_x - min_x) * p.scala;
    return p;
}

// What the drawing steps share. It holds references to locals of disegna_piano and must not
// outlive that call.
struct Contesto {
    Svg& svg;
    const Piano& piano;
    const Proiezione& proietta;
    Disposizione& d;

    // Piano limits m to its drawable metres, so a mark beyond the plan lands on the nearest end of
    // the line.
    std::optional<PuntoSvg> al_metro(int32_t m) const {
        const auto p = piano.al_metro(m);
        if (!p) return std::nullopt;
        return proietta(*p);
    }
    // Reserves a square around a mark so that labels placed later keep off it.
    void segna(const PuntoSvg& p, double r) { d.occupa({p.x - r, p.y - r, p.x + r, p.y + r}); }
};

// Splits the line at the route's end. A sample exactly at fine goes into both parts, so that they
// join without a gap.
void disegna_linea(Contesto& c, const std::vector<PuntoPiano>& campioni, int32_t fine) {
    std::vector<PuntoSvg> percorso, oltre;
    for (const auto& k : campioni) {
        const PuntoSvg p = c.proietta(k.punto);
        if (k.metri <= fine) percorso.push_back(p);
        if (k.metri >= fine) oltre.push_back(p);
    }
    // A single sample past or at the end makes no line, so it is left out.
    if (oltre.size() > 1) c.svg.polilinea(oltre, "oltre", "piano-oltre");
    c.svg.polilinea(percorso, "linea", "piano");
    // Samples are 10 m apart, so every fifth one reserves a spot each 50 m along the line.
    for (size_t i = 0; i < campioni.size(); i += 5) c.segna(c.proietta(campioni[i].punto), 3.5);
}

// Zones go first, then station ends, then station dots, so that the dots stay on top. ultimo must
// not be negative, or the clamp bounds would be reversed; the early return in disegna_piano
// ensures this.
void disegna_zone(Contesto& c, const std::vector<StazioneLinea>& stazioni) {
    const int32_t ultimo = c.piano.ultimo_metro();
    for (const auto& s : stazioni) {
        // Only the part of the zone that the plan covers: a zone read from a damaged file
        // may reach far beyond it.
        const int32_t da = std::clamp(s.inizio_zona, 0, ultimo), a = std::clamp(s.fine_zona, 0, ultimo);
        std::vector<PuntoSvg> zona;
        for (int32_t m = da; m < a; m += 10)
            if (auto p = c.al_metro(m)) zona.push_back(*p);
        // The loop stops short of the end, which is added here exactly: a zone from 400 to 605
        // gets 400, 410 and so on to 600, then 605. An empty or reversed zone adds nothing.
        if (auto p = c.al_metro(a); p && da < a) zona.push_back(*p);
        if (zona.size() > 1) c.svg.polilinea(zona, "zona");
    }
    for (const auto& s : stazioni)
        if (s.cella_fine)
            if (auto p = c.al_metro(metro_della_cella(*s.cella_fine))) {
                c.svg.rettangolo(p->x - 2.5, p->y - 2.5, 5, 5, "fine-stazione");
                c.segna(*p, 3);
            }
    for (const auto& s : stazioni)
        if (auto p = c.al_metro(s.progressiva)) {
            c.svg.cerchio(p->x, p->y, 4.5, "stazione");
            c.segna(*p, 5);
        }
}

void disegna_segni(Contesto& c, const ElementiLinea& e) {
    for (const auto& s : e.segnali)
        if (auto p = c.al_metro(metro_della_cella(s.cella))) {
            c.svg.poligono({{p->x, p->y - 4.5}, {p->x - 3.5, p->y + 2.5}, {p->x + 3.5, p->y + 2.5}}, "segnale");
            c.segna(*p, 4);
        }
    for (const auto& s : e.cartelli)
        if (auto p = c.al_metro(metro_della_cella(s.cella))) {
            c.svg.rettangolo(p->x - 2.5, p->y - 2.5, 5, 5, "cartello");
            c.segna(*p, 3);
        }
}

// Runs after the marks have reserved their places. Labels are placed in order of importance, as
// earlier ones take the free spots: stations, signals, signs, then kilometre posts.
void disegna_etichette(Contesto& c, const ElementiLinea& e, int32_t fine) {
    for (const auto& s : e.stazioni)
        if (auto p = c.al_metro(s.progressiva)) etichetta(c.svg, c.d, {p->x, p->y, s.nome, 12, "n-stazione", -1}, 7);
    for (const auto& s : e.segnali)
        if (auto p = c.al_metro(metro_della_cella(s.cella)))
            etichetta(c.svg, c.d, {p->x, p->y, std::string("S").append(std::to_string(s.cella)), 9, "n-segnale", -1},
                      9);
    // Signs try the side below the line first and signals the side above, which keeps the two
    // kinds apart where there is room.
    for (const auto& s : e.cartelli)
        if (auto p = c.al_metro(metro_della_cella(s.cella)))
            etichetta(c.svg, c.d, {p->x, p->y, accorcia(testo_in_riga(s.testo), 18), 9, "n-cartello", 1}, 9);
    // Kilometre posts along the line, where there is room left.
    const double passo = passo_tacche(fine, 12) < 1000 ? 1000 : passo_tacche(fine, 12);
    for (double m = passo; m <= fine; m += passo)
        if (auto p = c.al_metro(static_cast<int32_t>(m))) {
            c.svg.cerchio(p->x, p->y, 1.8, "km");
            // The label is optional: without a free place it is dropped, while the dot stays.
            etichetta(c.svg, c.d, {p->x, p->y, std::string("km ").append(std::to_string(static_cast<int>(m / 1000))), 9, "n-km", 1},
                      2, true);
        }
}

// Asking for at most one step over a sixth of the drawing width gives a round length no shorter
// than that sixth. At scale 0.319 a sixth is about 667 m, so the bar stands for 1000 m and is 319
// px wide.
void barra_di_scala(Svg& svg, Disposizione& d, double scala, double basso) {
    const double metri = passo_tacche((destra - sinistra) / scala / 6, 1);
    const double w = metri * scala, x1 = destra, x0 = x1 - w, y = basso - 10;
    svg.linea(x0, y, x1, y, "tacca");
    svg.linea(x0, y - 4, x0, y + 4, "tacca");
    svg.linea(x1, y - 4, x1, y + 4, "tacca");
    const std::string t = metri >= 1000 ? num(metri / 1000) + " km" : num(metri) + " m";
    svg.testo((x0 + x1) / 2, y - 6, t + " (equal scale on both axes)", "asse", "middle");
    // The caption can be wider than the bar, so extra room is reserved to its left.
    d.occupa({x0 - 90, y - 18, x1, y + 5});
}

}  // namespace

double disegna_piano(Svg& svg, const Piano& piano, const ElementiLinea& e, double cima) {
    svg.testo(sinistra, cima + 14, "Plan of the line", "pannello");
    cima += 20;
    const auto campioni = piano.campiona(10);
    if (campioni.empty()) {
        svg.testo(sinistra, cima + 30, "no plan: the profile holds no point with both coordinates", "asse");
        return cima + 50;
    }
    double altezza = 0;
    const Proiezione proietta = proiezione(campioni, cima, altezza);
    const double basso = proietta.oy + altezza + banda_sotto;
    Disposizione d({4, cima, larghezza - 4, basso});
    svg.apri_gruppo("pianta");
    Contesto c{svg, piano, proietta, d};
    // Without a length from the header the route is taken to end where the plan does, and nothing
    // is drawn as lying beyond it.
    const int32_t fine = e.lunghezza_percorso > 0 ? e.lunghezza_percorso : piano.ultimo_metro();
    // The scale bar reserves its place first, and the marks theirs next, so that disegna_etichette
    // finds them all taken.
    barra_di_scala(svg, d, proietta.scala, basso);
    disegna_linea(c, campioni, fine);
    disegna_zone(c, e.stazioni);
    disegna_segni(c, e);
    disegna_etichette(c, e, fine);
    svg.chiudi_gruppo();
    return basso;
}

}  // namespace scenario::strumenti::grafico
