#pragma once
// The plan of the line: two coordinates per metre, m = 0..L, each a tagged value.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <span>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/memoria_azzerata.h"

namespace scenario {

// Tags as the profile file writes them.
enum class TagProfilo : uint16_t { vuoto = 0, intero = 2, doppio = 5 };

struct ValoreProfilo {
    TagProfilo tag = TagProfilo::vuoto;
    int16_t intero = 0;
    double doppio = 0.0;

    bool operator==(const ValoreProfilo&) const = default;
};

// Memory that comes zeroed from the system (fresh pages need no clearing, and large
// tables get large pages), with value-initialisation left to it: sizing the 20 MB
// profile of the longest line then costs no pass of its own. Only for types whose zero
// bytes are their zero value.
template <class T>
struct AllocatoreAzzerato {
    static_assert(std::is_trivially_copyable_v<T>);
    using value_type = T;
    AllocatoreAzzerato() = default;
    template <class U>
    AllocatoreAzzerato(const AllocatoreAzzerato<U>&) {}

    T* allocate(size_t n) {
        if (n > SIZE_MAX / sizeof(T)) throw std::bad_alloc();
        return static_cast<T*>(alloca_azzerata(n * sizeof(T)));
    }
    void deallocate(T* p, size_t n) { libera_azzerata(p, n * sizeof(T)); }
    // Value-initialisation: the bytes are already zero.
    template <class U>
    void construct(U*) {}
    template <class U, class... A>
    void construct(U* p, A&&... a) {
        ::new (static_cast<void*>(p)) U(std::forward<A>(a)...);
    }
    bool operator==(const AllocatoreAzzerato&) const { return true; }
};

// Each coordinate is kept as two parallel arrays, the tags and the numbers (an integer
// element holds its value as a double, an empty one 0): 10 bytes an element instead of
// the 16 of a tagged value, and the fill loops read plain doubles.
class Profilo {
public:
    // Points 0..L, every element empty. L < 0 leaves the table unsized.
    void dimensiona(int32_t L);
    bool dimensionato() const { return !tag_[0].empty(); }
    // L, the last point index; only meaningful when sized.
    int32_t ultimo_punto() const { return static_cast<int32_t>(tag_[0].size()) - 1; }

    // Element (m, j) as a tagged value; m must lie in 0..L and j in 0..1. It is a copy
    // (const, so that assigning to it does not compile): elements change through imposta.
    const ValoreProfilo at(int32_t m, int j) const {
        const size_t i = static_cast<size_t>(m);
        return elemento(tag_[j][i], numero_[j][i]);
    }
    void imposta(int32_t m, int j, const ValoreProfilo& v);

    // Every element of coordinate j, m = 0..L, as tagged values.
    std::vector<ValoreProfilo> coordinata(int j) const;

    // The arrays themselves, m = 0..L, for the loops that fill and encode the table.
    // numeri(j)[m] is the numeric value of (m, j): the integer or the double, 0 when empty.
    std::span<const TagProfilo> tag(int j) const { return tag_[j]; }
    std::span<const double> numeri(int j) const { return numero_[j]; }
    std::span<TagProfilo> tag(int j) { return tag_[j]; }
    std::span<double> numeri(int j) { return numero_[j]; }

    // The tagged value of a tag and its number as the arrays hold them.
    static ValoreProfilo elemento(TagProfilo t, double x) {
        switch (t) {
            case TagProfilo::intero:
                return {TagProfilo::intero, static_cast<int16_t>(x), 0.0};
            case TagProfilo::doppio:
                return {TagProfilo::doppio, 0, x};
            default:
                return {t, 0, 0.0};
        }
    }

private:
    using Tag = std::vector<TagProfilo, AllocatoreAzzerato<TagProfilo>>;
    using Numeri = std::vector<double, AllocatoreAzzerato<double>>;
    Tag tag_[2];
    Numeri numero_[2];
};

}  // namespace scenario
