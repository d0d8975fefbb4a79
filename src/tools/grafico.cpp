#include "tools/grafico.h"

#include "tools/grafico_parti.h"

namespace scenario::strumenti {
namespace {

std::string sottotitolo(const ElementiLinea& e) {
    std::string s = "route " + num(e.lunghezza_percorso / 1000.0) + " km, " +
                    std::to_string(e.stazioni.size()) + " stations, " +
                    std::to_string(e.segnali.size()) + " signals, " +
                    std::to_string(e.cartelli.size()) + " indicator signs, " +
                    std::to_string(e.rallentamenti.size()) + " slowdown cells, " +
                    std::to_string(e.codici.size()) + " code points";
    return s;
}

}  // namespace

std::string disegna_grafico(const Profilo& profilo, const std::vector<Cella>& celle,
                            const Voci& voci) {
    using namespace grafico;
    const ElementiLinea e = elementi_linea(celle, voci);
    const Piano piano(profilo);
    Svg svg;
    const std::string titolo =
        e.nome_linea + (e.nome_treno.empty() ? "" : " \u2014 " + e.nome_treno);
    svg.testo(sinistra, 30, titolo, "titolo");
    svg.testo(sinistra, 48, sottotitolo(e), "sottotitolo");
    double y = disegna_piano(svg, piano, e, 58);
    y = disegna_lungo(svg, celle, e, y + 4);
    y = disegna_legenda(svg, y + 4);
    return svg.documento(larghezza, y + 10, stile(), titolo);
}

}  // namespace scenario::strumenti
