/*
 * Estimates how wide a text will be drawn and keeps track of which rectangles of a drawing are
 * taken. occupa clips a rectangle to the limits and files its index under each bucket it touches;
 * libero looks only in the buckets of the rectangle it is asked about. colloca_se_libero joins the
 * two, so a label once placed blocks later ones and the order of calls decides who gets the room.
 */
#include "tools/etichette.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace scenario::strumenti {
namespace {

// Advances of the characters 32 to 126 in hundredths of an em, regular and bold, as a
// browser lays them out in DejaVu Sans.
constexpr uint8_t normale[95] = {
    32, 40, 46, 84, 64, 95, 78, 27, 39, 39, 50, 84, 32, 36, 32, 34, 64, 64, 64, 64, 64, 64, 64, 64,
    64, 64, 34, 34, 84, 84, 84, 53, 100, 71, 69, 70, 77, 63, 58, 77, 75, 29, 29, 66, 56, 86, 75, 79,
    60, 79, 69, 63, 60, 73, 68, 99, 69, 61, 69, 39, 34, 39, 84, 50, 50, 61, 63, 55, 63, 62, 34, 63,
    63, 28, 28, 58, 28, 97, 63, 61, 63, 63, 40, 52, 39, 63, 59, 82, 59, 59, 52, 64, 34, 64, 84};
constexpr uint8_t grassetto_[95] = {
    35, 46, 52, 84, 70, 100, 87, 31, 46, 46, 52, 84, 38, 42, 38, 37, 70, 70, 70, 70, 70, 70, 70, 70,
    70, 70, 40, 40, 84, 84, 84, 58, 100, 77, 76, 73, 83, 68, 68, 82, 84, 37, 37, 77, 64, 100, 84, 85,
    73, 85, 77, 68, 70, 81, 77, 110, 77, 72, 73, 46, 37, 46, 84, 50, 50, 67, 72, 59, 72, 68, 41, 72,
    71, 34, 34, 67, 34, 104, 71, 69, 72, 72, 49, 60, 48, 71, 65, 92, 65, 65, 58, 71, 37, 71, 84};

}  // namespace

// For example "km" at 12 px regular: (0.58 + 0.97) x 12 x 1.04 = 19.3 px.
double larghezza_testo(std::string_view utf8, double corpo, bool grassetto) {
    const uint8_t* tabella = grassetto ? grassetto_ : normale;
    double em = 0;
    for (char ch : utf8) {
        const auto c = static_cast<unsigned char>(ch);
        if ((c & 0xC0) == 0x80) continue;  // continuation byte of the same character
        em += c >= 32 && c < 127 ? tabella[c - 32] / 100.0 : 0.8;
    }
    return em * corpo * 1.04;
}

template <class F>
void Disposizione::per_secchi(const Riquadro& r, F f) const {
    // A plain cast would put -10 and 10 both in bucket 0; with floor, -10 falls in bucket -1. Both
    // ends are included: x from 40 to 100 visits buckets 0, 1 and 2.
    const long i0 = static_cast<long>(std::floor(r.x0 / lato_secchio));
    const long i1 = static_cast<long>(std::floor(r.x1 / lato_secchio));
    const long j0 = static_cast<long>(std::floor(r.y0 / lato_secchio));
    const long j1 = static_cast<long>(std::floor(r.y1 / lato_secchio));
    for (long i = i0; i <= i1; ++i)
        for (long j = j0; j <= j1; ++j)
            if (!f(chiave(i, j))) return;
}

void Disposizione::occupa(const Riquadro& r) {
    // Only what lies within the limits can ever meet a label.
    const Riquadro c{std::max(r.x0, limiti_.x0), std::max(r.y0, limiti_.y0), std::min(r.x1, limiti_.x1),
                     std::min(r.y1, limiti_.y1)};
    if (c.x0 > c.x1 || c.y0 > c.y1) return;
    occupati_.push_back(c);
    // An index stays valid when occupati_ grows and moves its elements; a pointer would not.
    const size_t n = occupati_.size() - 1;
    per_secchi(c, [&](long k) {
        secchi_[k].push_back(n);
        return true;
    });
}

bool Disposizione::libero(const Riquadro& r) const {
    if (r.x0 < limiti_.x0 || r.x1 > limiti_.x1 || r.y0 < limiti_.y0 || r.y1 > limiti_.y1) return false;
    bool libero = true;
    per_secchi(r, [&](long k) {
        const auto s = secchi_.find(k);
        if (s == secchi_.end()) return true;
        // Sharing a bucket is not yet an overlap: interseca decides, and rectangles that only
        // touch along an edge do not meet. The first overlap returns false, which also ends the
        // bucket walk.
        for (size_t n : s->second)
            if (occupati_[n].interseca(r)) return libero = false;
        return true;
    });
    return libero;
}

std::optional<size_t> Disposizione::colloca_se_libero(const std::vector<Riquadro>& candidati) {
    for (size_t i = 0; i < candidati.size(); ++i)
        if (libero(candidati[i])) {
            occupa(candidati[i]);
            return i;
        }
    return std::nullopt;
}

}  // namespace scenario::strumenti
