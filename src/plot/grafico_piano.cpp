// The plan: the stretch shown, seen from above, turned so that it runs across the
// panel and scaled to fill it with equal axes, with its stations, signals, signs and
// speed boards at the profile points of their cells.
#include <algorithm>
#include <cmath>

#include "plot/grafico_parti.h"

namespace scenario::strumenti::grafico {
namespace {

constexpr double banda_sopra = 64;  // room for the labels above the line
constexpr double banda_sotto = 64;  // and below it, with the scale bar
constexpr double altezza_massima = 300;
constexpr double altezza_minima = 40;

// Coordinate 1 runs across and coordinate 0 downwards, as on a map whose route starts
// heading right: a turn from coordinate 1 towards coordinate 0 ("curvad") bends to the
// right of the direction of travel. The map is then turned about its first point so
// that the chord of the stretch runs across; turning keeps every angle and length.
struct Proiezione {
    double c = 1, s = 0;  // cosine and sine of the turn
    double min_u = 0, min_v = 0, scala = 1, ox = 0, oy = 0;
    PuntoSvg girato(const Punto& p) const { return {p.y * c + p.x * s, -p.y * s + p.x * c}; }
    PuntoSvg operator()(const Punto& p) const {
        const PuntoSvg g = girato(p);
        return {ox + (g.x - min_u) * scala, oy + (g.y - min_v) * scala};
    }
};

Proiezione proiezione(const std::vector<PuntoPiano>& campioni, double cima, double destra,
                      double& altezza) {
    Proiezione p;
    const Punto a = campioni.front().punto, b = campioni.back().punto;
    const double du = b.y - a.y, dv = b.x - a.x, corda = std::hypot(du, dv);
    if (corda > 1) {
        p.c = du / corda;
        p.s = dv / corda;
    }
    PuntoSvg lo = p.girato(a), hi = lo;
    for (const auto& k : campioni) {
        const PuntoSvg g = p.girato(k.punto);
        lo = {std::min(lo.x, g.x), std::min(lo.y, g.y)};
        hi = {std::max(hi.x, g.x), std::max(hi.y, g.y)};
    }
    const double disponibile = destra - sinistra;
    const double ampiezza_u = std::max(hi.x - lo.x, 1.0), ampiezza_v = std::max(hi.y - lo.y, 1e-9);
    p.min_u = lo.x;
    p.min_v = lo.y;
    p.scala = std::min(disponibile / ampiezza_u, altezza_massima / ampiezza_v);
    altezza = std::max(altezza_minima, ampiezza_v * p.scala);
    p.ox = sinistra + (disponibile - ampiezza_u * p.scala) / 2;
    p.oy = cima + banda_sopra + (altezza - ampiezza_v * p.scala) / 2;
    return p;
}

struct Contesto {
    Svg& svg;
    const Piano& piano;
    const Proiezione& proietta;
    const Vista& vista;
    Disposizione& d;
    const Voci& voci;
    Conteggio& n;

