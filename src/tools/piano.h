#pragma once
// The plan of the line from the profile: the point at a route metre and the polyline.
#include <cstdint>
#include <optional>
#include <vector>

#include "model/profilo.h"

namespace scenario::strumenti {

struct Punto {
    double x;  // coordinate 0
    double y;  // coordinate 1
};

struct PuntoPiano {
    int32_t metri;
    Punto punto;
};

class Piano {
public:
    explicit Piano(const Profilo& p);

    // The last metre whose point holds both coordinates, -1 when there is none. Points
    // are computed from metre 0 upwards, so every metre before it holds a point too.
    int32_t ultimo_metro() const { return ultimo_; }

    // The point that stands for route metre m: point m, or for a metre beyond the
    // drawable ones the nearest end of the line. Empty when the profile has no point.
    std::optional<Punto> al_metro(int32_t m) const;

    // Points at metres 0, passo, 2 passo, ... and the last drawable metre.
    std::vector<PuntoPiano> campiona(int32_t passo) const;

private:
    const Profilo& p_;
    int32_t ultimo_ = -1;
};

}  // namespace scenario::strumenti
