#include "output/piano.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "output/formato.h"
#include "output/lettore_campi.h"
#include "output/lettura.h"

namespace scenario {
namespace {

using Difetto = ErroreDecodifica::Difetto;

std::optional<double> numero(const ValoreProfilo& v) {
    if (v.tag == TagProfilo::intero) return v.intero;
    if (v.tag == TagProfilo::doppio) return v.doppio;
    return std::nullopt;
}

// The elements of a profile file from a given offset, a block at a time, read by the
// same visit that encodes them.
class Flusso : public formato::LettoreCampi<Flusso> {
public:
    Flusso(ByteProfilo& byte, size_t dimensione, size_t da)
        : byte_(byte), dimensione_(dimensione), pos_(da), inizio_blocco_(da), fine_blocco_(da) {
        blocco_.resize(1 << 20);
    }
    bool alla_fine() const { return pos_ == dimensione_; }
    size_t posizione() const { return pos_; }

    ValoreProfilo elemento() {
        ValoreProfilo v;
        formato::visita_valore(v, *this);
        return v;
    }
    // Whether an element starts here, for a read that must stop at a boundary.
    bool prima_di(size_t confine) const { return pos_ < confine; }

    using formato::LettoreCampi<Flusso>::operator();
    void operator()(size_t offset, double& x) {
        const size_t inizio = pos_;
        formato::LettoreCampi<Flusso>::operator()(offset, x);
        if (!coordinata_ammessa(x) && fuori_scala_ == SIZE_MAX) fuori_scala_ = inizio;
    }
    // The offset of the first double that no plan holds, SIZE_MAX when none was read.
    size_t fuori_scala() const { return fuori_scala_; }

    // The block never reaches past the size taken at the start, so that the common case,
    // the field within the block, is the one test.
    const unsigned char* prendi(size_t byte) {
        if (fine_blocco_ - pos_ < byte) riempi(byte);
        const unsigned char* b = blocco_.data() + (pos_ - inizio_blocco_);
        pos_ += byte;
        return b;
    }

private:
    // Keeps the bytes not yet read and appends the next block after them; throws when
    // fewer than `byte` are left, in the size taken or, for a file cut meanwhile, read.
    [[gnu::noinline]] void riempi(size_t byte) {
        if (dimensione_ - pos_ < byte) throw ErroreDecodifica(Difetto::troncato, pos_);
        const size_t resto = fine_blocco_ - pos_;
        std::copy(blocco_.begin() + static_cast<long>(pos_ - inizio_blocco_),
                  blocco_.begin() + static_cast<long>(fine_blocco_ - inizio_blocco_),
                  blocco_.begin());
        inizio_blocco_ = pos_;
        const size_t chiesti = std::min(blocco_.size() - resto, dimensione_ - pos_ - resto);
        const size_t letti = byte_.leggi(pos_ + resto, blocco_.data() + resto, chiesti);
        fine_blocco_ = pos_ + resto + std::min(letti, chiesti);
        if (fine_blocco_ - pos_ < byte) throw ErroreDecodifica(Difetto::troncato, pos_);
    }

