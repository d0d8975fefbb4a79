// The charts along the stretch shown: height from the gradients, curvature from the
// plan, line speed limit with slowdowns and speed boards, adhesion, and a strip of
// lanes for mountain stretches, signals, signs, boards, slowdowns and code points.
#include <algorithm>
#include <cmath>

#include "output/tratti.h"
#include "plot/altimetria.h"
#include "plot/grafico_parti.h"
#include "plot/vigore.h"

namespace scenario::strumenti::grafico {
namespace {

// Draws the charts of the stretch as a stack: each panel function takes the y of its top, draws
// one group and returns the y of its bottom, from which disegna_lungo places the next. The panels
// share the Vista, so a metre falls at the same x in all of them, and the Conteggio, to which they
// add the labels placed or left out. Runs of equal cells and point features are cut to the
// stretch, then thinned by inviluppo or merged by raggruppa. Within a panel the frame, curves and
// marks come before the labels, which must find the places already taken.
constexpr double banda_nomi = 44;
constexpr double spazio = 30;  // room for the title of the next panel
constexpr double altezza_corsia = 14;

// A plotting area with its value range; v0 and v1 must differ, since y() divides by their
// distance, and pannello sees to that.
struct Pannello {
    double cima, altezza, v0, v1;
    // SVG y grows downwards, so v0 lands on the bottom edge and v1 on the top. With cima 100,
    // altezza 120 and a range of 0 to 200, the value 50 lands at 220 - 30 = 190.
    double y(double v) const { return cima + altezza - (v - v0) / (v1 - v0) * altezza; }
    double basso() const { return cima + altezza; }
};

// Holds references only, so it must not outlive the call of disegna_lungo that builds it; through
// n the counts reach the caller.
struct Contesto {
    Svg& svg;
    const Vista& v;
    const Voci& voci;
    Conteggio& n;
};

// A value range of whole ticks that holds [lo, hi].
Pannello pannello(double cima, double altezza, double lo, double hi, double& passo) {
    // A range that is not finite becomes 0 to 0, which the next step widens to -1 to 1.
    if (!std::isfinite(lo) || !std::isfinite(hi)) lo = hi = 0;
    if (hi - lo < 1e-9) {
        // Widened so that it stays wider than a rounding, however large the values.
        const double margine = std::max(1.0, std::abs(lo) * 1e-6);
        // A flat 250 becomes 249 to 251, so that y() has a range to divide by.
        lo -= margine;
        hi += margine;
    }
    // passo is handed back because cornice must draw its ticks with this same step. For 40 to 210
    // the step is 50 and the range becomes 0 to 250: the limit of four steps holds for the data,
    // and rounding outwards can add one more.
    passo = passo_tacche(hi - lo, 4);
    return {cima, altezza, std::floor(lo / passo) * passo, std::ceil(hi / passo) * passo};
}

// The panel's group, its title above the frame; the caller closes the group.
Disposizione apri(Svg& svg, const Vista& v, const std::string& id, const std::string& titolo,
                  double cima, double basso) {
    // The limits run from 22 px above the top to 8 px below the bottom. With panels spazio apart,
    // the limits of one end where those of the next begin: a bottom at 200 gives 208, and the next
    // top at 230 gives 208 too. Each panel has its own Disposizione, so this is what keeps texts
    // of neighbouring panels apart.
    const Riquadro limiti{4, cima - spazio + 8, v.larghezza - 4, basso + 8};
    apri_pannello(svg, id, limiti);
    Disposizione d(limiti);
    testo_fisso(svg, d, sinistra, cima - 8, titolo, 13, "pannello", "start", true);
    return d;
}

// Call it before drawing the data, since later SVG elements paint over earlier ones and the grid
// belongs underneath. passo has to be the step that pannello chose for p, or the ticks miss the
// edges of the range.
void cornice(Svg& svg, Disposizione& d, const Vista& a, const Pannello& p, double passo,
             const std::string& nome) {
    // The same step as the labelled ticks of asse_x, so the vertical grid lines run down to the
    // kilometre figures.
    const double passo_x = passo_tacche(a.a - a.da, 12);
    for (double m = std::ceil(a.da / passo_x) * passo_x; m <= a.a + 1e-6; m += passo_x)
        svg.linea(a.x(m), p.cima, a.x(m), p.basso(), "griglia");
    // A handful of ticks by construction; the count bounds the loop all the same.
    int tacche = 0;
    // Adding passo over and over gathers rounding errors; the small tolerance keeps the last tick
    // at v1 from being lost.
    for (double v = p.v0; v <= p.v1 + passo * 1e-6 && tacche < 100; v += passo, ++tacche) {
        svg.linea(sinistra, p.y(v), a.destra(), p.y(v), "griglia");
        svg.linea(sinistra - 4, p.y(v), sinistra, p.y(v), "tacca");
        testo_fisso(svg, d, sinistra - 7, p.y(v) + 4, num(v), 11, "asse", "end");
    }
    svg.rettangolo(sinistra, p.cima, a.destra() - sinistra, p.altezza, "cornice");
    const double ym = p.cima + p.altezza / 2;
    svg.testo(sinistra - 60, ym, nome, "nome-asse", "middle", -90);
    const double w = larghezza_testo(nome, 12);
    // The name is turned by 90 degrees, so its width counts vertically, with 12 px left of the
    // baseline for the letters and 4 px right of it. The box is reserved by hand because
    // testo_fisso takes no rotation.
    d.occupa({sinistra - 60 - 12, ym - w / 2, sinistra - 60 + 4, ym + w / 2});
}

// Metres covered by a run of cells within the stretch: cell c stands for 50 (c - 1) up to 50 c.
std::pair<double, double> metri_del_tratto(const Tratto& t, const Vista& a) {
    // Cells 3 to 5 give 100 to 250 m, or 120 to 250 m when the stretch starts at 120. A run
    // outside the stretch comes back with its end not above its start, which callers must test
    // before drawing.
    return {std::max<double>(a.da, 50.0 * (t.da - 1)), std::min<double>(a.a, 50.0 * t.a)};
}

// Puts two points at the same height for each run, at its start and its end. Adjoining runs share
// an x, so the polyline itself draws the vertical step between them.
std::vector<PuntoSvg> gradini(const std::vector<Tratto>& tr, double (*valore)(uint8_t),
                              const Vista& a, const Pannello& p) {
    std::vector<PuntoSvg> punti;
    for (const auto& t : tr) {
        const auto [m0, m1] = metri_del_tratto(t, a);
        // Without this a run outside the stretch would add points that go backwards, while
        // inviluppo needs x never to decrease.
        if (m1 <= m0) continue;
        punti.push_back({a.x(m0), p.y(valore(t.valore))});
        punti.push_back({a.x(m1), p.y(valore(t.valore))});
    }
    return inviluppo(punti, a);
}

// The speed in force per cell as steps, like gradini.
std::vector<PuntoSvg> gradini_vigore(const std::vector<int>& v, const Vista& a, const Pannello& p) {
    std::vector<PuntoSvg> punti;
    size_t i = 0;
    // The index in v is the cell number, so i and j serve directly as the bounds of a run.
    while (i < v.size()) {
        size_t j = i;
        while (j + 1 < v.size() && v[j + 1] == v[i]) ++j;
        // The value 0 is a filler: metri_del_tratto reads just the bounds.
        const auto [m0, m1] =
            metri_del_tratto({static_cast<int32_t>(i), static_cast<int32_t>(j), 0}, a);
        if (m1 > m0) {
            punti.push_back({a.x(m0), p.y(v[i])});
            punti.push_back({a.x(m1), p.y(v[i])});
        }
        i = j + 1;
    }
    return inviluppo(punti, a);
}

// Looks only at runs that reach into the stretch, so the scale fits what is shown. With none it
// returns 0, and callers apply their own minimum.
double massimo(const std::vector<Tratto>& tr, double (*valore)(uint8_t), const Vista& a) {
    double m = 0;
    for (const auto& t : tr) {
        const auto [m0, m1] = metri_del_tratto(t, a);
        if (m1 > m0) m = std::max(m, valore(t.valore));
    }
    return m;
}

// Gives the speed byte the signature that gradini and massimo expect, converted by km_h; ader does
// the same for adhesion, whose byte is used as it is.
double vel(uint8_t v) {
    return km_h(v);
}
double ader(uint8_t v) {
    return v;
}

// Every station's name in its place: each name takes the lowest row where it meets no
// other, so the strip has as many rows as the crowding needs; a name raised above the
// first row has a leader line down to its place.
double nomi_stazioni(Contesto& c, const ElementiLinea& e, double cima) {
    constexpr double corpo = 10, passo_righe = 13;
    struct Nome {
        // Points into e.stazioni, which must stay unchanged while the names are drawn.
        const StazioneLinea* s;
        double x0, x1;
        size_t riga;
    };
    std::vector<Nome> nomi;
    std::vector<std::vector<std::pair<double, double>>> righe;
    for (const auto& s : e.stazioni) {
        if (!c.v.contiene(s.progressiva)) continue;
        const double w = larghezza_testo(s.nome, corpo) + 2;
        // Keeps the whole name at least 8 px inside the picture, so near the edges its centre can
        // differ from the station's x.
        const double x = std::clamp(c.v.x(s.progressiva), 8 + w / 2, c.v.larghezza - 8 - w / 2);
        Nome n{&s, x - w / 2, x + w / 2, 0};
        // A row is free when the name keeps 4 px from each name already in it: after one that ends
        // at 150, a name may start at 154 but not at 153.
        const auto libera = [&](const std::vector<std::pair<double, double>>& r) {
            return std::none_of(r.begin(), r.end(), [&](const auto& q) {
                return n.x0 < q.second + 4 && q.first < n.x1 + 4;
            });
        };
        while (n.riga < righe.size() && !libera(righe[n.riga])) ++n.riga;
        // A new row is empty and takes any name, so no station of the stretch is left out here.
        if (n.riga == righe.size()) righe.emplace_back();
        righe[n.riga].push_back({n.x0, n.x1});
        nomi.push_back(n);
    }
    // The height depends on the number of rows, hence the placing first and the drawing
    // afterwards. One row needs 24 + 13 = 37 px and gets the minimum of 44; three rows need 63.
    // The 24 px keep the title clear of the highest row.
    const double basso = cima + std::max(banda_nomi, 24 + passo_righe * righe.size());
    Disposizione d =
        apri(c.svg, c.v, "nomi-stazioni", "Lungo il percorso: stazioni", cima + spazio - 4, basso);
    for (const auto& n : nomi) {
        const double base = basso - 4 - passo_righe * n.riga;
        const double x = c.v.x(n.s->progressiva);
        // The line starts at the station's true x, not at the centre of the name, which may have
        // been moved.
        if (n.riga > 0 || x < n.x0 || x > n.x1) c.svg.linea(x, basso, x, base + 2, "richiamo");
        testo_fisso(c.svg, d, (n.x0 + n.x1) / 2, base, n.s->nome, corpo, "n-stazione-piccolo",
                    "middle");
        // testo_fisso does not count, so the name is added to the placed labels here.
        ++c.n.collocate;
    }
    c.svg.chiudi_gruppo();
    return basso;
}

double disegna_quota(Contesto& c, const std::vector<Cella>& celle, double cima) {
    const auto q = quote(celle, c.v.a);
    double lo = 0, hi = 0;
    bool primo = true;
    std::vector<PuntoSvg> linea;
    for (const auto& k : q) {
        // quote is given the end of the stretch but not its start, so the points before it are
        // dropped here.
        if (k.metri < c.v.da) continue;
        // The first point replaces the initial zeros. Otherwise a stretch between 240 and 260 m
        // would be scaled from 0 and look almost flat.
        lo = primo ? k.metri_quota : std::min(lo, k.metri_quota);
        hi = primo ? k.metri_quota : std::max(hi, k.metri_quota);
        primo = false;
    }
    double passo = 1;
    const Pannello p = pannello(cima, 120, lo, hi, passo);
    Disposizione d =
        apri(c.svg, c.v, "pannello-quota",
             "Quota dalle pendenze (m sopra l'inizio della linea) e pendenze in per mille", cima,
             p.basso());
    cornice(c.svg, d, c.v, p, passo, "quota (m)");
    for (const auto& k : q)
        if (k.metri >= c.v.da) linea.push_back({c.v.x(k.metri), p.y(k.metri_quota)});
    linea = inviluppo(linea, c.v);
    if (!linea.empty()) {
        // The area closes along the bottom of the panel, right corner first and then left, so that
        // its outline does not cross itself. It is drawn before the line, which stays visible on
        // top.
        std::vector<PuntoSvg> area = linea;
        area.push_back({linea.back().x, p.basso()});
        area.push_back({linea.front().x, p.basso()});
        c.svg.poligono(area, "quota-area");
        c.svg.polilinea(linea, "quota", "quota");
    }
    // The gradient of every stretch wide enough for it, in per mille, along the bottom.
    for (const auto& t : tratti(celle, &Cella::pendenza)) {
        const auto [m0, m1] = metri_del_tratto(t, c.v);
        const int g = per_mille(t.valore);
        // to_string writes the minus sign but no plus; a level stretch gets no sign.
        const std::string testo = (g > 0 ? "+" : "") + std::to_string(g) + "\u2030";
        // Skips a run that ends at cell 0, which lies before metre 0. A run outside the stretch
        // has no positive width, so the width test drops it as well.
        if (t.a < 1 || c.v.x(m1) - c.v.x(m0) < larghezza_testo(testo, 9) + 8) continue;
        etichetta(c.svg, d, {(c.v.x(m0) + c.v.x(m1)) / 2, p.basso() - 2, testo, 9, "n-valore", -1},
                  1, c.n);
    }
    c.svg.chiudi_gruppo();
    return p.basso();
}

// One column per pixel: the sharpest turn to the right and to the left within it.
struct Colonna {
    // Starting from 0 keeps destra at or above 0 and sinistra at or below it. disegna_curvatura
    // uses the columns just for the range of its panel; the bars come from the curves.
    double destra = 0, sinistra = 0;
};

// Both da and a belong to the curve, so one with da equal to a is one metre long.
struct Curva {
    int32_t da, a;
    double turno;  // rad/m, positive to the right
};

// Curves as runs of metres that turn the same way by the same amount.
std::vector<Curva> curve(const Piano& piano, const Vista& v, std::vector<Colonna>& colonne) {
    std::vector<Curva> out;
    // The extra column takes the right edge itself: with a picture of 1400 px the charts span 1276
    // px and the indices run from 0 to 1276.
    colonne.assign(static_cast<size_t>(v.destra() - sinistra) + 1, {});
    const int32_t fine = std::min(v.a, piano.ultimo_metro());
    const double pixel_per_metro = 1 / v.metri_per_pixel();
    for (int32_t m = std::max(v.da, 2); m <= fine; ++m) {
        const double k = piano.curvatura(m);
        auto& col = colonne[static_cast<size_t>(
            std::clamp((m - v.da) * pixel_per_metro, 0.0, v.destra() - sinistra))];
        col.destra = std::max(col.destra, k);
        col.sinistra = std::min(col.sinistra, k);
        // A turn this small, a radius above 10000 km, counts as straight. The skipped metre also
        // ends the current curve, because the next one no longer adjoins it.
        if (std::abs(k) < 1e-7) continue;
        // Compares with the first metre of the curve, as turno is never updated, so a slow drift
        // cannot stretch one curve without end. A change of side exceeds the tolerance and starts
        // a new curve.
        if (!out.empty() && out.back().a == m - 1 &&
            std::abs(out.back().turno - k) < 1e-6 * std::abs(k) + 1e-9)
            out.back().a = m;
        else
            out.push_back({m, m, k});
    }
    return out;
}

// turno must not be 0, which curve ensures by leaving out straight metres. A turn of 0.002 rad/m
// reads as 2 per km and a radius of 500 m.
std::string titolo_curva(const Curva& k) {
    return std::string("curva a ") + (k.turno > 0 ? "destra" : "sinistra") + " da " +
           std::to_string(k.da) + " a " + std::to_string(k.a) + " m (dal km " + km(k.da) +
           " al km " + km(k.a) + "), svolta di " + num(std::abs(k.turno) * 1000) +
           " per km (raggio di circa " +
           std::to_string(static_cast<long>(std::lround(1 / std::abs(k.turno)))) + " m)";
}

double disegna_curvatura(Contesto& c, const Piano& piano, double cima) {
    std::vector<Colonna> colonne;
    const auto k = curve(piano, c.v, colonne);
    double lim = 0;
    for (const auto& col : colonne) lim = std::max({lim, col.destra, -col.sinistra});
    // At least 0.5 per km, so a nearly straight stretch does not blow tiny turns up to the full
    // height. The range is the same on both sides, which keeps zero in the middle.
    lim = std::max(lim * 1000, 0.5);
    double passo = 1;
    const Pannello p = pannello(cima, 70, -lim, lim, passo);
    Disposizione d =
        apri(c.svg, c.v, "pannello-curve",
             "Curvatura dalla pianta (svolta per km; curve a destra in alto) e raggi in metri",
             cima, p.basso());
    cornice(c.svg, d, c.v, p, passo, "1/km");
    // Each curve a bar, merged where curves fall within a pixel.
    std::vector<PuntoSvg> punti;
    std::vector<std::string> descrizioni;
    for (const auto& x : k) {
        // All points share y 0, so only the distance along the route decides the merging. Points,
        // descriptions and curves have the same order, and a group's members therefore index all
        // three.
        punti.push_back({c.v.x(x.da), 0});
        descrizioni.push_back(titolo_curva(x));
    }
    for (const auto& g : raggruppa(punti, 1.0)) {
        double alto = 0, basso = 0;
        int32_t da = k[g.membri.front()].da, a = k[g.membri.back()].a;
        for (size_t i : g.membri) {
            alto = std::max(alto, k[i].turno * 1000);
            basso = std::min(basso, k[i].turno * 1000);
        }
        // The last metre is part of the curve, hence a + 1; a curve narrower than a pixel still
        // gets 1 px.
        const double x0 = c.v.x(da), w = std::max(1.0, c.v.x(a + 1) - x0);
        const std::string t = titolo_gruppo(g, "curve", descrizioni);
        // A group can hold turns to both sides and then gets two bars, one above zero and one
        // below, each as high as its sharpest turn.
        if (alto > 0) c.svg.rettangolo(x0, p.y(alto), w, p.y(0) - p.y(alto), "curva-destra", t);
        if (basso < 0) c.svg.rettangolo(x0, p.y(0), w, p.y(basso) - p.y(0), "curva-sinistra", t);
        // A single curve wide enough is labelled with its radius in metres.
        const double turno = std::max(alto, -basso);
        // turno is per km here, so 2 gives R 500 m.
        const std::string raggio =
            "R " + std::to_string(static_cast<long>(std::lround(1000 / turno))) + " m";
        if (g.membri.size() == 1 && turno > 0 && w > larghezza_testo(raggio, 9) + 4)
            etichetta(c.svg, d,
                      {x0 + w / 2, alto > 0 ? p.y(alto) : p.y(basso), raggio, 9, "n-raggio",
                       alto > 0 ? -1 : 1},
                      2, c.n);
    }
    c.svg.chiudi_gruppo();
    return p.basso();
}

std::string titolo_di(const Contesto& c, const Puntuale& p) {
    return descrizione_cella(p.dati, p.cella, c.voci);
}

double disegna_velocita(Contesto& c, const std::vector<Cella>& celle, const ElementiLinea& e,
                        double cima) {
    const auto tr = tratti(celle, &Cella::vel_limite);
    double hi = massimo(tr, vel, c.v);
    // Advance notices are left out of the range because their marker sits at the bottom of the
    // panel, not at a speed.
    for (const auto& r : e.rallentamenti)
        if (r.tipo != tipo_preavviso_rallentamento && c.v.contiene(metro_della_cella(r.cella)))
            hi = std::max<double>(hi, r.par1);
    for (const auto& t : e.tabelle)
        if (c.v.contiene(metro_della_cella(t.cella))) hi = std::max<double>(hi, t.par1 / 20);
    double passo = 1;
    // Headroom above the highest speed, for the labels of the boards there.
    const Pannello p = pannello(cima, 90, 0, std::max(hi, 10.0) * 1.15, passo);
    Disposizione d = apri(
        c.svg, c.v, "pannello-velocita",
        "Velocita' in vigore (km/h) con i rallentamenti, limite della linea e tabelle di velocita'",
        cima, p.basso());
    cornice(c.svg, d, c.v, p, passo, "velocita' (km/h)");
    // The line's limit thin, the speed in force (the limit with the slowdowns) over it.
    c.svg.polilinea(gradini(tr, vel, c.v, p), "limite-linea", "limite-linea");
    // The speeds in force are worked out from all the cells and cut to the stretch afterwards, so
    // a slowdown that begins before it can still count.
    c.svg.polilinea(gradini_vigore(velocita_in_vigore(celle), c.v, p), "velocita", "velocita");
    for (const auto& r : e.rallentamenti) {
        if (!c.v.contiene(metro_della_cella(r.cella))) continue;
        const double x = c.v.x(metro_della_cella(r.cella));
        const double y = r.tipo == tipo_preavviso_rallentamento ? p.basso() - 4 : p.y(r.par1);
        const std::string t = titolo_di(c, r);
        // The triangles touch the speed with their tip: a start points down at it from above, an
        // end points up from below. A warning is a diamond, and any other kind, advance notices
        // included, a dot.
        if (r.tipo == tipo_inizio_rallentamento)
            c.svg.poligono({{x - 4, y - 6}, {x + 4, y - 6}, {x, y}}, "rallentamento", t);
        else if (r.tipo == tipo_fine_rallentamento)
            c.svg.poligono({{x - 4, y + 6}, {x + 4, y + 6}, {x, y}}, "rallentamento", t);
        else if (r.tipo == tipo_avviso_rallentamento)
            c.svg.poligono({{x, y - 5}, {x + 4, y}, {x, y + 5}, {x - 4, y}}, "rallentamento", t);
        else
            c.svg.cerchio(x, y, 2.2, "rallentamento", t);
        // Reserved before the board labels are placed, so that they keep off the markers.
        d.occupa({x - 4, y - 6, x + 4, y + 6});
    }
    // Speed boards at the height of their first speed, labelled with all three.
    std::vector<PuntoSvg> punti;
    std::vector<const Puntuale*> tabelle;
    std::vector<std::string> descrizioni;
    for (const auto& t : e.tabelle)
        if (c.v.contiene(metro_della_cella(t.cella))) {
            // Keeps the diamond inside the frame whatever speed the board holds.
            const double y = std::clamp(p.y(t.par1 / 20), p.cima, p.basso());
            punti.push_back({c.v.x(metro_della_cella(t.cella)), y});
            // punti, tabelle and descrizioni grow together, so the members of a group index each
            // of them. The pointers refer to e.tabelle.
            tabelle.push_back(&t);
            descrizioni.push_back(titolo_di(c, t));
        }
    // Kept for two passes: all diamonds are drawn and reserved first, so that no label settles
    // where a later diamond goes.
    const auto gruppi = raggruppa(punti, 1.5);
    for (const auto& g : gruppi) {
        // The diamond of a board, as on the plan and in the legend.
        const PuntoSvg q = g.punto;
        c.svg.poligono({{q.x, q.y - 4}, {q.x + 4, q.y}, {q.x, q.y + 4}, {q.x - 4, q.y}}, "tabella",
                       titolo_gruppo(g, "tabelle di velocita'", descrizioni));
        d.occupa({q.x - 4, q.y - 4, q.x + 4, q.y + 4});
    }
    // The label carries the speeds of the group's first board; the others are left to the tooltip.
    for (const auto& g : gruppi)
        etichetta(c.svg, d,
                  {g.punto.x, g.punto.y, velocita_tabella(tabelle[g.membri[0]]->dati), 9,
                   "n-tabella", -1},
                  3, c.n);
    c.svg.chiudi_gruppo();
    return p.basso();
}

double disegna_aderenza(Contesto& c, const std::vector<Cella>& celle, double cima) {
    const auto tr = tratti(celle, &Cella::aderenza);
    double passo = 1;
    // The scale reaches at least 100, so charts of different stretches compare; a larger value in
    // the stretch extends it.
    const Pannello p = pannello(cima, 64, 0, std::max(100.0, massimo(tr, ader, c.v)), passo);
    Disposizione d = apri(c.svg, c.v, "pannello-aderenza", "Aderenza (%)", cima, p.basso());
    cornice(c.svg, d, c.v, p, passo, "aderenza (%)");
    c.svg.polilinea(gradini(tr, ader, c.v, p), "aderenza", "aderenza");
    c.svg.chiudi_gruppo();
    return p.basso();
}

// y is the top of the lane, and the marks leave 2 px free at either end, which makes them 10 px
// tall. Features that fall within a pixel share one mark.
void tacche_corsia(Contesto& c, const std::vector<Puntuale>& v, double y, const std::string& classe,
                   const char* plurale) {
    std::vector<PuntoSvg> punti;
    std::vector<std::string> descrizioni;
    for (const auto& s : v) {
        const double m = metro_della_cella(s.cella);
        if (!c.v.contiene(m)) continue;
        punti.push_back({c.v.x(m), y});
        descrizioni.push_back(titolo_di(c, s));
    }
    for (const auto& g : raggruppa(punti, 1.0))
        c.svg.linea(g.punto.x, y + 2, g.punto.x, y + altezza_corsia - 2, classe,
                    titolo_gruppo(g, plurale, descrizioni));
}

double disegna_corsie(Contesto& c, const std::vector<Cella>& celle, const ElementiLinea& e,
                      double cima) {
    // The order of the names fixes the lanes: the multiples of altezza_corsia further down must
    // follow it, and corsie must match the number of names, since the loop indexes them.
    const char* nomi[] = {"montagna", "segnali",       "cartelli",
                          "tabelle",  "rallentamenti", "punti di codice"};
    constexpr int corsie = 6;
    const double alto = cima + corsie * altezza_corsia;
    Disposizione d = apri(c.svg, c.v, "pannello-corsie", "Elementi lungo il percorso", cima, alto);
    c.svg.rettangolo(sinistra, cima, c.v.destra() - sinistra, alto - cima, "cornice");
    for (int i = 0; i < corsie; ++i) {
        const double y = cima + i * altezza_corsia;
        if (i) c.svg.linea(sinistra, y, c.v.destra(), y, "griglia");
        testo_fisso(c.svg, d, sinistra - 7, y + altezza_corsia - 4, nomi[i], 11, "asse", "end");
    }
    for (const auto& t : tratti(celle, &Cella::montagna)) {
        const auto [m0, m1] = metri_del_tratto(t, c.v);
        // The value 0 means no mountain stretch.
        if (t.valore == 0 || m1 <= m0) continue;
        // Styles exist here for 1 to 3, so a value of 5 is drawn as montagna3, while the tooltip
        // still gives 5.
        const std::string classe = "montagna" + std::to_string(std::clamp<int>(t.valore, 1, 3));
        // At least 1.5 px wide, so that a short stretch stays visible when the whole line is
        // shown.
        c.svg.rettangolo(c.v.x(m0), cima + 3, std::max(1.5, c.v.x(m1) - c.v.x(m0)),
                         altezza_corsia - 6, classe,
                         "tratto di montagna di tipo " + std::to_string(t.valore) + ", celle da " +
                             std::to_string(t.da) + " a " + std::to_string(t.a) + " (da " +
                             num(m0) + " a " + num(m1) + " m)");
    }
    tacche_corsia(c, e.segnali, cima + altezza_corsia, "tacca-segnale", "segnali");
    tacche_corsia(c, e.cartelli, cima + 2 * altezza_corsia, "tacca-cartello", "cartelli");
    tacche_corsia(c, e.tabelle, cima + 3 * altezza_corsia, "tacca-tabella", "tabelle di velocita'");
    tacche_corsia(c, e.rallentamenti, cima + 4 * altezza_corsia, "codice",
                  "celle di rallentamento");
    tacche_corsia(c, e.codici, cima + 5 * altezza_corsia, "codice", "punti di codice");
    c.svg.chiudi_gruppo();
    return alto;
}

double asse_x(Svg& svg, const Vista& a, double cima) {
    const Riquadro limiti{4, cima, a.larghezza - 4, cima + 42};
    apri_pannello(svg, "asse-percorso", limiti);
    Disposizione d(limiti);
    const double passo = passo_tacche(a.a - a.da, 12);
    // Finer ticks without figures: over 25 km the labelled ones stand 5 km apart and these 500 m.
    const double minore = passo_tacche(a.a - a.da, 60);
    for (double m = std::ceil(a.da / minore) * minore; m <= a.a + 1e-6; m += minore)
        svg.linea(a.x(m), cima, a.x(m), cima + 3, "tacca");
    for (double m = std::ceil(a.da / passo) * passo; m <= a.a + 1e-6; m += passo) {
        svg.linea(a.x(m), cima, a.x(m), cima + 6, "tacca");
        testo_fisso(svg, d, a.x(m), cima + 18, km(m), 11, "asse", "middle");
    }
    testo_fisso(svg, d, (sinistra + a.destra()) / 2, cima + 34,
                "progressiva lungo il percorso (km)", 12, "nome-asse", "middle");
    svg.chiudi_gruppo();
    return cima + 42;
}

}  // namespace

double disegna_lungo(Svg& svg, const std::vector<Cella>& celle, const Piano& piano,
                     const ElementiLinea& e, const Voci& voci, const Vista& v, double cima,
                     Conteggio& n) {
    Contesto c{svg, v, voci, n};
    svg.apri_gruppo("lungo-il-percorso");
    double y = nomi_stazioni(c, e, cima);
    // The station guides start below the names, so that they do not run through them.
    const double cima_grafici = y;
    y = disegna_quota(c, celle, y + spazio);
    y = disegna_curvatura(c, piano, y + spazio);
    y = disegna_velocita(c, celle, e, y + spazio);
    y = disegna_aderenza(c, celle, y + spazio);
    y = disegna_corsie(c, celle, e, y + spazio);
    // Drawn after the panels, because only now is the bottom of the last one known; the guides
    // therefore lie over the charts.
    for (const auto& s : e.stazioni)
        if (v.contiene(s.progressiva))
            svg.linea(v.x(s.progressiva), cima_grafici, v.x(s.progressiva), y, "guida");
    // The end of the line across every chart, as the plan marks it.
    const int32_t fine = metri_del_percorso(celle, e);
    if (v.contiene(fine)) svg.linea(v.x(fine), cima_grafici, v.x(fine), y, "fine-linea");
    // A gap of 4 px is enough here, since the axis has its title below the figures and not above.
    y = asse_x(svg, v, y + 4);
    svg.chiudi_gruppo();
    return y;
}

}  // namespace scenario::strumenti::grafico
