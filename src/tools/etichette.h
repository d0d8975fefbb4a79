#pragma once
// Placement of labels without overlaps: each label takes the first of its candidate
// places that overlaps nothing placed before it (or, when every place is taken, the
// one that overlaps least), and then occupies it.
#include <optional>
#include <string_view>
#include <vector>

namespace scenario::strumenti {

struct Riquadro {
    double x0, y0, x1, y1;  // x0 <= x1, y0 <= y1

    bool interseca(const Riquadro& r) const {
        return x0 < r.x1 && r.x0 < x1 && y0 < r.y1 && r.y0 < y1;
    }
    double area_comune(const Riquadro& r) const;
};

// The width of a text in a sans-serif face of size `corpo` px, by character count
// (UTF-8 continuation bytes are not characters): an estimate on the generous side.
double larghezza_testo(std::string_view utf8, double corpo);

class Disposizione {
public:
    explicit Disposizione(Riquadro limiti) : limiti_(limiti) {}

    // Marks a region as taken (a drawn mark, a stretch of the line).
    void occupa(const Riquadro& r) { occupati_.push_back(r); }

    // The index of the chosen candidate, which is then occupied. Candidates outside the
    // limits are taken only when no candidate lies within them.
    size_t colloca(const std::vector<Riquadro>& candidati);

    // The first candidate within the limits that overlaps nothing, then occupied; empty
    // when there is none (for labels that may be left out).
    std::optional<size_t> colloca_se_libero(const std::vector<Riquadro>& candidati);

private:
    double sovrapposizione(const Riquadro& r) const;
    bool dentro(const Riquadro& r) const;

    Riquadro limiti_;
    std::vector<Riquadro> occupati_;
};

}  // namespace scenario::strumenti
