#include "platform/memoria_azzerata.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

namespace scenario {
namespace {

// Sizes on both sides of the mapping threshold, with long and short tails past a large
// page: every byte reads zero and can be written, the first and the last included, and
// the block goes back whole.
TEST(MemoriaAzzerata, EveryByteIsZeroAndWritableOnBothSidesOfTheThreshold) {
    for (size_t byte :
         {size_t{1}, size_t{4096}, memoria::soglia_mappatura - 1, memoria::soglia_mappatura,
          memoria::soglia_mappatura + memoria::pagina_grande + 3,
          2 * memoria::pagina_grande + 4097}) {
        auto* p = static_cast<unsigned char*>(alloca_azzerata(byte));
        ASSERT_NE(p, nullptr);
        EXPECT_TRUE(std::all_of(p, p + byte, [](unsigned char c) { return c == 0; })) << byte;
        p[0] = 1;
        p[byte - 1] = 2;
        if (memoria::mappato(byte)) {
            EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % memoria::pagina_grande, 0u) << byte;
        }
        libera_azzerata(p, byte);
    }
}

}  // namespace
}  // namespace scenario