    ByteProfilo& byte_;
    size_t dimensione_;
    size_t pos_;
    size_t inizio_blocco_;
    size_t fine_blocco_;
    size_t fuori_scala_ = SIZE_MAX;
    std::vector<unsigned char> blocco_;
};

}  // namespace

Piano::Piano(const Profilo& p) {
    if (!p.dimensionato()) return;
    L_ = p.ultimo_punto();
    for (int32_t m = 0; m <= L_; ++m) {
        const auto x = numero(p.at(m, 0)), y = numero(p.at(m, 1));
        if (!x || !y) break;
        aggiungi(*x, *y);
    }
}

namespace {

// The file of every compile, whose two halves hold the same types point by point and so
// have the same number of bytes: both coordinates are read in one pass, the second from
// the middle of the file. False when the halves differ or an element does not decode;
// the reading of the whole file then finds the fault and its offset.
// Every call inlined into its loop over the elements, two million for the longest line.
[[gnu::flatten]] bool due_meta(ByteProfilo& file, size_t dimensione, std::vector<double>& x,
                               std::vector<double>& y, int32_t& L) {
    if (dimensione % 2 != 0 || dimensione == 0) return false;
    const size_t meta = dimensione / 2;
    try {
        Flusso a(file, dimensione, 0), b(file, dimensione, meta);
        size_t n = 0;
        // As many points as elements of a double fit in a half: exact for the common file.
        x.reserve(meta / formato::campi_valore::dimensione_massima + 2);
        y.reserve(meta / formato::campi_valore::dimensione_massima + 2);
        bool punti = true;
        while (a.prima_di(meta) && b.prima_di(dimensione)) {
            const ValoreProfilo u = a.elemento(), v = b.elemento();
            if (u.tag != v.tag) return false;
            ++n;
            punti = punti && u.tag != TagProfilo::vuoto;
            if (punti) {
                x.push_back(*numero(u));
                y.push_back(*numero(v));
            }
        }
        if (a.posizione() != meta || !b.alla_fine()) return false;
        if (a.fuori_scala() != SIZE_MAX || b.fuori_scala() != SIZE_MAX) return false;
        L = static_cast<int32_t>(n) - 1;
    } catch (const ErroreDecodifica&) {
        return false;
    }
    return true;
}

// Any other file is damaged: the first fault in file order, as the decoder finds it.
[[noreturn]] void difetto_del_file(ByteProfilo& file, size_t dimensione) {
    // First pass: every element checked and counted; every 4096th element's offset kept
    // so that the second half can be found without a second full scan.
    constexpr size_t passo_segni = 4096;
    std::vector<size_t> segni;
    size_t elementi = 0, ultimo = 0, fuori_scala = SIZE_MAX;
    {
        Flusso f(file, dimensione, 0);
        while (!f.alla_fine()) {
            if (elementi % passo_segni == 0) segni.push_back(f.posizione());
            ultimo = f.posizione();
            f.elemento();
            ++elementi;
        }
        fuori_scala = f.fuori_scala();
    }
    // In the order of the dump's decoder: the layout, the count, the values, the halves.
    if (elementi % 2 != 0) throw ErroreDecodifica(Difetto::elementi_dispari, ultimo);
    if (fuori_scala != SIZE_MAX) throw ErroreDecodifica(Difetto::valore_fuori_scala, fuori_scala);
    // Second pass: the two coordinates of each point side by side, until their types differ.
    const size_t meta = elementi / 2;
    Flusso a(file, dimensione, 0), b(file, dimensione, segni[meta / passo_segni]);
    for (size_t k = meta / passo_segni * passo_segni; k < meta; ++k) b.elemento();
    for (size_t m = 0; m < meta; ++m) {
        const size_t dove = b.posizione();
        if (a.elemento().tag != b.elemento().tag)
            throw ErroreDecodifica(Difetto::meta_diverse, dove);
    }
    // Not reached: halves of the same types have the same number of bytes.
    throw ErroreDecodifica(Difetto::meta_diverse, dimensione / 2);
}

}  // namespace

Piano Piano::da_byte(ByteProfilo& file) {
    const size_t dimensione = file.dimensione();
    Piano p;
    if (dimensione == 0) return p;  // the unsized profile
    if (!due_meta(file, dimensione, p.x_, p.y_, p.L_)) difetto_del_file(file, dimensione);
    return p;
}

std::optional<Punto> Piano::al_metro(int32_t m) const {
    const int32_t u = ultimo_metro();
    if (u < 0) return std::nullopt;
    const auto i = static_cast<size_t>(std::clamp(m, 0, u));
    return Punto{x_[i], y_[i]};
}

double Piano::curvatura(int32_t m) const {
    if (m < 2 || m > ultimo_metro()) return 0;
    const auto i = static_cast<size_t>(m);
    const double ux = x_[i - 1] - x_[i - 2], uy = y_[i - 1] - y_[i - 2];
    const double vx = x_[i] - x_[i - 1], vy = y_[i] - y_[i - 1];
    // The turn from coordinate 1 towards coordinate 0 is a right-hand curve.
    const double croce = uy * vx - ux * vy, punto = ux * vx + uy * vy;
    if (croce == 0 && punto > 0) return 0;
    // The turns of a line are small: atan by its series where that is exact to the last bit.
    const double t = croce / punto;
    if (punto > 0 && std::abs(t) < 0.01) {
        const double t2 = t * t;
        return t * (1 - t2 * (1.0 / 3 - t2 * (1.0 / 5 - t2 / 7)));
    }
    const double a = std::atan2(croce, punto);
    return std::isfinite(a) ? a : 0;
}

std::vector<PuntoPiano> Piano::campiona(int32_t da, int32_t a, int32_t passo) const {
    std::vector<PuntoPiano> out;
    const int32_t u = ultimo_metro();
    if (u < 0) return out;
    da = std::clamp(da, 0, u);
    a = std::clamp(a, da, u);
    for (int32_t m = da; m <= a; m += std::max(passo, 1)) out.push_back({m, *al_metro(m)});
    if (out.back().metri != a) out.push_back({a, *al_metro(a)});
    return out;
}

}  // namespace scenario
