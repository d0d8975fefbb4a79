#pragma once
// Placement of labels without overlaps: each label takes the first of its candidate
// places that lies within the limits and overlaps nothing placed before it, or is left
// out. Taken places are kept in a grid of small cells over the limits: a cell wholly
// covered by a taken place is only flagged, so marks stacked on one spot (a line that
// passes the same place many times) cost a placement no more than one mark does.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace scenario::strumenti {

struct Riquadro {
    double x0, y0, x1, y1;  // x0 <= x1, y0 <= y1

    bool interseca(const Riquadro& r) const {
        return x0 < r.x1 && r.x0 < x1 && y0 < r.y1 && r.y0 < y1;
    }
};

// The advance of a text in DejaVu Sans (the face the style sheet asks for first) of
// size `corpo` px: measured per ASCII character, a wide 0.8 em for any other
// character, and 4% on top so that another sans-serif face still fits.
double larghezza_testo(std::string_view utf8, double corpo, bool grassetto = false);

// What a browser lays out for one line of text of size `corpo` with its baseline at y:
// from 0.95 em above the baseline to 0.25 em below it.
inline constexpr double sopra_la_linea = 0.95;
inline constexpr double sotto_la_linea = 0.25;

class Disposizione {
public:
    explicit Disposizione(Riquadro limiti);

    // Marks a region as taken (a drawn mark, a stretch of the line).
    void occupa(const Riquadro& r);

    // Whether a region lies within the limits and overlaps nothing taken.
    bool libero(const Riquadro& r) const;

    // The first free candidate, then occupied; empty when there is none.
    std::optional<size_t> colloca_se_libero(const std::vector<Riquadro>& candidati);

    const Riquadro& limiti() const { return limiti_; }

private:
    static constexpr double lato_cella = 8;
    // A cell of the grid: flagged when one taken place covers it whole (any region that
    // reaches inside it then meets that place), else the parts of the taken places that
    // lie in it, none inside another (a region that meets a part meets its place).
    struct Cella {
        bool piena = false;
        std::vector<Riquadro> pezzi;
    };
    // The cells a region may reach inside, clamped to the grid: f(index, extent) for
    // each, until it returns false.
    template <class F>
    bool per_celle(const Riquadro& r, F f) const;
    static void aggiungi_pezzo(Cella& k, const Riquadro& pezzo);

    Riquadro limiti_;
    long colonne_ = 0, righe_ = 0;
    std::vector<Cella> celle_;
};

}  // namespace scenario::strumenti
