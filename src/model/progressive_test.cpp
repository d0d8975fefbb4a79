/*
 * Runs progressive_ordina on entries 81, 82 and 83 and compares the three fields it moves. A table
 * of cases covers the ordering rules and the adjustment by 100; two further tests pin down what
 * the entries hold after a failure. Inputs are named t, d and u after the entries they are read
 * from, so a row shows which segment went where.
 */
#include "model/progressive.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "model/guasto.h"

namespace scenario {
namespace {

struct Terna {
    int32_t primo = 0, secondo = 0, terzo = 0;
    bool operator==(const Terna&) const = default;
};

void metti(Voce& v, const Terna& t) {
    v.inizio_zona = t.primo;
    v.fine_zona = t.secondo;
    v.progressiva = t.terzo;
}

Terna prendi(const Voce& v) { return {v.inizio_zona, v.fine_zona, v.progressiva}; }

// The other entries stay value-initialised, which lets the failure tests compare the whole Voci.
Voci voci_con(const Terna& t, const Terna& d, const Terna& u) {
    Voci voci{};
    metti(voci[voce_progressiva_tre], t);
    metti(voci[voce_progressiva_due], d);
    metti(voci[voce_progressiva_uno], u);
    return voci;
}

TEST(ProgressiveOrdina, OrdersAndAdjusts) {
    struct Caso {
        std::string nome;
        Terna t, d, u;       // as read into entries 81, 82, 83
        Terna e81, e82, e83;  // after the call
    };
    const Terna zero{};
    // In the built-in row the first values sum to 1500 and D's is greatest; T and U tie at 0,
    // which puts U before T, and the two segments with third value 1 gain 100. Where the greatest
    // is shared, or the sum is 0 and no second value is positive, all three entries are cleared
    // before the adjustment, so a third value of 1 adds nothing.
    const Caso casi[] = {
        {"built-in", zero, {1500, 51000, 1}, {0, 1500, 1}, {1500, 51100, 1}, {0, 1600, 1}, zero},
        {"tie of the two smaller puts U first", {5000, 100, 0}, {0, 200, 0}, {0, 300, 0},
         {5000, 100, 0}, {0, 300, 0}, {0, 200, 0}},
        {"no single greatest first value", {1000, 5000, 1}, {1000, 6000, 0}, {0, 100, 0}, zero, zero,
         zero},
        {"sum 0, U2 positive", zero, zero, {0, 1500, 1}, {0, 1600, 1}, zero, zero},
        {"no records", zero, zero, zero, zero, zero, zero},
        // One row of each ordering rule.
        {"T D U", {300, 1, 0}, {200, 2, 0}, {100, 3, 0}, {300, 1, 0}, {200, 2, 0}, {100, 3, 0}},
        {"T U D", {300, 1, 0}, {100, 2, 0}, {200, 3, 0}, {300, 1, 0}, {200, 3, 0}, {100, 2, 0}},
        {"D T U", {200, 1, 0}, {300, 2, 0}, {100, 3, 0}, {300, 2, 0}, {200, 1, 0}, {100, 3, 0}},
        {"D U T", {100, 1, 0}, {300, 2, 0}, {200, 3, 0}, {300, 2, 0}, {200, 3, 0}, {100, 1, 0}},
        {"U T D", {200, 1, 0}, {100, 2, 0}, {300, 3, 0}, {300, 3, 0}, {200, 1, 0}, {100, 2, 0}},
        {"U D T", {100, 1, 0}, {200, 2, 0}, {300, 3, 0}, {300, 3, 0}, {200, 2, 0}, {100, 1, 0}},
        {"signed: U 0 above negatives", {-100, 1, 0}, {-200, 2, 0}, zero, zero, {-100, 1, 0},
         {-200, 2, 0}},
        {"first values cancelling out go by second values", {100, 5, 0}, {-100, 6, 0}, {0, 50, 0},
         {0, 50, 0}, {-100, 6, 0}, {100, 5, 0}},
        {"sum 0, D2 positive", {0, 10, 0}, {0, 20, 0}, {0, -5, 0}, {0, 20, 0}, {0, 10, 0}, {0, -5, 0}},
        {"sum 0, only T2 positive", {0, 10, 1}, zero, {0, -5, 0}, {0, 110, 1}, zero, {0, -5, 0}},
        {"sum 0, no positive second value", {0, 0, 1}, {0, -10, 1}, {0, 0, 1}, zero, zero, zero},
        {"third value 1 adjusted in every entry, 2 left alone", {300, 1000, 1}, {200, 2000, 2},
         {100, 3000, 1}, {300, 1100, 1}, {200, 2000, 2}, {100, 3100, 1}},
    };
    for (const Caso& c : casi) {
        // The call reorders in place, so a row needs its own entries.
        Voci voci = voci_con(c.t, c.d, c.u);
        progressive_ordina(voci);
        EXPECT_EQ(prendi(voci[voce_progressiva_tre]), c.e81) << c.nome;
        EXPECT_EQ(prendi(voci[voce_progressiva_due]), c.e82) << c.nome;
        EXPECT_EQ(prendi(voci[voce_progressiva_uno]), c.e83) << c.nome;
    }
}

TEST(ProgressiveOrdina, SumBeyond32BitsFailsWithEntriesUnchanged) {
    // The sum would wrap to 0; it comes before the move.
    Voci voci = voci_con({INT32_MAX, 0, 0}, {INT32_MAX, 0, 0}, {2, 100, 0});
    const Voci prima = voci;
    // The exact sum is 4294967296; taken as 0 it would order by second value and put U first,
    // since 100 is positive.
    EXPECT_THROW(progressive_ordina(voci), GuastoLettura);
    EXPECT_EQ(voci, prima);
}

TEST(ProgressiveOrdina, AdjustmentBeyond32BitsFailsAfterTheMove) {
    // Order D, U, T; entry 81 is adjusted, entry 83 cannot be.
    Voci voci = voci_con({100, INT32_MAX - 50, 1}, {300, 1000, 1}, {200, 2000, 0});
    // Entry 81 goes from 1000 to 1100, entry 82 has third value 0 and is skipped, and entry 83
    // would need INT32_MAX + 50.
    EXPECT_THROW(progressive_ordina(voci), GuastoLettura);
    EXPECT_EQ(prendi(voci[voce_progressiva_tre]), (Terna{300, 1100, 1}));
    EXPECT_EQ(prendi(voci[voce_progressiva_due]), (Terna{200, 2000, 0}));
    EXPECT_EQ(prendi(voci[voce_progressiva_uno]), (Terna{100, INT32_MAX - 50, 1}));
    // Sum 0, only T2 positive: the move keeps every segment where it was.
    Voci fermo = voci_con({0, INT32_MAX - 50, 1}, {0, 0, 0}, {0, 0, 0});
    const Voci prima = fermo;
    // Entry 81 is the first to be adjusted and fails at once, so no entry has a new value when the
    // exception leaves.
    EXPECT_THROW(progressive_ordina(fermo), GuastoLettura);
    EXPECT_EQ(fermo, prima);
}

}  // namespace
}  // namespace scenario
