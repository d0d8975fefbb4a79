// The legend: one sample of every kind of mark with its meaning, in rows that wrap.
#include "plot/grafico_parti.h"

namespace scenario::strumenti::grafico {
namespace {

// Ties a legend entry to its drawing. A new kind of sample needs a value here, an entry in
// voci_legenda and a case in disegna_campione; without the case its text would stand beside an
// empty space.
enum class Campione {
    linea,
    oltre,
    zona,
    stazione,
    fine_stazione,
    segnale,
    cartello,
    tabella,
    quota,
    curva,
    velocita,
    limite,
    aderenza,
    montagna,
    rallentamento,
    codice
};

struct VoceLegenda {
    Campione campione;
    const char* testo;
};

// This order is the reading order of the legend, independent of the order of the enum.
const VoceLegenda voci_legenda[] = {
    {Campione::linea, "linea (pianta)"},
    {Campione::oltre, "oltre la fine del percorso"},
    {Campione::zona, "zona di stazione"},
    {Campione::stazione, "punto di riferimento della stazione"},
    {Campione::fine_stazione, "cella di fine stazione"},
    {Campione::segnale, "segnale (etichetta: km)"},
    {Campione::cartello, "cartello indicatore"},
    {Campione::tabella, "tabella di velocita' (km/h per categoria)"},
    {Campione::quota, "quota"},
    {Campione::curva, "curva: a destra, a sinistra"},
    {Campione::velocita, "velocita' in vigore"},
    {Campione::limite, "limite di velocita' della linea"},
    {Campione::aderenza, "aderenza"},
    {Campione::montagna, "tratto di montagna (tipi 1-3)"},
    {Campione::rallentamento, "rallentamento: avviso, inizio, fine"},
    {Campione::codice, "punto di codice"},
};

// x is the left edge of the sample and y its middle height. The shapes stay within 22 px of width,
// since the text begins at 28. They use the classes of the style sheet, so a change of colour
// there reaches these samples too.
void disegna_campione(Svg& svg, Campione c, double x, double y) {
    switch (c) {
        case Campione::linea:
            svg.linea(x, y, x + 22, y, "linea");
            break;
        case Campione::oltre:
            svg.linea(x, y, x + 22, y, "oltre");
            break;
        case Campione::zona:
            svg.linea(x, y, x + 22, y, "zona");
            break;
        case Campione::stazione:
            svg.cerchio(x + 11, y, 4.5, "stazione");
            break;
        case Campione::fine_stazione:
            svg.rettangolo(x + 8.5, y - 2.5, 5, 5, "fine-stazione");
            break;
        case Campione::segnale:
            svg.poligono({{x + 11, y - 4.5}, {x + 7.5, y + 2.5}, {x + 14.5, y + 2.5}}, "segnale");
            break;
        case Campione::cartello:
            svg.rettangolo(x + 8.5, y - 2.5, 5, 5, "cartello");
            break;
        case Campione::tabella:
            svg.poligono({{x + 11, y - 4}, {x + 15, y}, {x + 11, y + 4}, {x + 7, y}}, "tabella");
            break;
        case Campione::curva:
            // The right-hand curve stands above the middle line and the left-hand one below it.
            svg.rettangolo(x + 2, y - 6, 8, 6, "curva-destra");
            svg.rettangolo(x + 12, y, 8, 6, "curva-sinistra");
            break;
        case Campione::quota:
            svg.linea(x, y, x + 22, y, "quota");
            break;
        case Campione::velocita:
            svg.linea(x, y, x + 22, y, "velocita");
            break;
        case Campione::limite:
            svg.linea(x, y, x + 22, y, "limite-linea");
            break;
        case Campione::aderenza:
            svg.linea(x, y, x + 22, y, "aderenza");
            break;
        case Campione::montagna:
            svg.rettangolo(x, y - 4, 7, 8, "montagna1");
            svg.rettangolo(x + 7.5, y - 4, 7, 8, "montagna2");
            svg.rettangolo(x + 15, y - 4, 7, 8, "montagna3");
            break;
        case Campione::rallentamento:
            // The three shapes follow the words of the entry: a diamond for the warning, a
            // triangle pointing down for the start and one pointing up for the end.
            svg.poligono({{x + 4, y - 5}, {x + 8, y}, {x + 4, y + 5}, {x, y}}, "rallentamento");
            svg.poligono({{x + 9, y - 3}, {x + 15, y - 3}, {x + 12, y + 3}}, "rallentamento");
            svg.poligono({{x + 16, y + 3}, {x + 22, y + 3}, {x + 19, y - 3}}, "rallentamento");
            break;
        case Campione::codice:
            svg.linea(x + 11, y - 6, x + 11, y + 6, "codice");
            break;
    }
}

}  // namespace

// Works in two passes, because the panel's frame is written before its contents and its height
// depends on how many rows the entries fill. The first pass only computes positions, the second
// draws at them.
double disegna_legenda(Svg& svg, double cima, const Vista& v) {
    // Copied out here because the loop below names its own variable v, which hides the view inside
    // it.
    const double destra = v.destra(), larghezza = v.larghezza;
    // The rows first, to size the panel.
    struct Posto {
        double x, y;
    };
    std::vector<Posto> posti;
    // The 70 px of indent leave room for the word "Legenda:", and later rows start at the same x
    // so that they line up.
    double y = cima + 18, x = sinistra + 70;
    for (const auto& v : voci_legenda) {
        // 28 px for the sample and its gap, then the text, then 18 px before the next entry: a
        // text 100 px wide takes 146.
        const double w = 28 + larghezza_testo(v.testo, 12) + 18;
        // An entry that would cross the right edge moves whole to the next row, 20 px lower.
        if (x + w > destra) {
            x = sinistra + 70;
            y += 20;
        }
        posti.push_back({x, y});
        x += w;
    }
    // y is now the baseline of the last row, so the frame closes 10 px below it.
    const Riquadro limiti{4, cima, larghezza - 4, y + 10};
    apri_pannello(svg, "legenda", limiti);
    // testo_fisso needs a place to record its boxes; no label is placed in this panel, so nothing
    // asks about them.
    Disposizione d(limiti);
    testo_fisso(svg, d, sinistra, cima + 18, "Legenda:", 13, "pannello", "start", true);
    // posti was filled from the same array in the same order, so one index serves both.
    for (size_t i = 0; i < std::size(voci_legenda); ++i) {
        // The text's y is its baseline; 4 px higher brings the sample level with the middle of the
        // letters.
        disegna_campione(svg, voci_legenda[i].campione, posti[i].x, posti[i].y - 4);
        testo_fisso(svg, d, posti[i].x + 28, posti[i].y, voci_legenda[i].testo, 12, "legenda");
    }
    svg.chiudi_gruppo();
    // The same lower edge as the frame, from which the caller works out the height of the picture.
    return y + 10;
}

}  // namespace scenario::strumenti::grafico
