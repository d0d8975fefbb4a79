/*
 * Checks the cell encodings against fixed numbers and against their decodings, covering signals,
 * approach markers, speed indicators, stretch bytes and positions. Most cases encode a value,
 * compare the stored number, then decode it and expect the original back. The rest pin what
 * happens where that cannot hold: rounding, dropped high bits, values shared by two meanings, and
 * range failures.
 */
#include "model/codifica_cella.h"

#include <gtest/gtest.h>

namespace scenario {
namespace {

// Each encoding, then its decoding, gives back what the record said, for the values a
// field can hold; the encoded value itself is pinned as the binary files carry it.
TEST(CodificaCella, SignalAspectsRoundTrip) {
    struct Caso {
        int32_t s1, d1, s2, d2, s3, d3, rapp, sx, dx;
        int16_t par1, par4;
    };
    // Negative fields show why dividi rounds downwards. For s1 = -3 and d1 = 4, par1 is -26; plain
    // division gives -2 and remainder -6, which dividi corrects to -3 and 4. In the last row par4
    // is -10 + 6 + 1 = -3, which splits into rapp -1 and remainder 7, then into sx 2 and dx 1.
    // 3276 x 10 + 7 is exactly the 16-bit maximum.
    const Caso casi[] = {
        {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},          {2, 3, 0, 0, 0, 0, 0, 0, 0, 23, 0},
        {9, 9, 1, 0, 5, 7, 12, 2, 2, 99, 128},      {-3, 4, 0, 9, 1, 1, 3, 1, 0, -26, 33},
        {3276, 7, 0, 0, 0, 0, -1, 2, 1, 32767, -3},
    };
    for (const Caso& c : casi) {
        Cella x;
        x.par1 = codifica_aspetto(c.s1, c.d1);
        x.par2 = codifica_aspetto(c.s2, c.d2);
        x.par3 = codifica_aspetto(c.s3, c.d3);
        x.par4 = codifica_lati(c.rapp, c.sx, c.dx);
        EXPECT_EQ(x.par1, c.par1) << c.s1;
        EXPECT_EQ(x.par4, c.par4) << c.rapp;
        const AspettoSegnale a = decodifica_segnale(x);
        EXPECT_EQ((std::array{a.s1, a.d1, a.s2, a.d2, a.s3, a.d3, a.rapp, a.sx, a.dx}),
                  (std::array{c.s1, c.d1, c.s2, c.d2, c.s3, c.d3, c.rapp, c.sx, c.dx}));
    }
    // Beyond 16 bits only the low bits are kept: 6554 x 10 = 65540 keeps 4.
    EXPECT_EQ(codifica_aspetto(6554, 0), 4);
}

TEST(CodificaCella, MarkersRoundTripAndStationsWinTheirShared81To84) {
    for (int32_t sx = 0; sx <= 2; ++sx)
        for (int32_t dx = 0; dx <= 2; ++dx)
            for (int32_t b = 1; b <= 4; ++b) {
                const uint8_t v = codifica_marcatore_segnale(sx, dx, b);
                EXPECT_EQ(v, sx * 30 + dx * 10 + b);
                const auto m = decodifica_marcatore(v);
                ASSERT_TRUE(m);
                // 2 x 30 + 2 x 10 + b equals 80 + b, the station encoding, so sides and signal
                // kind cannot be recovered here.
                if (sx == 2 && dx == 2) {
                    EXPECT_EQ(m->di, Marcatore::Di::stazione);
                    continue;
                }
                EXPECT_EQ(m->di, Marcatore::Di::segnale);
                EXPECT_EQ((std::array{m->sx, m->dx, m->b}), (std::array{sx, dx, b}));
            }
    for (int32_t b = 1; b <= 4; ++b) {
        const auto m = decodifica_marcatore(codifica_marcatore_stazione(b));
        ASSERT_TRUE(m);
        EXPECT_EQ(m->di, Marcatore::Di::stazione);
        EXPECT_EQ(m->b, b);
    }
    // 0 means no marker; the others have a last digit outside 1..4.
    for (uint8_t v : {0, 5, 10, 85, 255}) EXPECT_FALSE(decodifica_marcatore(v)) << int{v};
}

TEST(CodificaCella, IndicatorSpeedsAndStripesRoundTrip) {
    struct Caso {
        int32_t vs, vd;
        int16_t par;
    };
    // d on the 5 km/h grid comes back whole; round(d / 5) breaks ties to even.
    const Caso casi[] = {{0, 0, 0}, {3, 60, 72}, {1, 95, 39}, {-2, 40, -32}, {1638, 35, 32767}};
    for (const Caso& c : casi) {
        const int16_t par = codifica_velocita_indicatore(c.vd, c.vs);
        EXPECT_EQ(par, c.par) << c.vs << " " << c.vd;
        const VelocitaIndicatore v = decodifica_velocita(par);
        EXPECT_EQ(v.s, c.vs);
        EXPECT_EQ(v.d, c.vd);
    }
    EXPECT_EQ(codifica_velocita_indicatore(12, 0), 2);  // 2.4 rounds to 2, reads back as 10
    EXPECT_EQ(codifica_velocita_indicatore(12, 0), codifica_velocita_indicatore(10, 0));
    EXPECT_EQ(codifica_velocita_indicatore(25, 0), 5);                   // exactly 5
    EXPECT_EQ(codifica_velocita_indicatore(2, 0), 0);                    // 0.4
    EXPECT_THROW(codifica_velocita_indicatore(0, 1639), GuastoLettura);  // 32780 > 16 bits
    // -1 and 9 encode to -1, which only a remainder brought into 0..9 decodes correctly.
    for (auto [s, d] : {std::pair{0, 0}, {3, 2}, {-1, 9}}) {
        const Strisce x = decodifica_strisce(codifica_strisce(s, d));
        EXPECT_EQ(x.s, s);
        EXPECT_EQ(x.d, d);
    }
}

TEST(CodificaCella, StretchBytesRoundTrip) {
    // 1275 / 5 = 255 is the largest value the byte holds.
    for (int32_t v : {0, 5, 60, 1275}) EXPECT_EQ(km_h(quinto_della_velocita(v)), v);
    EXPECT_EQ(quinto_della_velocita(62), 12);  // 12.4
    EXPECT_EQ(quinto_della_velocita(12), 2);   // 2.4
    EXPECT_EQ(quinto_della_velocita(7), 1);    // 1.4
    EXPECT_EQ(quinto_della_velocita(-2), 0);   // -0.4 rounds to 0
    // 255.6 rounds to 256, and -0.6 below rounds to -1: both leave the byte.
    EXPECT_THROW(quinto_della_velocita(1278), GuastoLettura);
    EXPECT_THROW(quinto_della_velocita(-3), GuastoLettura);
    // -100 and 155 encode to 0 and 255, the ends of the range that survives the round trip. Beyond
    // them the byte wraps, so 156 is stored like -100.
    for (int32_t g : {-100, -35, 0, 12, 155}) EXPECT_EQ(per_mille(byte_pendenza(g)), g);
    EXPECT_EQ(byte_pendenza(156), 0);  // low 8 bits of 256
    EXPECT_EQ(byte_pendenza(-101), 255);
}

TEST(CodificaCella, CellOfAPositionAndPositionOfACell) {
    struct Caso {
        int32_t p, cella;
    };
    // round half to even of p / 50 + 1
    const Caso casi[] = {{0, 1},   {24, 1},    {25, 2},  {75, 2},
                         {125, 4}, {1100, 23}, {-25, 0}, {-75, 0}};
    for (const Caso& c : casi) EXPECT_EQ(cella_di(c.p), c.cella) << c.p;
    for (int32_t n : {0, 1, 23, 20141}) EXPECT_EQ(cella_di(metro_della_cella(n)), n);
    EXPECT_EQ(metro_della_cella(23), 1100);
    EXPECT_EQ(metro_della_cella(0), -50);
    // The cell of a position at the 32-bit limits stands for a metre past them.
    EXPECT_EQ(metro_della_cella(cella_di(INT32_MAX)), int64_t{2147483650});
    EXPECT_EQ(metro_della_cella(cella_di(INT32_MIN)), int64_t{-2147483650});
}

}  // namespace
}  // namespace scenario
