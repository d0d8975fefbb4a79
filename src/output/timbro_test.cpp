#include "output/timbro.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "app/errore.h"

namespace scenario {
namespace {

struct Codici {
    int32_t og;
    int32_t st;
    bool operator==(const Codici&) const = default;
};

// Reference sums over a code text written out by hand in the test, last byte first.
Codici somme(const std::string& testo) {
    Codici c{0, 0};
    for (int i = 24; i >= 0; --i) {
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
    s.percorso.assign(10, Cella{});
    return s;
}

Codici codici(const std::string& treno, const std::string& linea) {
    Stato s = con_nomi(treno, linea);
    return {codice_gara_og(s), codice_gara_st(s)};
}

TEST(CodiceGara, SumsOfTheFirst25BytesOfTheCodeText) {
    // Empty names: the padding a..y alone, 97..121.
    EXPECT_EQ(codici("", ""), (Codici{2725, 36725}));
    // An accented letter is its single byte 0xE8 = 232, then a..x.
    EXPECT_EQ(codici("", "\xE8"), (Codici{2836, 36536}));
    EXPECT_EQ(codici("Merci", "Borgo Morlacena - Lurnio"), somme("merciborgo morlacena - lu"));
    // 24 characters: one padding letter.
    EXPECT_EQ(codici("", std::string(24, 'y')), (Codici{24 * 121 + 97, 121 * 300 + 97 * 25}));
}

TEST(CodiceGara, LeavesTheCodeTextInRiga) {
    Stato s = con_nomi("Merci", "Borgo \xC8");
    codice_gara_og(s);
    EXPECT_EQ(s.riga, std::string("merciborgo \xE8") + testo_riempimento);
    s.riga.clear();
    codice_gara_st(s);
    EXPECT_EQ(s.riga, std::string("merciborgo \xE8") + testo_riempimento);
}

TEST(CodiceGara, CaseNeverMatters) {
    EXPECT_EQ(codici("MERCI", "BORGO MORLACENA - LURNIO"), codici("merci", "borgo morlacena - lurnio"));
    EXPECT_EQ(codici("Treno \xC8", "\xC0\xD9"), codici("treno \xE8", "\xE0\xF9"));
}

TEST(CodiceGara, TrainNameComesFirst) {
    // 25 characters or fewer: the plain sum sees the same bytes, the weighted one does not.
    const Codici ab = codici("ab", "cd");
    const Codici ba = codici("cd", "ab");
    EXPECT_EQ(ab.og, ba.og);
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
    EXPECT_EQ(codici("Treno lungo", " e linea breve"), codici("Treno lungo", " e linea breve e lenta"));
    EXPECT_EQ(codici(venticinque, ""), somme("treno lungo e linea breve"));
}

class InterfacciaFinta : public Interfaccia {
public:
    void mostra_attesa() override {}
    void mostra_errore(const std::string& t) override { mostrati.push_back(t); }
    void mostra_errore_fatale(const std::string&) override {}
    std::vector<std::string> mostrati;
};

TEST(Timbra, StoresTheFourValues) {
    Stato s = con_nomi("Merci", "Borgo Morlacena - Lurnio");
    InterfacciaFinta ui;
    timbra(s, ui);
    const Codici atteso = somme("merciborgo morlacena - lu");
    EXPECT_EQ(s.voci[voce_linea].dato_d, 610);
    EXPECT_EQ(s.percorso[1].par1, 5121);
    EXPECT_EQ(s.voci[voce_linea].orario, atteso.st);
    EXPECT_EQ(s.percorso[1].par2, atteso.og);
    EXPECT_TRUE(ui.mostrati.empty());
    for (size_t c : {0u, 2u}) EXPECT_EQ(s.percorso[c], Cella{});
}

TEST(Timbra, ATakenReservedPlaceShowsItsNumberAndEndsTheProgram) {
    struct Caso {
        const char* nome;
        void (*occupa)(Stato&);
        const char* testo;
        bool primi_due_memorizzati;
    };
    const Caso casi[] = {
        {"marker", [](Stato& s) { s.voci[voce_linea].dato_d = -1; }, " Errore n. 1250", false},
        {"cell 1 par1", [](Stato& s) { s.percorso[1].par1 = 30; }, " Errore n. 1250", false},
        {"code", [](Stato& s) { s.voci[voce_linea].orario = 7; }, " Errore n. 1251", true},
        {"cell 1 par2", [](Stato& s) { s.percorso[1].par2 = 4; }, " Errore n. 1251", true},
    };
    for (const Caso& c : casi) {
        Stato s = con_nomi("Merci", "Borgo Morlacena - Lurnio");
        c.occupa(s);
        const Stato prima = s;
        InterfacciaFinta ui;
        try {
            timbra(s, ui);
            ADD_FAILURE() << c.nome << ": no stop";
        } catch (const FineProgramma& f) {
            EXPECT_EQ(f.stato_uscita, uscita_errore) << c.nome;
        }
        EXPECT_EQ(ui.mostrati, std::vector<std::string>{c.testo}) << c.nome;
        if (c.primi_due_memorizzati) {
            EXPECT_EQ(s.voci[voce_linea].dato_d, 610) << c.nome;
            EXPECT_EQ(s.percorso[1].par1, 5121) << c.nome;
        } else {
            EXPECT_EQ(s.voci[voce_linea].dato_d, prima.voci[voce_linea].dato_d) << c.nome;
            EXPECT_EQ(s.percorso[1].par1, prima.percorso[1].par1) << c.nome;
        }
        EXPECT_EQ(s.voci[voce_linea].orario, prima.voci[voce_linea].orario) << c.nome;
        EXPECT_EQ(s.percorso[1].par2, prima.percorso[1].par2) << c.nome;
    }
}

TEST(Timbra, RouteWithoutCell1IsRefusedNotOverrun) {
    Stato s = con_nomi("Merci", "Borgo");
    s.percorso.assign(1, Cella{});
    InterfacciaFinta ui;
    EXPECT_THROW(timbra(s, ui), std::out_of_range);
}

}  // namespace
}  // namespace scenario