    PuntoSvg al_metro(int32_t m) const { return proietta(*piano.al_metro(m)); }
    void segna(const PuntoSvg& p, double r) { d.occupa({p.x - r, p.y - r, p.x + r, p.y + r}); }
};

void disegna_linea(Contesto& c, const std::vector<PuntoPiano>& campioni, int32_t fine) {
    std::vector<PuntoSvg> percorso, oltre;
    for (const auto& k : campioni) {
        const PuntoSvg p = c.proietta(k.punto);
        if (k.metri <= fine) percorso.push_back(p);
        if (k.metri >= fine) oltre.push_back(p);
    }
    if (oltre.size() > 1) c.svg.polilinea(oltre, "oltre", "piano-oltre");
    if (percorso.size() > 1) c.svg.polilinea(percorso, "linea", "piano");
    for (const auto& k : campioni) c.segna(c.proietta(k.punto), 3);
}

void disegna_zone(Contesto& c, const std::vector<StazioneLinea>& stazioni) {
    const int32_t ultimo = c.piano.ultimo_metro();
    const int32_t passo = std::max<int32_t>(10, static_cast<int32_t>(c.vista.metri_per_pixel()));
    const int32_t alto = std::min(c.vista.a, ultimo);
    if (alto < c.vista.da) return;
    for (const auto& s : stazioni) {
        // Only the part of the zone within the stretch: a zone read from a damaged file
        // may reach far beyond it.
        const int32_t da = std::clamp(s.inizio_zona, c.vista.da, alto);
        const int32_t a = std::clamp(s.fine_zona, c.vista.da, alto);
        if (da >= a) continue;
        std::vector<PuntoSvg> zona;
        for (int32_t m = da; m < a; m += passo) zona.push_back(c.al_metro(m));
        zona.push_back(c.al_metro(a));
        c.svg.polilinea(zona, "zona", "",
                        "zona della stazione " + s.nome + ", da " + std::to_string(s.inizio_zona) +
                            " a " + std::to_string(s.fine_zona) + " m");
    }
}

std::string titolo_stazione(const StazioneLinea& s) {
    return "stazione " + s.nome + ", voce " + std::to_string(s.voce) + ", tipo " +
           std::to_string(s.tipo_stazione) + ", riferimento a " + std::to_string(s.progressiva) +
           " m (km " + km(s.progressiva) + "), zona da " + std::to_string(s.inizio_zona) + " a " +
           std::to_string(s.fine_zona) + " m";
}

void disegna_stazioni(Contesto& c, const std::vector<StazioneLinea>& stazioni) {
    for (const auto& s : stazioni)
        if (s.cella_fine && c.vista.contiene(metro_della_cella(*s.cella_fine))) {
            const PuntoSvg p = c.al_metro(metro_della_cella(*s.cella_fine));
            c.svg.rettangolo(p.x - 2.5, p.y - 2.5, 5, 5, "fine-stazione",
                             "fine della stazione " + s.nome + ", cella " +
                                 std::to_string(*s.cella_fine) + ", " +
                                 std::to_string(metro_della_cella(*s.cella_fine)) + " m");
            c.segna(p, 3);
        }
    for (const auto& s : stazioni)
        if (c.vista.contiene(s.progressiva)) {
            const PuntoSvg p = c.al_metro(s.progressiva);
            c.svg.cerchio(p.x, p.y, 4.5, "stazione", titolo_stazione(s));
            c.segna(p, 5);
        }
}

// The marks of one kind of point feature, merged where they fall within a pixel; the
// returned groups carry the labels.
struct Segni {
    std::vector<Gruppo> gruppi;
    std::vector<const Puntuale*> elementi;
};

Segni disegna_segni(Contesto& c, const std::vector<Puntuale>& v, const char* plurale, int forma) {
    Segni s;
    std::vector<PuntoSvg> punti;
    std::vector<std::string> descrizioni;
    for (const auto& p : v)
        if (c.vista.contiene(metro_della_cella(p.cella))) {
            s.elementi.push_back(&p);
            punti.push_back(c.al_metro(metro_della_cella(p.cella)));
        }
    s.gruppi = raggruppa(punti, 1.5);
    for (const auto& g : s.gruppi) {
        descrizioni.resize(punti.size());
        for (size_t i : g.membri)
            descrizioni[i] = descrizione_cella(s.elementi[i]->dati, s.elementi[i]->cella, c.voci);
        const std::string t = titolo_gruppo(g, plurale, descrizioni);
        const PuntoSvg p = g.punto;
        if (forma == 0)
            c.svg.poligono({{p.x, p.y - 4.5}, {p.x - 3.5, p.y + 2.5}, {p.x + 3.5, p.y + 2.5}},
                           "segnale", t);
        else if (forma == 1)
            c.svg.rettangolo(p.x - 2.5, p.y - 2.5, 5, 5, "cartello", t);
        else
            c.svg.poligono({{p.x, p.y - 4}, {p.x + 4, p.y}, {p.x, p.y + 4}, {p.x - 4, p.y}},
                           "tabella", t);
        c.segna(p, 4);
    }
    return s;
}

void etichette_di(Contesto& c, const Segni& s, const std::string& classe, int lato,
                  std::string (*testo)(const Puntuale&)) {
    for (const auto& g : s.gruppi)
        etichetta(c.svg, c.d,
                  {g.punto.x, g.punto.y, testo(*s.elementi[g.membri[0]]), 9, classe, lato}, 4, c.n);
}

std::string testo_segnale(const Puntuale& p) {
    return km(metro_della_cella(p.cella));
}
std::string testo_cartello(const Puntuale& p) {
    return testo_in_riga(p.testo);
}
std::string testo_tabella(const Puntuale& p) {
    return velocita_tabella(p.dati);
}

void pietre_chilometriche(Contesto& c, int32_t fine) {
    const double passo = std::max(1000.0, passo_tacche(c.vista.a - c.vista.da, 12));
    for (double m = std::ceil(c.vista.da / passo) * passo; m <= std::min<double>(c.vista.a, fine);
         m += passo) {
        if (m <= 0) continue;
        const PuntoSvg p = c.al_metro(static_cast<int32_t>(m));
        c.svg.cerchio(p.x, p.y, 1.8, "km", "km " + km(m));
        etichetta(c.svg, c.d, {p.x, p.y, "km " + km(m), 9, "n-km", 1}, 4, c.n);
    }
}

// A bar of 1, 2 or 5 x 10^k metres, at most a fifth of the panel's width.
void barra_di_scala(Svg& svg, Disposizione& d, double scala, double destra, double basso) {
    const double metri = lunghezza_barra((destra - sinistra) / scala / 5);
    const double w = metri * scala, x1 = destra, x0 = x1 - w, y = basso - 8;
    svg.linea(x0, y, x1, y, "tacca");
    svg.linea(x0, y - 4, x0, y + 4, "tacca");
    svg.linea(x1, y - 4, x1, y + 4, "tacca");
    d.occupa({x0 - 1, y - 5, x1 + 1, y + 5});
    const std::string t =
        (metri >= 1000 ? km(metri) + " km" : num(metri) + " m") + " (stessa scala sui due assi)";
    testo_fisso(svg, d, x1, y - 7, t, 11, "asse", "end");
}

}  // namespace

double disegna_piano(Svg& svg, const Piano& piano, const ElementiLinea& e, const Voci& voci,
                     const Vista& v, double cima, Conteggio& n) {
    const auto campioni = piano.campiona(
        v.da, v.a, std::max<int32_t>(1, static_cast<int32_t>(v.metri_per_pixel() / 2)));
    double altezza = 0;
    Proiezione proietta;
    if (!campioni.empty()) proietta = proiezione(campioni, cima + 20, v.destra(), altezza);
    const double fondo =
        campioni.empty() ? cima + 60 : cima + 20 + banda_sopra + altezza + banda_sotto;
    const Riquadro limiti{4, cima, v.larghezza - 4, fondo};
    Disposizione d(limiti);
    apri_pannello(svg, "pianta", limiti);
    testo_fisso(svg, d, sinistra, cima + 15, "Pianta della linea", 13, "pannello", "start", true);
    if (campioni.empty()) {
        testo_fisso(svg, d, sinistra, cima + 40,
                    "nessuna pianta: il profilo non ha punti con entrambe le coordinate", 11,
                    "asse");
        svg.chiudi_gruppo();
        return fondo;
    }
    Contesto c{svg, piano, proietta, v, d, voci, n};
    const int32_t fine = e.lunghezza_percorso > 0 ? e.lunghezza_percorso : piano.ultimo_metro();
    barra_di_scala(svg, d, proietta.scala, v.destra(), fondo);
    disegna_linea(c, campioni, fine);
    disegna_zone(c, e.stazioni);
    disegna_stazioni(c, e.stazioni);
    const Segni tabelle = disegna_segni(c, e.tabelle, "tabelle di velocita'", 2);
    const Segni segnali = disegna_segni(c, e.segnali, "segnali", 0);
    const Segni cartelli = disegna_segni(c, e.cartelli, "cartelli", 1);
    // Labels by priority: stations, kilometre posts (a dozen at most, so that the plan
    // has its km at every scale), speed boards, signals, signs.
    for (const auto& s : e.stazioni)
        if (v.contiene(s.progressiva)) {
            const PuntoSvg p = c.al_metro(s.progressiva);
            etichetta(svg, d, {p.x, p.y, s.nome, 12, "n-stazione", -1, true}, 5, n);
        }
    pietre_chilometriche(c, fine);
    etichette_di(c, tabelle, "n-tabella", -1, testo_tabella);
    etichette_di(c, segnali, "n-segnale", -1, testo_segnale);
    etichette_di(c, cartelli, "n-cartello", 1, testo_cartello);
    svg.chiudi_gruppo();
    return fondo;
}

}  // namespace scenario::strumenti::grafico
