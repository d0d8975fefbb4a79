/*
 * Checks the two sums over the code text and the stamp that stores them. con_nomi builds a state
 * whose reserved places are free, codici runs both sums on it, and somme recomputes them from a
 * text spelled out in the test, so those expected values do not pass through the lower-casing and
 * padding being checked. The stamp tests call timbra on such a state as it is, with one place
 * taken, or with a route too short.
 */
#include "output/timbro.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace scenario {
namespace {

struct Codici {
    int32_t og;
    int32_t st;
    bool operator==(const Codici&) const = default;
};

// Reference sums over a code text written out by hand in the test, last byte first.
Codici somme(const std::string& testo) {
    // The text must already be lower-cased and padded: at() throws on fewer than 25 bytes, and
    // bytes past index 24 are ignored.
    Codici c{0, 0};
    for (int i = 24; i >= 0; --i) {
        // Through unsigned char 0xE8 counts as 232; a signed char would make it -24.
        const int byte = static_cast<unsigned char>(testo.at(static_cast<size_t>(i)));
        c.og += byte;
        c.st += byte * (i + 1);
    }
    return c;
}

Stato con_nomi(const std::string& treno, const std::string& linea) {
    Stato s;
    s.voci[voce_ripetizione].nome = treno;
    s.voci[voce_linea].nome = linea;
    // timbra needs index 1 to exist with par1 and par2 at zero, or it stops before storing all
    // four values.
    s.percorso.assign(10, Cella{});
    return s;
}

Codici codici(const std::string& treno, const std::string& linea) {
    Stato s = con_nomi(treno, linea);
    return {codice_gara_og(s.voci), codice_gara_st(s.voci)};
}

TEST(CodiceGara, SumsOfTheFirst25BytesOfTheCodeText) {
    // Empty names: the padding a..y alone, 97..121.
    EXPECT_EQ(codici("", ""), (Codici{2725, 36725}));
    // An accented letter is its single byte 0xE8 = 232, then a..x.
    EXPECT_EQ(codici("", "\xE8"), (Codici{2836, 36536}));
    // The two names make 29 characters, cut after "lu", so no padding enters the sums.
    EXPECT_EQ(codici("Merci", "Borgo Morlacena - Lurnio"), somme("merciborgo morlacena - lu"));
    // 24 characters: one padding letter.
    EXPECT_EQ(codici("", std::string(24, 'y')), (Codici{24 * 121 + 97, 121 * 300 + 97 * 25}));
}

TEST(CodiceGara, CaseNeverMatters) {
    EXPECT_EQ(codici("MERCI", "BORGO MORLACENA - LURNIO"),
              codici("merci", "borgo morlacena - lurnio"));
    // Accented capitals must fold too, as single bytes: 0xC8 to 0xE8, 0xC0 to 0xE0, 0xD9 to 0xF9.
    EXPECT_EQ(codici("Treno \xC8", "\xC0\xD9"), codici("treno \xE8", "\xE0\xF9"));
}

TEST(CodiceGara, TrainNameComesFirst) {
    // 25 characters or fewer: the plain sum sees the same bytes, the weighted one does not.
    const Codici ab = codici("ab", "cd");
    const Codici ba = codici("cd", "ab");
    EXPECT_EQ(ab.og, ba.og);
    // The first four bytes weigh 97 + 196 + 297 + 400 = 990 as "abcd" but 982 as "cdab"; the
    // padding after them weighs the same.
    EXPECT_NE(ab.st, ba.st);
    EXPECT_EQ(ab, somme("abcdabcdefghijklmnopqrstu"));
    // More than 25: a different choice of bytes is summed.
    const std::string venti_a(20, 'a'), dieci_z(10, 'z');
    EXPECT_EQ(codici(venti_a, dieci_z).og, 20 * 97 + 5 * 122);
    EXPECT_EQ(codici(dieci_z, venti_a).og, 10 * 122 + 15 * 97);
}

TEST(CodiceGara, BytesAfterThe25thNeverMatter) {
    const std::string venticinque = "Treno lungo e linea breve";  // 25 bytes
    ASSERT_EQ(venticinque.size(), 25u);
    EXPECT_EQ(codici(venticinque, ""), codici(venticinque, "qualunque"));
    // Here the cut falls inside the line name: 11 bytes of train name, then 14 of line name.
    EXPECT_EQ(codici("Treno lungo", " e linea breve"),
              codici("Treno lungo", " e linea breve e lenta"));
    EXPECT_EQ(codici(venticinque, ""), somme("treno lungo e linea breve"));
}

TEST(Timbra, StoresTheFourValues) {
    Stato s = con_nomi("Merci", "Borgo Morlacena - Lurnio");
    EXPECT_EQ(timbra(s), PostoOccupato::nessuno);
    const Codici atteso = somme("merciborgo morlacena - lu");
    EXPECT_EQ(s.voci[voce_linea].dato_d, 610);
    EXPECT_EQ(s.percorso[1].par1, 5121);
    EXPECT_EQ(s.voci[voce_linea].orario, atteso.st);
    // The plain sum is at most 25 x 255 = 6375, so timbra's cast to int16_t loses nothing.
    EXPECT_EQ(s.percorso[1].par2, atteso.og);
    for (size_t c : {0u, 2u}) EXPECT_EQ(s.percorso[c], Cella{});
}

TEST(Timbra, ATakenReservedPlaceIsReturnedWithItsNumber) {
    struct Caso {
        const char* nome;
        void (*occupa)(Stato&);
        PostoOccupato posto;
        const char* numero;
        // True where timbra stops at its second check, with 610 and 5121 already stored.
        bool primi_due_memorizzati;
    };
    // Any nonzero value makes a place taken, negative ones included.
    const Caso casi[] = {
        {"marker", [](Stato& s) { s.voci[voce_linea].dato_d = -1; },
         PostoOccupato::valore_riservato, "1250", false},
        {"cell 1 par1", [](Stato& s) { s.percorso[1].par1 = 30; }, PostoOccupato::valore_riservato,
         "1250", false},
        {"code", [](Stato& s) { s.voci[voce_linea].orario = 7; }, PostoOccupato::codice_scenario,
         "1251", true},
        {"cell 1 par2", [](Stato& s) { s.percorso[1].par2 = 4; }, PostoOccupato::codice_scenario,
         "1251", true},
    };
    for (const Caso& c : casi) {
        Stato s = con_nomi("Merci", "Borgo Morlacena - Lurnio");
        c.occupa(s);
        // Copied after occupa, so the value occupying the place must itself survive the call.
        const Stato prima = s;
        EXPECT_EQ(timbra(s), c.posto) << c.nome;
        EXPECT_EQ(numero_errore(c.posto), c.numero) << c.nome;
        if (c.primi_due_memorizzati) {
            EXPECT_EQ(s.voci[voce_linea].dato_d, 610) << c.nome;
            EXPECT_EQ(s.percorso[1].par1, 5121) << c.nome;
        } else {
            EXPECT_EQ(s.voci[voce_linea].dato_d, prima.voci[voce_linea].dato_d) << c.nome;
            EXPECT_EQ(s.percorso[1].par1, prima.percorso[1].par1) << c.nome;
        }
        // Holds in all four cases: both code places are checked before either is written, so one
        // taken keeps the other unchanged too.
        EXPECT_EQ(s.voci[voce_linea].orario, prima.voci[voce_linea].orario) << c.nome;
        EXPECT_EQ(s.percorso[1].par2, prima.percorso[1].par2) << c.nome;
    }
}

TEST(Timbra, RouteWithoutCell1IsRefusedNotOverrun) {
    Stato s = con_nomi("Merci", "Borgo");
    // Only index 0 is left; timbra reaches cell 1 through at(), which throws before anything is
    // stored.
    s.percorso.assign(1, Cella{});
    EXPECT_THROW(timbra(s), std::out_of_range);
}

}  // namespace
}  // namespace scenario
