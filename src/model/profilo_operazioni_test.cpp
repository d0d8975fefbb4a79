/*
 * Draws plans of various lengths through profilo_avvia, profilo_estendi and profilo_completa,
 * checking the points, the returned flag and where the cursor k stops. The calls share the plan
 * and k: avviato sets points 0 and 1, so a test starts with k = 2 and hands the same k from one
 * curve to the next and on to the tail. Where k is checked, it is one past the last point drawn,
 * even after a stop at the limit or a throw.
 */
#include "model/profilo_operazioni.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

#include "model/guasto.h"

namespace scenario {
namespace {

// Sizing comes first because profilo_avvia refuses a plan whose last point is below 1, so L must
// be at least 1.
TracciatoProfilo avviato(int32_t L) {
    TracciatoProfilo p;
    p.dimensiona(L);
    profilo_avvia(p);
    return p;
}

const ValoreProfilo vuoto{};

// The integer field has to be 0: equality compares the tag and both numbers, so doppio(3.0)
// differs from an integer 3.
ValoreProfilo doppio(double x) {
    return {TagProfilo::doppio, 0, x};
}

TEST(ProfiloOperazioni, SmallProfileStartAndStraightTail) {
    TracciatoProfilo p = avviato(10);
    EXPECT_EQ(p.at(0, 0), (ValoreProfilo{TagProfilo::intero, 0, 0.0}));
    EXPECT_EQ(p.at(0, 1), (ValoreProfilo{TagProfilo::intero, 0, 0.0}));
    EXPECT_EQ(p.at(1, 0), (ValoreProfilo{TagProfilo::intero, 0, 0.0}));
    EXPECT_EQ(p.at(1, 1), (ValoreProfilo{TagProfilo::intero, 1, 0.0}));

    int32_t k = 2;
    // With L = 10 the tail ends at L - 2 = 8, which leaves points 9 and 10 empty.
    profilo_completa(p, k);
    EXPECT_EQ(k, 9);
    for (int32_t m = 2; m <= 8; ++m) {
        EXPECT_EQ(p.at(m, 0), doppio(0.0)) << m;
        EXPECT_EQ(p.at(m, 1), doppio(m)) << m;
    }
    for (int32_t m : {9, 10})
        for (int j : {0, 1}) EXPECT_EQ(p.at(m, j), vuoto) << m;

    profilo_completa(p, k);  // already at the tail: nothing more
    EXPECT_EQ(k, 9);
    EXPECT_EQ(p.at(9, 1), vuoto);
}

TEST(ProfiloOperazioni, BuiltInLineFirstCurveAndTail) {
    TracciatoProfilo p = avviato(58000);
    int32_t k = 2;
    ASSERT_TRUE(profilo_estendi(p, k, 1200, 300, 0.002));
    EXPECT_EQ(k, 1501);
    for (int32_t m = 2; m <= 1200; ++m) {
        ASSERT_EQ(p.at(m, 0), doppio(0.0)) << m;
        ASSERT_EQ(p.at(m, 1), doppio(m)) << m;
    }
    EXPECT_EQ(p.at(1201, 0).tag, TagProfilo::doppio);
    // The expected numbers are steps of (0.002, 1) and then (0.004, 0.999996): the sideways step
    // grows by c times the forward one, and the forward step loses c times the previous sideways
    // one, 0.002 * 0.002.
    EXPECT_NEAR(p.at(1201, 0).doppio, 0.002, 1e-9);
    EXPECT_NEAR(p.at(1201, 1).doppio, 1201.0, 1e-9);
    EXPECT_NEAR(p.at(1202, 0).doppio, 0.006, 1e-9);
    EXPECT_NEAR(p.at(1202, 1).doppio, 1201.999996, 1e-9);
    EXPECT_NEAR(p.at(1500, 0).doppio, 87.649273, 1e-6);
    EXPECT_NEAR(p.at(1500, 1).doppio, 1482.316181, 1e-6);
    EXPECT_EQ(p.at(1501, 0), vuoto);

    profilo_completa(p, k);
    EXPECT_EQ(k, 57999);
    EXPECT_EQ(p.at(57998, 0).tag, TagProfilo::doppio);
    EXPECT_EQ(p.at(57998, 1).tag, TagProfilo::doppio);
    for (int32_t m : {57999, 58000})
        for (int j : {0, 1}) EXPECT_EQ(p.at(m, j), vuoto) << m;
    // The tail repeats the step of the curve's last point.
    EXPECT_NEAR(p.at(57998, 0).doppio - p.at(57997, 0).doppio,
                p.at(1500, 0).doppio - p.at(1499, 0).doppio, 1e-9);
}

TEST(ProfiloOperazioni, OverlappingCurveGetsNoStraightPointsAndIsShortened) {
    TracciatoProfilo a = avviato(3000);
    TracciatoProfilo b = avviato(3000);
    int32_t ka = 2, kb = 2;
    ASSERT_TRUE(profilo_estendi(a, ka, 1200, 300, 0.002));
    ASSERT_TRUE(profilo_estendi(b, kb, 1200, 300, 0.002));
    // Begins 100 m behind the cursor: turns from the cursor to 1600, like a curve at 1500.
    ASSERT_TRUE(profilo_estendi(a, ka, 1400, 200, -0.003));
    // Both starts lie below the cursor 1501, so the straight run is skipped in both plans.
    ASSERT_TRUE(profilo_estendi(b, kb, 1500, 100, -0.003));
    EXPECT_EQ(ka, 1601);
    EXPECT_EQ(kb, 1601);
    EXPECT_EQ(a.coordinata(0), b.coordinata(0));
    EXPECT_EQ(a.coordinata(1), b.coordinata(1));
    // And point 1501 is turned, not a straight continuation.
    const double dritto = 2 * a.at(1500, 0).doppio - a.at(1499, 0).doppio;
    EXPECT_LT(a.at(1501, 0).doppio, dritto);
}

TEST(ProfiloOperazioni, CursorBeyond1000000StopsAfterThePoint) {
    struct Caso {
        int32_t fine;  // last point of the curve
        bool esito;
        int32_t k;
    };
    // The straight run up to 999998, then the curve.
    for (const Caso& c : {Caso{999999, true, 1000000}, Caso{1000000, false, 1000001},
                          Caso{1000004, false, 1000001}}) {
        // L leaves room past the limit, so that the cursor limit ends the run and not the end of
        // the table.
        TracciatoProfilo p = avviato(1000005);
        int32_t k = 2;
        // The straight run leaves k at 999999. A curve ending there gives k = 1000000, which does
        // not exceed the limit; one point more gives 1000001 and false.
        EXPECT_EQ(profilo_estendi(p, k, 999998, c.fine - 999998, 0.001), c.esito) << c.fine;
        EXPECT_EQ(k, c.k) << c.fine;
        EXPECT_EQ(p.at(1000001, 0), vuoto);
        EXPECT_EQ(p.at(std::min(c.fine, 1000000), 0).tag, TagProfilo::doppio) << c.fine;
    }
    // Also in the straight run before a curve.
    TracciatoProfilo p = avviato(1000005);
    int32_t k = 2;
    // The straight run stops after point 1000000, so the curve is never started.
    EXPECT_FALSE(profilo_estendi(p, k, 1000003, 1, 0.001));
    EXPECT_EQ(k, 1000001);
    EXPECT_EQ(p.at(1000001, 0), vuoto);
}

TEST(ProfiloOperazioni, CurvePastTheLastPointFailsBeforeWritingOutside) {
    struct Caso {
        int32_t inizio, lunghezza;
    };
    // The second end lies beyond 32 bits: it is compared exactly, not wrapped.
    for (const Caso& c : {Caso{50, 60}, Caso{5, INT32_MAX}, Caso{200, 0}}) {
        TracciatoProfilo p = avviato(100);
        int32_t k = 2;
        EXPECT_THROW(profilo_estendi(p, k, c.inizio, c.lunghezza, 0.001), GuastoLettura)
            << c.inizio;
        // The points that fit are drawn and k moves to L + 1 before the throw; with {200, 0} the
        // straight run itself fails.
        EXPECT_EQ(k, 101);
        EXPECT_EQ(p.at(100, 0).tag, TagProfilo::doppio);
    }
}

TEST(ProfiloOperazioni, UnsizedProfileFails) {
    TracciatoProfilo p;
    EXPECT_THROW(profilo_avvia(p), GuastoLettura);
    int32_t k = 2;
    EXPECT_THROW(profilo_estendi(p, k, 100, 10, 0.001), GuastoLettura);
    TracciatoProfilo uno;
    uno.dimensiona(0);  // point 0 only
    EXPECT_THROW(profilo_avvia(uno), GuastoLettura);
}

}  // namespace
}  // namespace scenario
