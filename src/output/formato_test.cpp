/*
 * Encodes profiles, entry tables and track cells in memory and checks the bytes against sizes and
 * offsets worked out by hand, then decodes them and compares the result with the original. The
 * little-endian readers here share nothing with the encoders, so a mistake made alike in encoder
 * and decoder still shows up. Damaged inputs go through guasto_di, which turns the thrown error
 * into a defect and an offset that a table of cases can state. The last test goes through real
 * files in a temporary directory.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>
#include <stdexcept>

#include "model/profilo_operazioni.h"
#include "output/lettura.h"
#include "output/scrittura.h"
#include "platform/file.h"
#include "prova/cartella_temporanea.h"

namespace scenario {
namespace {

using Difetto = ErroreDecodifica::Difetto;

// Little-endian reads written out independently of the encoders.
unsigned byte_a(const std::string& b, size_t i) {
    // Going through unsigned char keeps a byte such as 0xE8 at 232; a signed char would
    // sign-extend and spoil the bits that the wider readers OR together. The call to at() makes a
    // short buffer throw instead of being read past its end.
    return static_cast<unsigned char>(b.at(i));
}
int16_t i16_a(const std::string& b, size_t i) {
    // The sum is built as an unsigned number and narrowed last, so the bytes 00 80 give 0x8000 and
    // then -32768.
    return static_cast<int16_t>(byte_a(b, i) | byte_a(b, i + 1) << 8);
}
int32_t i32_a(const std::string& b, size_t i) {
    uint32_t x = 0;
    for (size_t k = 0; k < 4; ++k) x |= uint32_t{byte_a(b, i + k)} << (8 * k);
    return static_cast<int32_t>(x);
}
uint64_t u64_a(const std::string& b, size_t i) {
    uint64_t x = 0;
    for (size_t k = 0; k < 8; ++k) x |= uint64_t{byte_a(b, i + k)} << (8 * k);
    return x;
}

// Doubles compared bit for bit: -0.0 and NaN payloads must survive too.
void uguali(const Profilo& a, const Profilo& b) {
    // The ASSERT macros need a function returning void, and a failure leaves only this helper: the
    // calling test goes on with its next statement.
    ASSERT_EQ(a.dimensionato(), b.dimensionato());
    // With neither profile sized there are no points to visit, and equality of the two flags is
    // the whole comparison.
    if (!a.dimensionato()) return;
    ASSERT_EQ(a.ultimo_punto(), b.ultimo_punto());
    for (int j = 0; j < 2; ++j)
        for (int32_t m = 0; m <= a.ultimo_punto(); ++m) {
            const ValoreProfilo &x = a.at(m, j), &y = b.at(m, j);
            ASSERT_EQ(x.tag, y.tag) << m << "," << j;
            // Just the number that the tag selects is compared. The other member never reaches the
            // file, so a decoded element need not agree with the original in it.
            if (x.tag == TagProfilo::intero) {
                ASSERT_EQ(x.intero, y.intero) << m << "," << j;
            }
            if (x.tag == TagProfilo::doppio) {
                // A plain == would fail on a NaN that came back intact and would accept 0.0 in
                // place of -0.0.
                ASSERT_EQ(std::bit_cast<uint64_t>(x.doppio), std::bit_cast<uint64_t>(y.doppio))
                    << m << "," << j;
            }
        }
}

ValoreProfilo intero(int16_t v) {
    // The double is left at 0.0 because an element with this tag is written as two tag bytes and
    // two value bytes.
    return {TagProfilo::intero, v, 0.0};
}
ValoreProfilo doppio(double v) {
    return {TagProfilo::doppio, 0, v};
}

TEST(FileProfilo, RoundTripKeepsEveryTagAndEveryBit) {
    Profilo p;
    // The argument is the last point, not the count: 6 gives the seven points 0 to 6, hence the 7
    // columns of the table below.
    p.dimensiona(6);
    // The rows are the two coordinates. They mix the three tags differently, so a decoder that
    // split the file by bytes instead of by elements would cut it in the wrong place.
    const ValoreProfilo valori[2][7] = {
        {intero(0),
         intero(-32768),
         doppio(-7819.297912345678),
         doppio(std::nextafter(1.0, 2.0)),
         doppio(-0.0),
         {},
         {}},
        {intero(32767),
         intero(1),
         doppio(0.1),
         doppio(std::numeric_limits<double>::denorm_min()),
         doppio(std::bit_cast<double>(uint64_t{0x7FF8DEADBEEF0123})),
         doppio(1e308),
         {}},
    };
    for (int j = 0; j < 2; ++j)
        for (int32_t m = 0; m <= 6; ++m) p.imposta(m, j, valori[j][m]);
    const std::string b = codifica_profilo(p);
    // An integer element takes 4 bytes, a double 10 and an empty one 2. Coordinate 0 has 2, 3 and
    // 2 of them, 42 bytes; coordinate 1 has 2, 4 and 1, 50 bytes; the file is 92.
    EXPECT_EQ(b.size(), (2 * 4 + 3 * 10 + 2 * 2) + (2 * 4 + 4 * 10 + 2));
    uguali(decodifica_profilo(b, 6), p);
    // Without L the decoder has to find the size itself: 14 elements, halved, give 7 points and a
    // last point of 6.
    uguali(decodifica_profilo(b), p);
}

TEST(FileProfilo, CompleteBuiltInSizeHasItsTagsAndValuesAtTheirOffsets) {
    const int32_t L = 58000;
    Profilo p;
    p.dimensiona(L);
    for (int k = 0; k < 2; ++k) {
        p.imposta(0, k, intero(0));
        p.imposta(1, k, intero(static_cast<int16_t>(k)));
        // Points L-1 and L are left out on purpose and stay empty, so each coordinate ends in two
        // bare tags.
        for (int32_t m = 2; m <= L - 2; ++m)
            p.imposta(m, k, doppio(m * 1.000001 + k * 0.3 - 7.0 / 3.0));
    }
    const std::string b = codifica_profilo(p);
    // Each coordinate holds 2 integers (8 bytes), L - 3 = 57997 doubles (579970 bytes) and 2 empty
    // tags (4 bytes), 579982 in all; twice that is 1159964.
    ASSERT_EQ(b.size(), 1159964u);
    for (int k = 0; k < 2; ++k) {
        // One coordinate takes 8 + 10 * (L - 3) + 4 = 10 * L - 18 bytes, so this is 0 for the
        // first and 579982 for the second.
        const size_t meta = static_cast<size_t>(k) * (10 * L - 18);
        EXPECT_EQ(i16_a(b, meta + 0), 2);
        EXPECT_EQ(i16_a(b, meta + 2), 0);
        EXPECT_EQ(i16_a(b, meta + 4), 2);
        EXPECT_EQ(i16_a(b, meta + 6), k);
        for (int32_t m : {2, 3, 1200, L - 2}) {
            // The first double, point 2, has its tag at byte 8 of its half and its value at byte
            // 10. Each later point adds 10 bytes, which puts point 1200 at 11980 before the 8 or
            // 10 is added.
            const size_t o = meta + 10 * static_cast<size_t>(m - 2);
            EXPECT_EQ(i16_a(b, o + 8), 5) << m;
            EXPECT_EQ(u64_a(b, o + 10), std::bit_cast<uint64_t>(p.at(m, k).doppio)) << m;
        }
        // The last double begins at 10 * L - 32 and ends at 10 * L - 22, where the two empty tags
        // follow.
        EXPECT_EQ(i16_a(b, meta + 10 * L - 22), 0);
        EXPECT_EQ(i16_a(b, meta + 10 * L - 20), 0);
    }
    uguali(decodifica_profilo(b, L), p);
}

// The file encoded from the plan's runs is the file of the table those runs make, in
// every state a read can leave the plan in.
TEST(FileProfilo, PlanEncodesAsItsTable) {
    struct Caso {
        const char* nome;
        int32_t L;
        bool avvia;
        int32_t curva_fino_a;  // 0: no curve; the curve begins at 100
        bool completa;
    };
    for (const Caso& c :
         {Caso{"unsized", -1, false, 0, false}, Caso{"one point, unstarted", 0, false, 0, false},
          Caso{"started, no point drawn", 1, true, 0, false},
          Caso{"unstarted with its tail", 30, false, 0, true},
          Caso{"stopped inside a curve", 20000, true, 9000, false},
          Caso{"completed", 20000, true, 9000, true}}) {
        TracciatoProfilo t;
        t.dimensiona(c.L);
        if (c.avvia) profilo_avvia(t);
        int32_t k = 2;
        if (c.curva_fino_a > 0) {
            // The curve is given by start and length, so an end of 9000 becomes 9000 - 100 = 8900.
            ASSERT_TRUE(profilo_estendi(t, k, 100, c.curva_fino_a - 100, 0.002));
        }
        if (c.completa) profilo_completa(t, k);
        // The table made from the same plan serves as the reference; its encoding is checked byte
        // by byte in the tests above.
        const std::string b = codifica_profilo(t.tabella());
        EXPECT_EQ(codifica_profilo(t), b) << c.nome;
        std::string a_pezzi;
        // The overload with a sink hands out the file in pieces. Only their concatenation in order
        // of arrival is checked, so the piece size may change without touching this test.
        codifica_profilo(t, [&a_pezzi](std::string_view pezzo) { a_pezzi.append(pezzo); });
        EXPECT_EQ(a_pezzi, b) << c.nome;
    }
}

TEST(FileProfilo, UnfilledProfileIsAllZeroTagsAndUnsizedIsEmpty) {
    Profilo p;
    p.dimensiona(10);
    const std::string b = codifica_profilo(p);
    // Eleven points in two coordinates make 22 empty elements of 2 bytes each, 44 bytes.
    EXPECT_EQ(b, std::string(4 * 11, '\0'));
    uguali(decodifica_profilo(b, 10), p);
    EXPECT_EQ(codifica_profilo(Profilo{}), "");
    // An L of -1 stands for an unsized profile: zero elements are expected, so an empty file is
    // complete and not truncated.
    EXPECT_FALSE(decodifica_profilo("", -1).dimensionato());
    EXPECT_FALSE(decodifica_profilo("").dimensionato());
}

Voce voce_piena(int k) {
    Voce e;
    // The cast wraps modulo 256: k = 2 gives 252, while k = 86 gives 336 - 256 = 80.
    e.tipo_stazione = static_cast<uint8_t>(250 + k);
    e.inizio_zona = -2000000000 + k;
    e.fine_zona = std::numeric_limits<int32_t>::max() - k;
    e.progressiva = -1 - k;
    e.dato_a = 129;
    // The name is 19 bytes long for a one-digit k and 20 for a two-digit one, so the records
    // differ in length and a decoder that assumed a fixed size would lose its place.
    e.nome = "Lurnio \xE8 centrale " + std::to_string(k);
    e.dato_d = static_cast<int16_t>(-32768 + k);
    e.dato_e = -2;
    e.dato_g = 15;
    // The two bytes differ, so swapping them would change the value.
    e.dato_h = static_cast<int16_t>(0x7F01);
    e.dato_i = 30;
    e.dato_f = 255;
    e.dato_l = 1;
    e.dato_c = 0x80;
    e.dato_b = static_cast<uint8_t>(k);
    e.orario = -57570 - k;
    return e;
}

TEST(FileVoci, RoundTripFieldByField) {
    Voci v{};
    // The other entries stay cleared, which shows that a filled record does not spill into its
    // neighbours.
    for (int k : {1, 2, 40, 80, 85, 86}) v[static_cast<size_t>(k)] = voce_piena(k);
    const std::string b = codifica_voci(v);
    const Voci w = decodifica_voci(b);
    for (size_t k = 0; k < v.size(); ++k) EXPECT_EQ(w[k], v[k]) << k;
}

TEST(FileVoci, ClearedTableAndTheTwoNamedRecordsAtTheirOffsets) {
    Voci v{};
    // An entry with an empty name takes 34 bytes, and 87 * 34 = 2958.
    EXPECT_EQ(codifica_voci(v), std::string(2958, '\0'));
    v[85].nome = "Borgo Morlacena - Lurnio";
    v[85].dato_d = 610;
    v[85].orario = 36725;
    v[86].nome = "Merci";
    v[86].dato_d = 150;
    v[86].dato_g = 15;
    v[86].dato_h = 59;
    v[86].dato_i = 30;
    const std::string b = codifica_voci(v);
    ASSERT_EQ(b.size(), 2958u + 24 + 5);
    // Record 85 starts at 2890 because the names before it are empty. Record 86 comes 34 + 24
    // bytes later, at 2948, pushed on by the 24 bytes of the line name.
    const size_t r85 = 85 * 34, r86 = r85 + 34 + 24;
    EXPECT_EQ(std::string(b, 0, r85), std::string(r85, '\0'));
    EXPECT_EQ(i16_a(b, r85 + 14), 24);
    EXPECT_EQ(b.substr(r85 + 16, 24), "Borgo Morlacena - Lurnio");
    // For an empty name dato_d sits at 16; the 24 name bytes move it to 40, and orario from 30 to
    // 54. In record 86 the 5 bytes of its name move the same fields to 21 and 35.
    EXPECT_EQ(i16_a(b, r85 + 40), 610);
    EXPECT_EQ(i32_a(b, r85 + 54), 36725);
    EXPECT_EQ(i16_a(b, r86 + 14), 5);
    EXPECT_EQ(b.substr(r86 + 16, 5), "Merci");
    EXPECT_EQ(i16_a(b, r86 + 21), 150);
    EXPECT_EQ(i16_a(b, r86 + 25), 15);
    EXPECT_EQ(i16_a(b, r86 + 27), 59);
    EXPECT_EQ(i16_a(b, r86 + 29), 30);
    EXPECT_EQ(i32_a(b, r86 + 35), 0);
}

TEST(FileVoci, EveryFieldAtItsOffsetAndAnAccentIsOneByte) {
    Voci v{};
    v[0] = voce_piena(0);
    v[0].nome = "\xE8";
    const std::string b = codifica_voci(v);
    // The explicit length is needed because the literal contains zero bytes, at which a plain
    // conversion would stop. It is 34 fixed bytes plus one for the name.
    const std::string atteso(
        "\xFA"              // tipo_stazione 250
        "\x00\x6C\xCA\x88"  // inizio_zona -2000000000
        "\xFF\xFF\xFF\x7F"  // fine_zona
        "\xFF\xFF\xFF\xFF"  // progressiva -1
        "\x81"              // dato_a 129
        "\x01\x00\xE8"      // nome: count 1, one byte
        "\x00\x80"
        "\xFE\xFF"
        "\x0F\x00"
        "\x01\x7F"
        "\x1E\x00"  // dato_d, e, g, h, i
        "\xFF"
        "\x01"
        "\x80"
        "\x00"               // dato_f, l, c, b
        "\x1E\x1F\xFF\xFF",  // orario -57570
        35);
    EXPECT_EQ(b.substr(0, 35), atteso);
}

TEST(FileVoci, NameTooLongForItsCountIsRefused) {
    Voci v{};
    v[3].nome.assign(65535, 'x');
    // 65535 is the largest count that fits in two bytes, so this name must still be written whole.
    EXPECT_EQ(codifica_voci(v).size(), 2958u + 65535);
    v[3].nome.push_back('x');
    // One byte more would wrap the count to 0 and make the file unreadable, so the encoder has to
    // throw instead of truncating.
    EXPECT_THROW(codifica_voci(v), std::length_error);
}

TEST(FilePercorso, SignalInCell23LandsAtBytes345To359) {
    std::vector<Cella> percorso(40);
    for (Cella& c : percorso) {
        c.vel_limite = 16;
        c.pendenza = 100;
        c.aderenza = 7;
    }
    percorso[23].tipo = 1;
    percorso[23].par1 = 30;
    percorso[23].par4 = 6;
    for (int b = 1; b <= 4; ++b)
        percorso[static_cast<size_t>(23 - 2 * b)].par6 = static_cast<uint8_t>(60 + b);
    Cella& tutti = percorso[24];  // every field distinct
    // The 16-bit values have two different bytes each, so the expected string below reveals a
    // swapped byte as well as a swapped field.
    tutti = {12, 0x0201, 0x0403, 0x0605, -2, 9, 10, 11, 12, 13, 14};
    percorso[1].par1 = 5121;
    percorso[1].par2 = 2725;

    const std::string b = codifica_percorso(percorso);
    ASSERT_EQ(b.size(), 15u * 40);
    // Cell 23 starts at 23 * 15 = 345. par1 = 30 appears as 1E 00 right after the type, par4 = 6
    // as 06 00 at offset 7, and the last three bytes are 16, 100 and 7.
    EXPECT_EQ(b.substr(345, 15),
              std::string("\x01\x1E\x00\x00\x00\x00\x00\x06\x00\x00\x00\x00\x10\x64\x07", 15));
    EXPECT_EQ(b.substr(360, 15),
              std::string("\x0C\x01\x02\x03\x04\x05\x06\xFE\xFF\x09\x0A\x0B\x0C\x0D\x0E", 15));
    EXPECT_EQ(byte_a(b, 315 + 10), 61u);  // the nearest marker, cell 21
    EXPECT_EQ(byte_a(b, 225 + 10), 64u);  // the farthest, cell 15
    // Cell 1 starts at 15 and par1 one byte later. 5121 is 0x1401 and 2725 is 0x0AA5, both stored
    // low byte first.
    EXPECT_EQ(std::string(b, 16, 4), "\x01\x14\xA5\x0A");
    EXPECT_EQ(decodifica_percorso(b), percorso);
}

TEST(FilePercorso, RoundTripExtremes) {
    std::vector<Cella> percorso(3);
    // The values sit at the limits of their types: a byte read as signed or a 16-bit field read as
    // unsigned would not come back equal.
    percorso[0] = {255, -32768, 32767, -1, 1, 255, 0, 200, 255, 0, 128};
    percorso[2] = {13, 1, -1, 0, 0, 0, 84, 0, 0, 228, 255};
    EXPECT_EQ(decodifica_percorso(codifica_percorso(percorso)), percorso);
    EXPECT_TRUE(decodifica_percorso("").empty());
}

struct Guasto {
    Difetto difetto;
    size_t offset;
};

template <class F>
Guasto guasto_di(F decodifica) {
    try {
        // An exception of another type is not caught here, so it fails the test instead of passing
        // for a decoding defect.
        decodifica();
    } catch (const ErroreDecodifica& e) {
        EXPECT_NE(std::string(e.what()).find(" al byte " + std::to_string(e.offset())),
                  std::string::npos);
        return {e.difetto(), e.offset()};
    }
    ADD_FAILURE() << "accepted";
    // No case expects SIZE_MAX as its offset, so an input that was wrongly accepted cannot match
    // by chance.
    return {Difetto::troncato, SIZE_MAX};
}

std::string byte(std::initializer_list<unsigned> b) {
    std::string s;
    // Building the string from numbers keeps zero bytes, which a string literal without a length
    // would lose.
    for (unsigned x : b) s.push_back(static_cast<char>(x));
    return s;
}

TEST(Decodifica, BadProfileFilesNameTheDefectAndItsOffset) {
    const std::string vuoti(8, '\0');  // four empty elements: L = 1
    struct Caso {
        std::string file;
        int32_t L;  // below -1: L unknown
        Difetto difetto;
        size_t offset;
    };
    // A value cut short is reported where the value begins, so 2 0 5 fails at 2, after its
    // complete tag. An odd count is reported at the start of the last element: six zero bytes are
    // three elements, the third at 4. With L = 0 only two elements are expected, so the eight zero
    // bytes have a surplus from byte 4.
    const Caso casi[] = {
        {"", 1, Difetto::troncato, 0},
        {std::string(6, '\0'), 1, Difetto::troncato, 6},
        {byte({2, 0, 5}), 1, Difetto::troncato, 2},
        {byte({5, 0, 1, 2, 3, 4, 5, 6, 7}), 1, Difetto::troncato, 2},
        {byte({0}), 1, Difetto::troncato, 0},
        {byte({7, 0}), 1, Difetto::tag_sconosciuto, 0},
        {byte({0, 0, 0, 5}), 1, Difetto::tag_sconosciuto, 2},
        {vuoti + byte({0}), 1, Difetto::byte_in_avanzo, 8},
        {vuoti, 0, Difetto::byte_in_avanzo, 4},
        {std::string(6, '\0'), -2, Difetto::elementi_dispari, 4},
        {byte({2, 0, 1, 0, 2}), -2, Difetto::troncato, 4},
        {byte({0, 0, 3, 0}), -2, Difetto::tag_sconosciuto, 2},
    };
    for (const Caso& c : casi) {
        const Guasto g = c.L < -1 ? guasto_di([&] { decodifica_profilo(c.file); })
                                  : guasto_di([&] { decodifica_profilo(c.file, c.L); });
        EXPECT_EQ(g.difetto, c.difetto) << c.file.size() << " L " << c.L;
        EXPECT_EQ(g.offset, c.offset) << c.file.size() << " L " << c.L;
    }
}

TEST(Decodifica, BadEntryTableFilesNameTheDefectAndItsOffset) {
    const std::string pulito = codifica_voci(Voci{});
    auto con_conteggio = [&](unsigned n) {
        std::string b = pulito;
        // This is the low byte of the name count in the last record, at 2938. The text would start
        // at 2940, which leaves 18 bytes to the end of the file.
        b[86 * 34 + 14] = static_cast<char>(n);
        return b;
    };
    struct Caso {
        std::string file;
        Difetto difetto;
        size_t offset;
    };
    // Counts of 40 and 19 exceed the 18 bytes left and are blamed on the count itself. A count of
    // 10 fits but leaves 8 bytes, enough for dato_d, dato_e, dato_g and dato_h; dato_i then fails
    // at the end, 2958.
    const Caso casi[] = {
        {"", Difetto::troncato, 0},
        {pulito.substr(0, 86 * 34 + 10), Difetto::troncato, 86 * 34 + 9},
        {pulito.substr(0, 86 * 34 + 15), Difetto::troncato, 86 * 34 + 14},
        {con_conteggio(40), Difetto::testo_oltre_fine, 86 * 34 + 14},
        {con_conteggio(19), Difetto::testo_oltre_fine, 86 * 34 + 14},
        {con_conteggio(10), Difetto::troncato, 2958},
        {pulito + byte({0}), Difetto::byte_in_avanzo, 2958},
    };
    for (const Caso& c : casi) {
        const Guasto g = guasto_di([&] { decodifica_voci(c.file); });
        EXPECT_EQ(g.difetto, c.difetto) << c.file.size();
        EXPECT_EQ(g.offset, c.offset) << c.file.size();
    }
    // A count that uses up the record's own tail exactly still leaves the fields short.
    EXPECT_EQ(guasto_di([&] { decodifica_voci(con_conteggio(18)); }).offset, 2958u);
}

TEST(Decodifica, TrackCellFileMustBeWholeRecords) {
    for (size_t n : {1u, 14u, 16u, 44u}) {
        const Guasto g = guasto_di([&] { decodifica_percorso(std::string(n, '\0')); });
        EXPECT_EQ(g.difetto, Difetto::lunghezza_non_intera) << n;
        // The offset is where the incomplete record begins: 0 for 1 and 14 bytes, 15 for 16 and 30
        // for 44.
        EXPECT_EQ(g.offset, n / 15 * 15) << n;
    }
    EXPECT_EQ(decodifica_percorso(std::string(30, '\0')).size(), 2u);
}

TEST(ScritturaFile, EachFileHoldsExactlyItsEncodingAndReplacesAnOlderOne) {
    const CartellaTemporanea cartella("scrittura_test");
    const std::filesystem::path& dir = cartella.dir;
    Profilo p;
    p.dimensiona(3);
    p.imposta(2, 1, doppio(2.5));
    Voci v{};
    v[85].nome = "Linea";
    std::vector<Cella> percorso(5);
    percorso[3].tipo = 12;
    // The old contents are far longer than the new ones, which take 24, 2963 and 75 bytes, so a
    // write that failed to shorten the file would leave a tail of x behind.
    for (const char* nome : {"p.dat", "v.sim", "c.dat"})
        sostituisci_file(dir / nome, std::string(100000, 'x'));
    scrivi_file_profilo(dir / "p.dat", p);
    scrivi_file_voci(dir / "v.sim", v);
    scrivi_file_percorso(dir / "c.dat", percorso);
    EXPECT_EQ(leggi_file(dir / "p.dat"), codifica_profilo(p));
    EXPECT_EQ(leggi_file(dir / "v.sim"), codifica_voci(v));
    EXPECT_EQ(leggi_file(dir / "c.dat"), codifica_percorso(percorso));
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace scenario
