#include "documents/chilometri.h"

#include <gtest/gtest.h>

namespace scenario {
namespace {

struct Tratto {
    int32_t inizio, fine, terzo;
};

// The entries 81, 82, 83 as the line reader leaves them after ordering.
Voci con_tratti(Tratto t81, Tratto t82 = {}, Tratto t83 = {}) {
    Voci v{};
    const std::pair<int, Tratto> tratti[] = {
        {voce_progressiva_tre, t81}, {voce_progressiva_due, t82}, {voce_progressiva_uno, t83}};
    for (const auto& [i, t] : tratti) {
        v[static_cast<size_t>(i)].inizio_zona = t.inizio;
        v[static_cast<size_t>(i)].fine_zona = t.fine;
        v[static_cast<size_t>(i)].progressiva = t.terzo;
    }
    return v;
}

TEST(Chilometri, EachPositionIsCountedByTheStretchThatHoldsIt) {
    // The built-in line: a siding counted down to 0 at 1500 m, then the line counted
    // down from 51000 m (both ends stored plus 100).
    const Voci incorporata = con_tratti({1500, 51100, 1}, {0, 1600, 1});
    // Counted up from its start; a third value other than 1 gets no adjustment.
    const Voci crescente = con_tratti({5000, 9000, 2}, {0, 5100, 1});
    struct Caso {
        const Voci* voci;
        int32_t p;
        std::optional<int64_t> km;
    } casi[] = {
        {&incorporata, 0, 1500},     {&incorporata, 250, 1250},   {&incorporata, 1499, 1},
        {&incorporata, 1500, 49500}, {&incorporata, 1650, 49350}, {&incorporata, 48800, 2200},
        {&incorporata, 51150, -150}, {&crescente, 4000, 1000},    {&crescente, 5000, 0},
        {&crescente, 6234, 1234},
    };
    for (const Caso& c : casi) EXPECT_EQ(progressiva_km(*c.voci, c.p), c.km) << c.p;
}

TEST(Chilometri, APositionNoUsedStretchHoldsHasNoProgressive) {
    EXPECT_EQ(progressiva_km(con_tratti({1000, 5100, 1}), 500), std::nullopt);
    EXPECT_EQ(progressiva_km(Voci{}, 0), std::nullopt) << "no progressive record at all";
    // An unused stretch (0, 0, 0) holds nothing, though it starts at 0.
    EXPECT_EQ(progressiva_km(con_tratti({1000, 5100, 1}, {0, 0, 0}), 999), std::nullopt);
    EXPECT_EQ(progressiva_km(con_tratti({0, 0, 0}, {0, 10000, 0}), 700), 700);
}

TEST(Chilometri, TextIsKilometresPlusThreeDigitsOfMetres) {
    EXPECT_EQ(testo_km(0), "0+000");
    EXPECT_EQ(testo_km(49350), "49+350");
    EXPECT_EQ(testo_km(2005), "2+005");
    EXPECT_EQ(testo_km(1000000), "1000+000");
    EXPECT_EQ(testo_km(-150), "-0+150");
}

}  // namespace
}  // namespace scenario
