#pragma once
// The plan of the line: two coordinates per metre, m = 0..L, each a tagged value.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace scenario {

// Tags as the profile file writes them.
enum class TagProfilo : uint16_t { vuoto = 0, intero = 2, doppio = 5 };

struct ValoreProfilo {
    TagProfilo tag = TagProfilo::vuoto;
    int16_t intero = 0;
    double doppio = 0.0;

    bool operator==(const ValoreProfilo&) const = default;
};

class Profilo {
public:
    // Points 0..L, every element empty. L < 0 leaves the table unsized.
    void dimensiona(int32_t L);
    bool dimensionato() const { return !coord_[0].empty(); }
    // L, the last point index; only meaningful when sized.
    int32_t ultimo_punto() const { return static_cast<int32_t>(coord_[0].size()) - 1; }

    // Element (m, j); m must lie in 0..L and j in 0..1.
    ValoreProfilo& at(int32_t m, int j) { return coord_[j][static_cast<size_t>(m)]; }
    const ValoreProfilo& at(int32_t m, int j) const { return coord_[j][static_cast<size_t>(m)]; }

    const std::vector<ValoreProfilo>& coordinata(int j) const { return coord_[j]; }

private:
    std::vector<ValoreProfilo> coord_[2];
};

}  // namespace scenario
