#pragma once
// The pieces of the scenario plot, shared by the plan, the charts along the route and
// the legend. Every panel is a group with an invisible frame of class "limite": its
// texts stay inside it, and no two texts of the picture overlap.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/cella.h"
#include "model/voce.h"
#include "output/piano.h"
#include "plot/elementi_linea.h"
#include "plot/etichette.h"
#include "plot/svg.h"

namespace scenario::strumenti::grafico {

inline constexpr double sinistra = 96;  // room for the value axes

// Fonts and colours, one class per kind of mark.
const char* stile();

// The stretch of the route that every panel shows, in metres, and its scale across.
// The picture is `larghezza` px wide; the charts span from `sinistra` to destra().
struct Vista {
    int32_t da = 0, a = 1;
    double larghezza = 1400;
    double destra() const { return larghezza - 28; }
    double x(double m) const { return sinistra + (m - da) / (a - da) * (destra() - sinistra); }
    bool contiene(double m) const { return m >= da && m <= a; }
    double metri_per_pixel() const { return (a - da) / (destra() - sinistra); }
};

// Labels placed and left out over the whole picture, for the subtitle.
struct Conteggio {
    int collocate = 0, tralasciate = 0;
};

struct Etichetta {
    double x, y;        // the point it names
    std::string testo;  // UTF-8
    double corpo;       // font size, px
    std::string classe;
    int lato;  // -1 above the point first, +1 below
    bool grassetto = false;
};

// Places a label near its point (up to `livelli` rows away, on either side, centred
// or to one side), draws it and, when it lies away from the point, a leader line.
// A label with no free place within the panel is left out and counted.
void etichetta(Svg& svg, Disposizione& d, const Etichetta& e, int livelli, Conteggio& n);

// A text at a fixed place that must not be covered by labels: drawn and occupied.
void testo_fisso(Svg& svg, Disposizione& d, double x, double y, std::string_view t, double corpo,
                 const std::string& classe, const std::string& ancora = "start",
                 bool grassetto = false);

// Opens a panel's group with its frame.
void apri_pannello(Svg& svg, const std::string& id, const Riquadro& limiti);

// A sign text as one line: its lines, written in brackets as "(LINE ONE)(LINE TWO)",
// joined by spaces, runs of spaces collapsed.
std::string testo_in_riga(std::string_view testo);

// A step of 1, 2 or 5 x 10^k giving at most `massimo` steps over `ampiezza`.
double passo_tacche(double ampiezza, int massimo);

// The longest of 1, 2 or 5 x 10^k that is at most `massimo`: the length of a scale bar.
double lunghezza_barra(double massimo);

// Route metres as kilometres, with no more decimals than needed: 1100 is "1.1".
std::string km(double metri);

// The decoded fields of a cell on one line, for a tooltip.
std::string descrizione_cella(const Cella& c, int32_t indice, const Voci& voci);

// Consecutive features closer than a pixel on screen, drawn as one mark whose tooltip
// lists them (at most a few by name).
struct Gruppo {
    PuntoSvg punto;
    std::vector<size_t> membri;
};
std::vector<Gruppo> raggruppa(const std::vector<PuntoSvg>& punti, double distanza);
std::string titolo_gruppo(const Gruppo& g, const char* nome_plurale,
                          const std::vector<std::string>& descrizioni);

// A polyline with x never decreasing, kept to the first, lowest, highest and last
// point of every pixel column.
std::vector<PuntoSvg> inviluppo(const std::vector<PuntoSvg>& punti, const Vista& v);

// Each returns the lowest y it drew on.
double disegna_piano(Svg& svg, const Piano& piano, const ElementiLinea& e, const Voci& voci,
                     const Vista& v, double cima, Conteggio& n);
double disegna_lungo(Svg& svg, const std::vector<Cella>& celle, const Piano& piano,
                     const ElementiLinea& e, const Voci& voci, const Vista& v, double cima,
                     Conteggio& n);
double disegna_legenda(Svg& svg, double cima, const Vista& v);

// The route length the charts span: the header's, else the length of the cells.
int32_t metri_del_percorso(const std::vector<Cella>& celle, const ElementiLinea& e);

// The speeds of a maximum-speed board as "75/90/90".
std::string velocita_tabella(const Cella& c);

}  // namespace scenario::strumenti::grafico
