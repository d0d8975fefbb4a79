// The charts along the route: height from the gradients, line speed limit, adhesion,
// and a strip of lanes for mountain stretches, signals, signs, slowdowns and code points.
#include <algorithm>
#include <cmath>

#include "tools/altimetria.h"
#include "tools/grafico_parti.h"
#include "tools/tratti.h"

namespace scenario::strumenti::grafico {
namespace {

constexpr double banda_nomi = 40;
constexpr double spazio = 24;  // room for the title of the next panel
constexpr double altezza_corsia = 14;

// Maps route metres to screen x, linearly between sinistra and destra. With fine 4000, metre 1000
// lands at 96 + 0.25 * 1276 = 415. fine must be above zero, because x divides by it.
struct Asse {
    double fine;  // metres
    double x(double m) const { return sinistra + m / fine * (destra - sinistra); }
};

// One chart's box and value range. y turns the scale over, since screen y grows downwards: v0
// falls on basso() and v1 on cima. With cima 100, altezza 80 and values 0 to 200, the value 50
// gives 100 + 80 - 20 = 160. v0 and v1 must differ.
struct Pannello {
    double cima, altezza, v0, v1;
    double y(double v) const { return cima + altezza - (v - v0) / (v1 - v0) * altezza; }
    double basso() const { return cima + altezza; }
};

// A value range of whole ticks that holds [lo, hi].
Pannello pannello(double cima, double altezza, double lo, double hi, double& passo) {
    // A flat range would leave the tick step and y() with a zero span, so it is widened: 0 to 0
    // becomes -1 to 1.
    if (hi - lo < 1e-9) {
        lo -= 1;
        hi += 1;
    }
    // The step goes back to the caller, which hands it to cornice. Rounding outwards keeps both
    // ends on a tick: -12 to 3 gives step 5 and the range -15 to 5.
    passo = passo_tacche(hi - lo, 4);
    return {cima, altezza, std::floor(lo / passo) * passo, std::ceil(hi / passo) * passo};
}

// The vertical grid uses the same step as the labelled ticks of asse_x, so the two must change
// together or the lines no longer meet the kilometre figures.
void cornice(Svg& svg, const Asse& a, const Pannello& p, double passo, const std::string& nome) {
    const double passo_x = passo_tacche(a.fine, 12);
    // The small slack keeps the last line when repeated addition of the step ends a hair above
    // fine.
    for (double m = 0; m <= a.fine + 1e-6; m += passo_x)
        svg.linea(a.x(m), p.cima, a.x(m), p.basso(), "griglia");
    // Here the slack is a fraction of the step, so it fits large and small value ranges alike.
    for (double v = p.v0; v <= p.v1 + passo * 1e-6; v += passo) {
        svg.linea(sinistra, p.y(v), destra, p.y(v), "griglia");
        svg.linea(sinistra - 4, p.y(v), sinistra, p.y(v), "tacca");
        svg.testo(sinistra - 7, p.y(v) + 4, num(v), "asse", "end");
    }
    svg.rettangolo(sinistra, p.cima, destra - sinistra, p.altezza, "cornice");
    const double ym = p.cima + p.altezza / 2;
    svg.testo(sinistra - 52, ym, nome, "nome-asse", "middle", -90);
}

// Metres covered by a run of cells: cell c stands for 50 (c - 1) up to 50 c.
std::pair<double, double> metri_del_tratto(const Tratto& t, double fine) {
    // Cells 21 to 40 give 1000 to 2000 m. Cell 0 alone gives 0 to 0, and a run past the end of the
    // route gives an end at or before its start, so callers skip a run with m1 <= m0.
    return {std::max(0.0, 50.0 * (t.da - 1)), std::min(fine, 50.0 * t.a)};
}

// Builds a step line: each run adds its two ends at one height, and where two runs meet the
// polyline joins them with a vertical riser at the shared x.
std::vector<PuntoSvg> gradini(const std::vector<Cella>& celle, CampoTratto campo,
                              double (*valore)(uint8_t), const Asse& a, const Pannello& p) {
    std::vector<PuntoSvg> punti;
    for (const auto& t : tratti(celle, campo)) {
        const auto [m0, m1] = metri_del_tratto(t, a.fine);
        if (m1 <= m0) continue;
        punti.push_back({a.x(m0), p.y(valore(t.valore))});
        punti.push_back({a.x(m1), p.y(valore(t.valore))});
    }
    return punti;
}

// Counts only runs that cover some of the route, so values stored in cells past its end do not
// stretch the scale. With no such run the result is 0.
double massimo(const std::vector<Cella>& celle, CampoTratto campo, double (*valore)(uint8_t),
               double fine) {
    double m = 0;
    for (const auto& t : tratti(celle, campo)) {
        const auto [m0, m1] = metri_del_tratto(t, fine);
        if (m1 > m0) m = std::max(m, valore(t.valore));
    }
    return m;
}

// vel and ader share one signature so that gradini and massimo can take either as the conversion
// from a cell's raw byte to the charted value.
double vel(uint8_t v) {
    return km_h(v);
}
double ader(uint8_t v) {
    return v;
}

// Returns the bottom of the name band, which is also the top of the height panel. The names are
// anchored on that edge and try the side above it first.
double nomi_stazioni(Svg& svg, const Asse& a, const ElementiLinea& e, double cima) {
    svg.testo(sinistra, cima + 13, "Height from the gradients (m above the start of the line)",
              "pannello");
    cima += 18;
    const double basso = cima + banda_nomi;
    Disposizione d({4, cima, larghezza - 4, basso});
    // A station off the route is pulled to the nearer end so that its name still shows;
    // disegna_lungo draws no guide line for it.
    for (const auto& s : e.stazioni)
        etichetta(svg, d,
                  {a.x(std::clamp<double>(s.progressiva, 0, a.fine)), basso, s.nome, 10,
                   "n-stazione-piccolo", -1},
                  3);
    return basso;
}

double disegna_quota(Svg& svg, const Asse& a, const std::vector<Cella>& celle, double cima) {
    const auto q = quote(celle, static_cast<int32_t>(a.fine));
    // Starting both limits at 0 keeps the level of the start of the line on the scale even when
    // the whole route lies above or below it.
    double lo = 0, hi = 0;
    for (const auto& p : q) {
        lo = std::min(lo, p.metri_quota);
        hi = std::max(hi, p.metri_quota);
    }
    double passo = 1;
    const Pannello p = pannello(cima, 120, lo, hi, passo);
    cornice(svg, a, p, passo, "height (m)");
    std::vector<PuntoSvg> linea, area;
    for (const auto& k : q) linea.push_back({a.x(k.metri), p.y(k.metri_quota)});
    area = linea;
    // Closes the area along the panel's floor, right corner first and then left, so the outline
    // does not cross itself. The height line needs at least one point here.
    area.push_back({linea.back().x, p.basso()});
    area.push_back({linea.front().x, p.basso()});
    svg.poligono(area, "quota-area");
    svg.polilinea(linea, "quota", "quota");
    return p.basso();
}

double disegna_velocita(Svg& svg, const Asse& a, const std::vector<Cella>& celle,
                        const ElementiLinea& e, double cima) {
    double hi = massimo(celle, &Cella::vel_limite, vel, a.fine);
    // Slowdown speeds may exceed the line limit, so they widen the scale too. The advance notice
    // is left out because its mark sits at the panel's floor and not at a speed.
    for (const auto& r : e.rallentamenti)
        if (r.tipo != tipo_preavviso_rallentamento) hi = std::max<double>(hi, r.par1);
    double passo = 1;
    // The lower bound of 10 km/h gives the panel a usable range when no cell holds a limit.
    const Pannello p = pannello(cima, 80, 0, std::max(hi, 10.0), passo);
    cornice(svg, a, p, passo, "speed (km/h)");
    svg.polilinea(gradini(celle, &Cella::vel_limite, vel, a, p), "velocita", "velocita");
    for (const auto& r : e.rallentamenti) {
        const double x = a.x(metro_della_cella(r.cella));
        const double y = r.tipo == tipo_preavviso_rallentamento ? p.basso() - 4 : p.y(r.par1);
        // The shape tells the kind: a triangle pointing down for the start, one pointing up for
        // the end, a diamond for the warning and a circle for what remains. Both triangles touch
        // the speed with their tip.
        if (r.tipo == tipo_inizio_rallentamento)
            svg.poligono({{x - 4, y - 6}, {x + 4, y - 6}, {x, y}}, "rallentamento");
        else if (r.tipo == tipo_fine_rallentamento)
            svg.poligono({{x - 4, y + 6}, {x + 4, y + 6}, {x, y}}, "rallentamento");
        else if (r.tipo == tipo_avviso_rallentamento)
            svg.poligono({{x, y - 5}, {x + 4, y}, {x, y + 5}, {x - 4, y}}, "rallentamento");
        else
            svg.cerchio(x, y, 2.2, "rallentamento");
    }
    // The title stands above cima, in the gap of spazio that disegna_lungo leaves under the
    // previous panel.
    svg.testo(sinistra, cima - 7, "Line speed limit (km/h) and slowdowns", "pannello");
    return p.basso();
}

// The scale reaches at least 100 and grows if a cell holds more. At 0 to 100 the ticks are 50
// apart, since steps of 20 would make five and the limit is four.
double disegna_aderenza(Svg& svg, const Asse& a, const std::vector<Cella>& celle, double cima) {
    double passo = 1;
    const Pannello p = pannello(
        cima, 56, 0, std::max(100.0, massimo(celle, &Cella::aderenza, ader, a.fine)), passo);
    cornice(svg, a, p, passo, "adhesion (%)");
    svg.polilinea(gradini(celle, &Cella::aderenza, ader, a, p), "aderenza", "aderenza");
    svg.testo(sinistra, cima - 7, "Adhesion (%)", "pannello");
    return p.basso();
}

// Marks off the route are dropped and not moved to an end, where they would show a false position.
// The 2 px left above and below keep ticks of neighbouring lanes apart.
void tacche_corsia(Svg& svg, const Asse& a, const std::vector<Puntuale>& v, double y,
                   const std::string& classe) {
    for (const auto& s : v) {
        const double m = metro_della_cella(s.cella);
        if (m < 0 || m > a.fine) continue;
        svg.linea(a.x(m), y + 2, a.x(m), y + altezza_corsia - 2, classe);
    }
}

double disegna_corsie(Svg& svg, const Asse& a, const std::vector<Cella>& celle,
                      const ElementiLinea& e, double cima) {
    // The order of the names fixes the lanes: the offsets of 0 to 4 lane heights used below must
    // follow it.
    const char* nomi[] = {"mountain", "signals", "signs", "slowdowns", "code points"};
    const double alto = cima + 5 * altezza_corsia;
    svg.testo(sinistra, cima - 7, "Features along the route", "pannello");
    svg.rettangolo(sinistra, cima, destra - sinistra, alto - cima, "cornice");
    for (int i = 0; i < 5; ++i) {
        const double y = cima + i * altezza_corsia;
        if (i) svg.linea(sinistra, y, destra, y, "griglia");
        svg.testo(sinistra - 7, y + altezza_corsia - 4, nomi[i], "asse", "end");
    }
    for (const auto& t : tratti(celle, &Cella::montagna)) {
        const auto [m0, m1] = metri_del_tratto(t, a.fine);
        if (t.valore == 0 || m1 <= m0) continue;
        // The value is limited to 1 to 3 to form the class name, so a cell holding 7 is drawn as
        // montagna3.
        const std::string classe = "montagna" + std::to_string(std::clamp<int>(t.valore, 1, 3));
        // The least width keeps a short stretch visible: on a 50 km route one cell is only about
        // 1.28 px wide.
        svg.rettangolo(a.x(m0), cima + 3, std::max(1.5, a.x(m1) - a.x(m0)), altezza_corsia - 6,
                       classe);
    }
    tacche_corsia(svg, a, e.segnali, cima + altezza_corsia, "tacca-segnale");
    tacche_corsia(svg, a, e.cartelli, cima + 2 * altezza_corsia, "tacca-cartello");
    tacche_corsia(svg, a, e.rallentamenti, cima + 3 * altezza_corsia, "codice");
    // A dot in the middle of the fourth lane, hence 3.5 lane heights, goes over each slowdown
    // tick.
    for (const auto& r : e.rallentamenti) {
        const double m = metro_della_cella(r.cella);
        if (m >= 0 && m <= a.fine)
            svg.cerchio(a.x(m), cima + 3.5 * altezza_corsia, 2.5, "rallentamento");
    }
    tacche_corsia(svg, a, e.codici, cima + 4 * altezza_corsia, "codice");
    return alto;
}

// Fine ticks come first and the longer labelled ones are drawn over them. Labels are in
// kilometres, so 1500 m reads 1.5. The returned 40 px cover the figures and the axis name.
double asse_x(Svg& svg, const Asse& a, double cima) {
    const double passo = passo_tacche(a.fine, 12);
    const double minore = passo_tacche(a.fine, 60);
    for (double m = 0; m <= a.fine + 1e-6; m += minore)
        svg.linea(a.x(m), cima, a.x(m), cima + 3, "tacca");
    for (double m = 0; m <= a.fine + 1e-6; m += passo) {
        svg.linea(a.x(m), cima, a.x(m), cima + 6, "tacca");
        svg.testo(a.x(m), cima + 18, num(m / 1000), "asse", "middle");
    }
    svg.testo((sinistra + destra) / 2, cima + 34, "route position (km)", "nome-asse", "middle");
    return cima + 40;
}

}  // namespace

// Stacks the panels from the top: each function takes its top y and returns its bottom, from which
// the next one starts. One Asse serves them all, so a route metre has the same x in every panel.
double disegna_lungo(Svg& svg, const std::vector<Cella>& celle, const ElementiLinea& e,
                     double cima) {
    const Asse a{static_cast<double>(metri_del_percorso(celle, e))};
    svg.apri_gruppo("lungo-il-percorso");
    double y = nomi_stazioni(svg, a, e, cima);
    const double cima_grafici = y;
    y = disegna_quota(svg, a, celle, y) + spazio;
    y = disegna_velocita(svg, a, celle, e, y) + spazio;
    y = disegna_aderenza(svg, a, celle, y) + spazio;
    y = disegna_corsie(svg, a, celle, e, y);
    // The guides wait until the lanes are drawn, because only then is the bottom y known that they
    // must reach.
    for (const auto& s : e.stazioni)
        if (s.progressiva >= 0 && s.progressiva <= a.fine)
            svg.linea(a.x(s.progressiva), cima_grafici, a.x(s.progressiva), y, "guida");
    y = asse_x(svg, a, y);
    svg.chiudi_gruppo();
    return y;
}

}  // namespace scenario::strumenti::grafico
