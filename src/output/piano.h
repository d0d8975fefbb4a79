#pragma once
// The plan of the line from the profile: the point at every drawable metre, kept as
// two arrays of coordinates. A profile file is read in blocks, straight into them,
// without a copy of the file or of its tagged elements.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "model/profilo.h"

namespace scenario {

struct Punto {
    double x;  // coordinate 0
    double y;  // coordinate 1
};

// The bytes of a profile file as the plan's reader takes them: a block at a time from any
// offset, so that no whole file is held. The tools give it a file (and its failures to
// read are theirs, thrown through the reader); a test may give it a string.
class ByteProfilo {
public:
    virtual ~ByteProfilo() = default;
    virtual size_t dimensione() const = 0;
    // Up to n bytes from offset `da` into `dove`; how many were read, fewer only where
    // the bytes end.
    virtual size_t leggi(size_t da, unsigned char* dove, size_t n) = 0;
};

struct PuntoPiano {
    int32_t metri;
    Punto punto;
};

class Piano {
public:
    Piano() = default;
    explicit Piano(const Profilo& p);

    // Reads the bytes of a profile file: every element is checked as the decoder checks
    // it (a bad layout throws ErroreDecodifica with the offset of the first byte that
    // does not fit), and the points are kept up to the first metre that lacks a coordinate.
    static Piano da_byte(ByteProfilo& byte);

    // L, the last point index of the profile; -1 when it is unsized (an empty file).
    int32_t L() const { return L_; }

    // The last metre whose point holds both coordinates, -1 when there is none. Points
    // are computed from metre 0 upwards, so every metre before it holds a point too.
    int32_t ultimo_metro() const { return static_cast<int32_t>(x_.size()) - 1; }

    // The point that stands for route metre m: point m, or for a metre beyond the
    // drawable ones the nearest end of the line. Empty when the profile has no point.
    std::optional<Punto> al_metro(int32_t m) const;

    // The turn of the step to metre m from the step before it, in radians (per metre):
    // a curved point of turn c gives atan(c), positive to the right of the direction of
    // travel; 0 before metre 2 and beyond the drawable metres.
    double curvatura(int32_t m) const;

    // Points at metres da, da + passo, ... and the metre a (both within the drawable ones).
    std::vector<PuntoPiano> campiona(int32_t da, int32_t a, int32_t passo) const;

private:
    void aggiungi(double x, double y) {
        x_.push_back(x);
        y_.push_back(y);
    }
    int32_t L_ = -1;
    std::vector<double> x_, y_;
};

}  // namespace scenario
