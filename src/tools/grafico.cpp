/*
 * Builds the whole plot as one SVG text. disegna_grafico extracts the line's elements from the
 * cells and entries, settles which stretch to show, and lets the plan, the charts and the legend
 * draw one below another into a separate body. The heading is made after them, since it reports
 * their label counts, yet goes in front of them in the document.
 */
#include "tools/grafico.h"

#include <algorithm>

#include "tools/grafico_parti.h"

namespace scenario::strumenti {
namespace {

using namespace grafico;

size_t nel_tratto(const std::vector<Puntuale>& v, const Vista& vista) {
    return static_cast<size_t>(std::count_if(v.begin(), v.end(), [&](const Puntuale& p) {
        return vista.contiene(metro_della_cella(p.cella));
    }));
}

std::string sottotitolo(const ElementiLinea& e, const Vista& v, int32_t percorso) {
    size_t stazioni = 0;
    // contiene gives a yes or no, which adds 1 or 0 to the sum.
    for (const auto& s : e.stazioni) stazioni += v.contiene(s.progressiva);
    std::string s = "route " + km(e.lunghezza_percorso) + " km";
    if (v.da != 0 || v.a != percorso) s += ", showing km " + km(v.da) + " to " + km(v.a);
    s += ": " + std::to_string(stazioni) + " stations, " + std::to_string(nel_tratto(e.segnali, v)) + " signals, " +
         std::to_string(nel_tratto(e.cartelli, v)) + " signs, " + std::to_string(nel_tratto(e.tabelle, v)) +
         " speed boards, " + std::to_string(nel_tratto(e.rallentamenti, v)) + " slowdown cells, " +
         std::to_string(nel_tratto(e.codici, v)) + " code points";
    return s;
}

std::string etichette(const Conteggio& n) {
    if (n.tralasciate == 0) return "all " + std::to_string(n.collocate) + " labels placed";
    return std::to_string(n.collocate) + " labels placed, " + std::to_string(n.tralasciate) +
           " left out for want of room (hover over a mark for its details)";
}

// A negative start becomes 0 and a missing end becomes the route length; an end past the route is
// kept as given. The view is at least 1 m long: da = 5000 with a = 3000 shows 5000 to 5001.
Vista vista_di(const TrattoDaDisegnare& t, int32_t percorso) {
    Vista v;
    v.da = std::max(0, t.da.value_or(0));
    v.a = t.a.value_or(percorso);
    if (v.a <= v.da) v.a = v.da + 1;
    return v;
}

}  // namespace

std::string disegna_grafico(const Piano& piano, const std::vector<Cella>& celle, const Voci& voci,
                            const TrattoDaDisegnare& tratto) {
    const ElementiLinea e = elementi_linea(celle, voci);
    const int32_t percorso = metri_del_percorso(celle, e);
    const Vista v = vista_di(tratto, percorso);
    Conteggio n;
    Svg corpo;
    // Each call returns the y from which the next one goes on, so their order is the order down
    // the page. 76 leaves a gap of 4 below the heading, whose limits end at 72.
    double y = disegna_piano(corpo, piano, e, voci, v, 76, n);
    y = disegna_lungo(corpo, celle, piano, e, voci, v, y, n);
    y = disegna_legenda(corpo, y + 4);
    // The heading last: it counts the labels of every panel.
    Svg svg;
    const std::string titolo = e.nome_linea + (e.nome_treno.empty() ? "" : " \u2014 " + e.nome_treno);
    const Riquadro limiti{4, 4, larghezza - 4, 72};
    apri_pannello(svg, "testa", limiti);
    Disposizione d(limiti);
    testo_fisso(svg, d, sinistra, 30, titolo, 20, "titolo", "start", true);
    testo_fisso(svg, d, sinistra, 48, sottotitolo(e, v, percorso), 12, "sottotitolo");
    testo_fisso(svg, d, sinistra, 64, etichette(n), 12, "sottotitolo");
    svg.chiudi_gruppo();
    svg.accoda(corpo);
    return svg.documento(larghezza, y + 10, stile(), titolo);
}

}  // namespace scenario::strumenti
