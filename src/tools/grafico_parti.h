#pragma once
// The pieces of the scenario plot, shared by the plan, the charts along the route and
// the legend.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/cella.h"
#include "tools/elementi_linea.h"
#include "tools/etichette.h"
#include "tools/piano.h"
#include "tools/svg.h"

namespace scenario::strumenti::grafico {

inline constexpr double larghezza = 1400;
inline constexpr double sinistra = 96;  // room for the value axes
inline constexpr double destra = 1372;

// Fonts and colours, one class per kind of mark.
const char* stile();

struct Etichetta {
    double x, y;        // the point it names
    std::string testo;  // UTF-8
    double corpo;       // font size, px
    std::string classe;
    int lato;  // -1 above the point first, +1 below
};

// Places a label near its point (up to `livelli` rows away, on either side, centred
// or to one side), draws it and, when it lies away from the point, a leader line.
// An optional label is left out when it finds no free place.
void etichetta(Svg& svg, Disposizione& d, const Etichetta& e, int livelli,
               bool facoltativa = false);

// At most `massimo` characters; a longer text ends in an ellipsis.
std::string accorcia(std::string_view utf8, size_t massimo);

// A sign text as one line: its lines, written in brackets as "(LINE ONE)(LINE TWO)",
// joined by spaces, runs of spaces collapsed.
std::string testo_in_riga(std::string_view testo);

// A step of 1, 2 or 5 x 10^k giving at most `massimo` steps over `ampiezza`.
double passo_tacche(double ampiezza, int massimo);

// Each returns the lowest y it drew on.
double disegna_piano(Svg& svg, const Piano& piano, const ElementiLinea& e, double cima);
double disegna_lungo(Svg& svg, const std::vector<Cella>& celle, const ElementiLinea& e,
                     double cima);
double disegna_legenda(Svg& svg, double cima);

// The route length the charts span: the header's, else the length of the cells.
int32_t metri_del_percorso(const std::vector<Cella>& celle, const ElementiLinea& e);

}  // namespace scenario::strumenti::grafico
