#pragma once
// Placement of labels without overlaps: each label takes the first of its candidate
// places that lies within the limits and overlaps nothing placed before it, or is left
// out. Taken places are kept in a grid of buckets, so a placement looks only at its
// neighbours and a long line with thousands of marks stays linear.
#include <cstddef>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace scenario::strumenti {

struct Riquadro {
    double x0, y0, x1, y1;  // x0 <= x1, y0 <= y1

    bool interseca(const Riquadro& r) const { return x0 < r.x1 && r.x0 < x1 && y0 < r.y1 && r.y0 < y1; }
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
    explicit Disposizione(Riquadro limiti) : limiti_(limiti) {}

    // Marks a region as taken (a drawn mark, a stretch of the line).
    void occupa(const Riquadro& r);

    // Whether a region lies within the limits and overlaps nothing taken.
    bool libero(const Riquadro& r) const;

    // The first free candidate, then occupied; empty when there is none.
    std::optional<size_t> colloca_se_libero(const std::vector<Riquadro>& candidati);

    const Riquadro& limiti() const { return limiti_; }

private:
    static constexpr double lato_secchio = 48;
    long chiave(long i, long j) const { return i * 1000003L + j; }
    template <class F>
    void per_secchi(const Riquadro& r, F f) const;

    Riquadro limiti_;
    std::vector<Riquadro> occupati_;
    std::unordered_map<long, std::vector<size_t>> secchi_;
};

}  // namespace scenario::strumenti
