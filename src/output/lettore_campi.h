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

// The unsigned number of `byte` (at most 8) little-endian bytes.
inline uint64_t piccolo_primo(const unsigned char* b, size_t byte) {
    uint64_t x = 0;
    // One copy of the bytes on a little-endian host, byte by byte elsewhere.
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(&x, b, byte);
    } else {
        for (size_t k = 0; k < byte; ++k) x |= uint64_t{b[k]} << (8 * k);
    }
    return x;
}

template <class Byte>
class LettoreCampi {
public:
    void operator()(size_t, uint8_t& x) { x = static_cast<uint8_t>(numero(1)); }
    void operator()(size_t, int16_t& x) { x = static_cast<int16_t>(numero(2)); }
    void operator()(size_t, int32_t& x) { x = static_cast<int32_t>(numero(4)); }
    void operator()(size_t, double& x) { x = std::bit_cast<double>(numero(8)); }
    void operator()(size_t, TagProfilo& t) {
        const size_t inizio = byte().posizione();
        t = static_cast<TagProfilo>(numero(2));
        if (!tag_noto(t))
            throw ErroreDecodifica(ErroreDecodifica::Difetto::tag_sconosciuto, inizio);
    }

protected:
    uint64_t numero(size_t n) { return piccolo_primo(byte().prendi(n), n); }

private:
    Byte& byte() { return static_cast<Byte&>(*this); }
};

}  // namespace scenario::formato
