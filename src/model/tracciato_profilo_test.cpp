#include "model/tracciato_profilo.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <vector>

#include "model/profilo_operazioni.h"

namespace scenario {
namespace {

// Straight to 5000, a left curve to 9000 that crosses the 4096-point blocks, three
// one-point runs back to back, a right curve, then the tail: L = 20000.
TracciatoProfilo tracciato_di_prova() {
    TracciatoProfilo t;
    t.dimensiona(20000);
    profilo_avvia(t);
    int32_t k = 2;
    EXPECT_TRUE(profilo_estendi(t, k, 5000, 4000, -0.003));
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(profilo_estendi(t, k, k - 1, 1, 0.0001 * (i + 1)));
    EXPECT_TRUE(profilo_estendi(t, k, 12000, 2000, 0.001));
    profilo_completa(t, k);
    return t;
}

std::vector<uint64_t> bit_di(const std::vector<double>& v) {
    std::vector<uint64_t> b;
    for (double x : v) b.push_back(std::bit_cast<uint64_t>(x));
    return b;
}

// The points as the generator hands them over in blocks of n.
std::vector<double> punti_a_blocchi(const TracciatoProfilo& t, size_t n, int j) {
    GeneratoreProfilo g(t);
    std::vector<double> x(n), y(n), tutti;
    for (size_t fatti; (fatti = g.prossimi(x.data(), y.data(), n)) > 0;)
        tutti.insert(tutti.end(), (j == 0 ? x : y).begin(), (j == 0 ? x : y).begin() + fatti);
    return tutti;
}

TEST(TracciatoProfilo, PointsAreTheSameWhateverTheBlocksTheyAreComputedIn) {
    const TracciatoProfilo t = tracciato_di_prova();
    ASSERT_EQ(t.ultimo_calcolato(), 19998);
    for (int j : {0, 1}) {
        const auto intero = bit_di(punti_a_blocchi(t, 20000, j));
        ASSERT_EQ(intero.size(), 19997u);
        for (size_t n : {1u, 3u, 4096u}) EXPECT_EQ(bit_di(punti_a_blocchi(t, n, j)), intero) << n;
    }
}

// Two stretches computed side by side, each from where a generator stood, across runs
// of both kinds and their ends, are the points computed one by one.
TEST(TracciatoProfilo, PointsComputedInPairsAreThePointsComputedInOrder) {
    const TracciatoProfilo t = tracciato_di_prova();
    const auto x = punti_a_blocchi(t, 20000, 0), y = punti_a_blocchi(t, 20000, 1);
    for (size_t da_b : {0u, 4000u, 8990u}) {
        GeneratoreProfilo a(t), b(t);
        std::vector<double> scarto(da_b + 1), xa(3000), ya(3000), xb(3000), yb(3000);
        b.prossimi(scarto.data(), scarto.data(), da_b);  // b stands da_b points further on
        ASSERT_EQ(b.rimasti(), 19997u - da_b);
        GeneratoreProfilo::a_coppie(a, b, 3000, xa.data(), ya.data(), xb.data(), yb.data());
        for (size_t i = 0; i < 3000; ++i) {
            ASSERT_EQ(std::bit_cast<uint64_t>(xa[i]), std::bit_cast<uint64_t>(x[i])) << i;
            ASSERT_EQ(std::bit_cast<uint64_t>(ya[i]), std::bit_cast<uint64_t>(y[i])) << i;
            ASSERT_EQ(std::bit_cast<uint64_t>(xb[i]), std::bit_cast<uint64_t>(x[da_b + i])) << i;
            ASSERT_EQ(std::bit_cast<uint64_t>(yb[i]), std::bit_cast<uint64_t>(y[da_b + i])) << i;
        }
        // And each goes on from there as it would have.
        std::vector<double> xc(1), yc(1);
        ASSERT_EQ(b.prossimi(xc.data(), yc.data(), 1), 1u);
        EXPECT_EQ(std::bit_cast<uint64_t>(yc[0]), std::bit_cast<uint64_t>(y[da_b + 3000]));
    }
}

TEST(TracciatoProfilo, TableHoldsTheStartThePointsAndEmptyTail) {
    const TracciatoProfilo t = tracciato_di_prova();
    const Profilo p = t.tabella();
    ASSERT_EQ(p.ultimo_punto(), 20000);
    for (int j : {0, 1}) {
        EXPECT_EQ(p.at(0, j), (ValoreProfilo{TagProfilo::intero, 0, 0.0}));
        EXPECT_EQ(p.at(1, j), (ValoreProfilo{TagProfilo::intero, static_cast<int16_t>(j), 0.0}));
        const auto punti = punti_a_blocchi(t, 4096, j);
        for (int32_t m = 2; m <= 19998; ++m)
            ASSERT_EQ(p.at(m, j), (ValoreProfilo{TagProfilo::doppio, 0, punti[m - 2]})) << m;
        for (int32_t m : {19999, 20000}) EXPECT_EQ(p.at(m, j), ValoreProfilo{}) << m;
        // Element by element the plan answers as its table does.
        for (int32_t m : {0, 1, 2, 4097, 5001, 9000, 9001, 9003, 19998, 19999})
            EXPECT_EQ(t.at(m, j), p.at(m, j)) << m;
    }
}

TEST(TracciatoProfilo, UnstartedOrUnsizedPlanMakesEmptyElements) {
    TracciatoProfilo t;
    EXPECT_FALSE(t.dimensionato());
    EXPECT_FALSE(t.tabella().dimensionato());
    t.dimensiona(5);
    EXPECT_EQ(t.tabella().coordinata(1), std::vector<ValoreProfilo>(6));
    // A new length forgets the runs drawn before it.
    TracciatoProfilo u = tracciato_di_prova();
    u.dimensiona(30);
    EXPECT_FALSE(u.avviato());
    EXPECT_EQ(u.ultimo_calcolato(), 1);
    EXPECT_EQ(u.tabella().coordinata(0), std::vector<ValoreProfilo>(31));
}

}  // namespace
}  // namespace scenario
