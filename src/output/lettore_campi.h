#pragma once
// The fields of the layouts read back little-endian, whatever the host's byte order: the
// one reader of the decoders of whole files (lettura.cpp) and of the plan's reader, which
// takes a profile a block at a time (piano.cpp). `Byte` is the class that holds the bytes
// and derives from this one: prendi(n) gives the next n bytes and moves past them, or
// throws ErroreDecodifica (troncato) when fewer are left; posizione() is the offset of
// the next byte.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "model/profilo.h"
#include "output/formato.h"
#include "output/lettura.h"

namespace scenario::formato {

// The unsigned number of `Byte` (at most 8) little-endian bytes. The width is a constant
// of each field's type, so that the copy is one load: a profile has two million fields.
template <size_t Byte>
inline uint64_t piccolo_primo(const unsigned char* b) {
    static_assert(Byte <= 8);
    uint64_t x = 0;
    // One copy of the bytes on a little-endian host, byte by byte elsewhere.
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(&x, b, Byte);
    } else {
        for (size_t k = 0; k < Byte; ++k) x |= uint64_t{b[k]} << (8 * k);
    }
    return x;
}

template <class Byte>
class LettoreCampi {
public:
    void operator()(size_t, uint8_t& x) { x = static_cast<uint8_t>(numero<1>()); }
    void operator()(size_t, int16_t& x) { x = static_cast<int16_t>(numero<2>()); }
    void operator()(size_t, int32_t& x) { x = static_cast<int32_t>(numero<4>()); }
    void operator()(size_t, double& x) { x = std::bit_cast<double>(numero<8>()); }
    void operator()(size_t, TagProfilo& t) {
        const size_t inizio = byte().posizione();
        t = static_cast<TagProfilo>(numero<2>());
        if (!tag_noto(t)) tag_sconosciuto(inizio);
    }

protected:
    template <size_t N>
    uint64_t numero() {
        return piccolo_primo<N>(byte().prendi(N));
    }

private:
    Byte& byte() { return static_cast<Byte&>(*this); }
    // Out of the loops that read one field after another.
    [[noreturn, gnu::cold, gnu::noinline]] static void tag_sconosciuto(size_t inizio) {
        throw ErroreDecodifica(ErroreDecodifica::Difetto::tag_sconosciuto, inizio);
    }
};

}  // namespace scenario::formato
