/*
 * Assembles the whole picture. The panels are drawn one below the other into a body of their own,
 * each returning the height where the next may start, while one counter of labels passes through
 * the plan and the route charts. The heading goes into a second drawing, to which the body is then
 * appended, so it stands first in the output though it is written after the panels.
 */
#include "plot/grafico.h"

#include <algorithm>

#include "plot/grafico_parti.h"

namespace scenario::strumenti {
namespace {

using namespace grafico;

// Counts by the position of the cell, so the subtitle gives the marks within the drawn stretch and
// not those of the whole route.
size_t nel_tratto(const std::vector<Puntuale>& v, const Vista& vista) {
    return static_cast<size_t>(std::count_if(v.begin(), v.end(), [&](const Puntuale& p) {
        return vista.contiene(metro_della_cella(p.cella));
    }));
}

// "1 stazione", "7 stazioni".
std::string quanti(size_t n, const char* uno, const char* molti) {
    return std::to_string(n) + " " + (n == 1 ? uno : molti);
}

std::string sottotitolo(const ElementiLinea& e, const Vista& v, int32_t percorso) {
    size_t stazioni = 0;
    // The bool adds 1 for a station in view and 0 otherwise.
    for (const auto& s : e.stazioni) stazioni += v.contiene(s.progressiva);
    std::string s = "percorso di " + km(e.lunghezza_percorso) + " km";
    if (v.da != 0 || v.a != percorso) s += ", mostrato dal km " + km(v.da) + " al km " + km(v.a);
    s +=
        ": " + quanti(stazioni, "stazione", "stazioni") + ", " +
        quanti(nel_tratto(e.segnali, v), "segnale", "segnali") + ", " +
        quanti(nel_tratto(e.cartelli, v), "cartello", "cartelli") + ", " +
        quanti(nel_tratto(e.tabelle, v), "tabella di velocita'", "tabelle di velocita'") + ", " +
        quanti(nel_tratto(e.rallentamenti, v), "cella di rallentamento", "celle di rallentamento") +
        ", " + quanti(nel_tratto(e.codici, v), "punto di codice", "punti di codice");
    return s;
}

std::string etichette(const Conteggio& n) {
    // With nothing left out the wording is "tutte le 12 etichette collocate"; with 12 placed and 1
    // left out it becomes "12 etichette collocate, 1 lasciata fuori ...".
    if (n.tralasciate == 0)
        return n.collocate == 1
                   ? "1 etichetta collocata"
                   : "tutte le " + std::to_string(n.collocate) + " etichette collocate";
    return quanti(static_cast<size_t>(n.collocate), "etichetta collocata", "etichette collocate") +
           ", " + std::to_string(n.tralasciate) +
           (n.tralasciate == 1 ? " lasciata fuori" : " lasciate fuori") +
           " per mancanza di spazio (il puntatore su un segno ne mostra i dati)";
}

Vista vista_di(const TrattoDaDisegnare& t, int32_t percorso) {
    Vista v;
    v.da = std::max(0, t.da.value_or(0));
    v.a = t.a.value_or(percorso);
    v.larghezza = t.larghezza;
    // Keeps the stretch at least one metre long, so its width is never zero or negative: a request
    // from 5000 to 3000 becomes 5000 to 5001.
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
    // The heading panel ends at 72, so 76 leaves a gap of 4 px below it. Each call needs the y
    // returned by the one before.
    double y = disegna_piano(corpo, piano, e, voci, v, 76, n);
    y = disegna_lungo(corpo, celle, piano, e, voci, v, y, n);
    y = disegna_legenda(corpo, y + 4, v);
    // The heading last: it counts the labels of every panel.
    Svg svg;
    const std::string titolo =
        e.nome_linea + (e.nome_treno.empty() ? "" : " \u2014 " + e.nome_treno);
    const Riquadro limiti{4, 4, v.larghezza - 4, 72};
    apri_pannello(svg, "testa", limiti);
    Disposizione d(limiti);
    testo_fisso(svg, d, sinistra, 30, titolo, 20, "titolo", "start", true);
    testo_fisso(svg, d, sinistra, 48, sottotitolo(e, v, percorso), 12, "sottotitolo");
    testo_fisso(svg, d, sinistra, 64, etichette(n), 12, "sottotitolo");
    svg.chiudi_gruppo();
    svg.accoda(corpo);
    // y is the bottom of the legend, and 10 px more make the lower margin.
    return svg.documento(v.larghezza, y + 10, stile(), titolo);
}

}  // namespace scenario::strumenti
