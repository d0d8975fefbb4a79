#include "plot/etichette.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace scenario::strumenti {
namespace {

// Advances of the characters 32 to 126 in hundredths of an em, regular and bold, as a
// browser lays them out in DejaVu Sans.
constexpr uint8_t normale[95] = {
    32, 40, 46, 84, 64, 95, 78, 27, 39,  39, 50, 84, 32, 36, 32, 34, 64, 64, 64, 64, 64, 64, 64, 64,
    64, 64, 34, 34, 84, 84, 84, 53, 100, 71, 69, 70, 77, 63, 58, 77, 75, 29, 29, 66, 56, 86, 75, 79,
    60, 79, 69, 63, 60, 73, 68, 99, 69,  61, 69, 39, 34, 39, 84, 50, 50, 61, 63, 55, 63, 62, 34, 63,
    63, 28, 28, 58, 28, 97, 63, 61, 63,  63, 40, 52, 39, 63, 59, 82, 59, 59, 52, 64, 34, 64, 84};
constexpr uint8_t grassetto_[95] = {
    35, 46,  52, 84, 70, 100, 87, 31,  46, 46, 52, 84, 38, 42,  38, 37, 70, 70,  70,
    70, 70,  70, 70, 70, 70,  70, 40,  40, 84, 84, 84, 58, 100, 77, 76, 73, 83,  68,
    68, 82,  84, 37, 37, 77,  64, 100, 84, 85, 73, 85, 77, 68,  70, 81, 77, 110, 77,
    72, 73,  46, 37, 46, 84,  50, 50,  67, 72, 59, 72, 68, 41,  72, 71, 34, 34,  67,
    34, 104, 71, 69, 72, 72,  49, 60,  48, 71, 65, 92, 65, 65,  58, 71, 37, 71,  84};

}  // namespace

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

Disposizione::Disposizione(Riquadro limiti) : limiti_(limiti) {
    const auto celle = [](double da, double a) {
        return a > da ? static_cast<long>(std::ceil((a - da) / lato_cella)) + 1 : 1;
    };
    colonne_ = celle(limiti.x0, limiti.x1);
    righe_ = celle(limiti.y0, limiti.y1);
    celle_.resize(static_cast<size_t>(colonne_ * righe_));
}

template <class F>
bool Disposizione::per_celle(const Riquadro& r, F f) const {
    // One cell more on each side, so that a rounding of the index never leaves out a cell
    // that the region reaches inside; the callers judge each cell by its extent.
    const auto indice = [](double v, double origine, long n, long scarto) {
        const double k = std::floor((v - origine) / lato_cella) + static_cast<double>(scarto);
        return static_cast<long>(std::clamp(k, 0.0, static_cast<double>(n - 1)));
    };
    const long i0 = indice(r.x0, limiti_.x0, colonne_, -1);
    const long i1 = indice(r.x1, limiti_.x0, colonne_, 1);
    const long j0 = indice(r.y0, limiti_.y0, righe_, -1);
    const long j1 = indice(r.y1, limiti_.y0, righe_, 1);
    for (long j = j0; j <= j1; ++j) {
        const double y = limiti_.y0 + static_cast<double>(j) * lato_cella;
        for (long i = i0; i <= i1; ++i) {
            const double x = limiti_.x0 + static_cast<double>(i) * lato_cella;
            if (!f(static_cast<size_t>(j * colonne_ + i),
                   Riquadro{x, y, x + lato_cella, y + lato_cella}))
                return false;
        }
    }
    return true;
}

namespace {

bool dentro(const Riquadro& a, const Riquadro& b) {
    return b.x0 <= a.x0 && a.x1 <= b.x1 && b.y0 <= a.y0 && a.y1 <= b.y1;
}

// Whether r reaches inside e, not only up to its edge.
bool entra(const Riquadro& r, const Riquadro& e) {
    return r.interseca(e);
}

}  // namespace

void Disposizione::aggiungi_pezzo(Cella& k, const Riquadro& pezzo) {
    for (const auto& p : k.pezzi)
        if (dentro(pezzo, p)) return;
    std::erase_if(k.pezzi, [&](const Riquadro& p) { return dentro(p, pezzo); });
    k.pezzi.push_back(pezzo);
}

void Disposizione::occupa(const Riquadro& r) {
    // Only what lies within the limits can ever meet a label.
    const Riquadro c{std::max(r.x0, limiti_.x0), std::max(r.y0, limiti_.y0),
                     std::min(r.x1, limiti_.x1), std::min(r.y1, limiti_.y1)};
    if (!(c.x0 < c.x1 && c.y0 < c.y1)) return;  // an empty place meets nothing
    per_celle(c, [&](size_t n, const Riquadro& e) {
        Cella& k = celle_[n];
        if (k.piena || !entra(c, e)) return true;
        if (dentro(e, c)) {
            k.piena = true;
            std::vector<Riquadro>().swap(k.pezzi);
        } else {
            // The part within the cell's extent, edges included.
            aggiungi_pezzo(k, {std::max(c.x0, e.x0), std::max(c.y0, e.y0), std::min(c.x1, e.x1),
                               std::min(c.y1, e.y1)});
        }
        return true;
    });
}

bool Disposizione::libero(const Riquadro& r) const {
    if (!(r.x0 >= limiti_.x0 && r.x1 <= limiti_.x1 && r.y0 >= limiti_.y0 && r.y1 <= limiti_.y1))
        return false;
    // A place that meets r does so inside some cell that both reach inside: there r meets
    // the place's part, or the place that fills the cell.
    return per_celle(r, [&](size_t n, const Riquadro& e) {
        if (!entra(r, e)) return true;
        const Cella& k = celle_[n];
        if (k.piena) return false;
        for (const auto& p : k.pezzi)
            if (p.interseca(r)) return false;
        return true;
    });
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
