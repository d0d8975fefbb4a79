#include "tools/etichette.h"

#include <algorithm>
#include <limits>

namespace scenario::strumenti {

double Riquadro::area_comune(const Riquadro& r) const {
    const double w = std::min(x1, r.x1) - std::max(x0, r.x0);
    const double h = std::min(y1, r.y1) - std::max(y0, r.y0);
    return w > 0 && h > 0 ? w * h : 0.0;
}

double larghezza_testo(std::string_view utf8, double corpo) {
    size_t caratteri = 0;
    for (char c : utf8)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++caratteri;
    return static_cast<double>(caratteri) * corpo * 0.6;
}

double Disposizione::sovrapposizione(const Riquadro& r) const {
    double s = 0;
    for (const auto& o : occupati_) s += r.area_comune(o);
    return s;
}

bool Disposizione::dentro(const Riquadro& r) const {
    return r.x0 >= limiti_.x0 && r.x1 <= limiti_.x1 && r.y0 >= limiti_.y0 && r.y1 <= limiti_.y1;
}

size_t Disposizione::colloca(const std::vector<Riquadro>& candidati) {
    size_t scelto = 0;
    double minima = std::numeric_limits<double>::infinity();
    bool scelto_dentro = false;
    for (size_t i = 0; i < candidati.size(); ++i) {
        const bool d = dentro(candidati[i]);
        if (scelto_dentro && !d) continue;
        const double s = sovrapposizione(candidati[i]);
        if (s == 0 && d) {
            scelto = i;
            break;
        }
        if ((d && !scelto_dentro) || s < minima) {
            scelto = i;
            minima = s;
            scelto_dentro = d;
        }
    }
    if (!candidati.empty()) occupati_.push_back(candidati[scelto]);
    return scelto;
}

std::optional<size_t> Disposizione::colloca_se_libero(const std::vector<Riquadro>& candidati) {
    for (size_t i = 0; i < candidati.size(); ++i)
        if (dentro(candidati[i]) && sovrapposizione(candidati[i]) == 0) {
            occupati_.push_back(candidati[i]);
            return i;
        }
    return std::nullopt;
}

}  // namespace scenario::strumenti
