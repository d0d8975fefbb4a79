// The built-in scenario, written by the description writers and read back whole.
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "model/lettore_test_comune.h"
#include "platform/testo.h"
#include "sources/descrizioni.h"

namespace scenario::prova {
namespace {

// Writes the built-in rows out as text and has them read before each test, so a test only inspects
// the finished s. The names go into s before the read because memorizza_dati copies them into the
// entries as its first step.
class Incorporato : public CartellaDescrizioni {
protected:
    void SetUp() override {
        CartellaDescrizioni::SetUp();
        s.nome_linea = linea_incorporata;
        s.nome_treno = treno_incorporato;
        d.linea.nome = "Borgo Morlacena - Lurnio_linea.txt";
        d.treno.nome = "Borgo Morlacena - Lurnio_Merci-.txt";
        leggi_byte(testo_da_righe(righe_linea()), testo_da_righe(righe_treno()));
    }
};

using Tratti = std::vector<std::array<int, 3>>;  // (first cell, last cell, value)

// Checks one Cella field, given as a pointer to member, over runs whose two ends are both
// included. The ASSERT leaves only this helper at the first wrong cell; the calling test goes on
// with its other checks.
template <class Campo>
void attendi(const Stato& s, Campo campo, const Tratti& tratti) {
    for (const auto& [da, a, v] : tratti)
        for (int i = da; i <= a; ++i)
            ASSERT_EQ(s.percorso[static_cast<size_t>(i)].*campo, v) << "cell " << i;
}

TEST_F(Incorporato, ReadsWithoutStatusAndDeletesBothDescriptions) {
    EXPECT_EQ(s.codice_errore, 0);
    EXPECT_EQ(s.posizione_errore, 0);
    EXPECT_EQ(s.sorgente_errore, SorgenteErrore{});
    EXPECT_FALSE(linea_presente());
    EXPECT_FALSE(treno_presente());
    // At 50 metres a cell, 1160 cells give the 58000 points of the profile checked next.
    EXPECT_EQ(s.numero_celle(), 1160);
    EXPECT_EQ(s.profilo.ultimo_punto(), 58000);
}

TEST_F(Incorporato, GradientSpeedAndAdhesionBytes) {
    // Gradients are stored with 100 added, so 100 is level and 106 is +6. The 0 in cells 1158 to
    // 1160 is therefore not a level stretch but cells the fill left untouched.
    attendi(s, &Cella::pendenza, {{0, 9, 100}, {10, 29, 106}, {928, 1157, 100}, {1158, 1160, 0}});
    // Position 34700 is cell 694 (34700 / 50), and -28 is stored as 100 - 28 = 72.
    EXPECT_EQ(c(694).pendenza, 72);  // -28 from 34700
    // These runs, like the adhesion ones below, join without gaps from cell 0 to 1160, so a
    // boundary shifted by one cell fails on one side or the other.
    attendi(s, &Cella::vel_limite,
            {{0, 39, 6},
             {40, 103, 15},
             {104, 162, 10},
             {163, 385, 15},
             {386, 899, 10},
             {900, 957, 12},
             {958, 1157, 6},
             {1158, 1160, 0}});
    attendi(s, &Cella::aderenza,
            {{0, 379, 100},
             {380, 515, 90},
             {516, 619, 100},
             {620, 675, 90},
             {676, 707, 80},
             {708, 733, 90},
             {734, 823, 100},
             {824, 831, 80},
             {832, 1157, 100},
             {1158, 1160, 0}});
}

TEST_F(Incorporato, Stations) {
    struct Attesa {
        int k;
        const char* nome;
        int32_t inizio, fine;
        int fine_cella;    // -1: none
        int marcatore_81;  // cell of marker 81, 82..84 follow downwards; -1: not checked
        int32_t orario;
    };
    // The end cell is the last one inside the zone, fine_zona / 50 - 1: for 550 that is 10, for
    // 1800 it is 35. Marker 81 stands one cell before it, so the first station has 81 to 84 in
    // cells 9, 8, 7 and 6.
    const std::vector<Attesa> attese = {
        {1, "RACCORDO ACCIAIERIA", 0, 550, 10, 9, 57600},
        {2, "BORGO MORLACENA", 1500, 1800, 35, 34, 58020},
        {3, "RONCEGNO - BAGNI DI MARTER", 6200, 6600, 131, -1, 58620},
        {4, "LEVICO TERME", 15000, 15400, 307, -1, 0},
        {7, "S. CRISTOFORO", 26400, 26600, -1, -1, 0},
        {11, "VILLAZZANO", 40500, 40950, 818, -1, 62460},
        {12, "LURNIO", 47200, 47950, 958, -1, 0},
        {13, "LURNIO SCALO", 48500, 49150, 982, -1, 63540},
    };
    for (const auto& a : attese) {
        const Voce& e = s.voci[static_cast<size_t>(a.k)];
        EXPECT_EQ(e.nome, a.nome);
        EXPECT_EQ(e.inizio_zona, a.inizio) << a.nome;
        EXPECT_EQ(e.fine_zona, a.fine) << a.nome;
        EXPECT_EQ(e.orario, a.orario) << a.nome;
        if (a.fine_cella >= 0) {
            EXPECT_EQ(c(a.fine_cella).tipo, tipo_fine_stazione) << a.nome;
            EXPECT_EQ(c(a.fine_cella).par1, a.k) << a.nome;
        }
        for (int i = 0; a.marcatore_81 >= 0 && i < 4; ++i)
            EXPECT_EQ(c(a.marcatore_81 - i).par6, 81 + i) << a.nome;
    }
    EXPECT_EQ(s.voci[12].dato_b, 1);  // LURNIO, 700 m
    int fine_stazione = 0;
    for (const auto& ce : s.percorso) fine_stazione += ce.tipo == tipo_fine_stazione;
    EXPECT_EQ(fine_stazione, 10);  // the three stations of type 27 have none
    // Stations fill the entries upwards from 1 and sign texts downwards from 80; 14 to 21 is the
    // gap left between them.
    for (int k = 14; k <= 21; ++k) EXPECT_EQ(s.voci[static_cast<size_t>(k)], Voce{}) << k;
}

TEST_F(Incorporato, MountainsIndicatorsAndSignals) {
    // The single cells 675 and 832 check that the first and last stretches do not spill over their
    // ends.
    attendi(s, &Cella::montagna,
            {{675, 675, 0},
             {676, 677, 2},
             {680, 685, 3},
             {690, 697, 2},
             {702, 707, 2},
             {824, 831, 2},
             {832, 832, 0}});
    // A marker falls on every fourth cell of a stretch: 680 to 685 has one at 683, while 690 to
    // 697, eight cells long, has them at 693 and 697.
    for (int i : {683, 693, 697, 705, 827, 831}) EXPECT_EQ(c(i).tipo, tipo_marcatore_montagna) << i;
    // the two-cell stretch has no fourth cell, so no marker (676 carries a sign)
    EXPECT_NE(c(676).tipo, tipo_marcatore_montagna);
    EXPECT_NE(c(677).tipo, tipo_marcatore_montagna);

    const Cella& v = c(41);
    EXPECT_EQ(v.tipo, tipo_indicatore_vmax);
    EXPECT_EQ(v.par1, 1500);
    EXPECT_EQ(v.par2, 1800);
    EXPECT_EQ(v.par3, 1800);
    EXPECT_EQ(v.par4, 0);
    EXPECT_EQ(c(85).par1, 1000);
    EXPECT_EQ(c(85).par4, 10);

    const Cella& g = c(23);
    EXPECT_EQ(g.tipo, tipo_segnale);
    EXPECT_EQ(g.par1, 30);
    EXPECT_EQ(g.par4, 6);
    EXPECT_EQ(g.par5, 0);
    // Marks 61 to 64 run back from the signal two cells apart, in cells 21, 19, 17 and 15, unlike
    // the station markers, which are adjacent.
    for (int b = 1; b <= 4; ++b) EXPECT_EQ(c(23 - 2 * b).par6, 60 + b);
    EXPECT_EQ(c(545).par2, 10);
    EXPECT_EQ(c(545).par5, 255);
}

TEST_F(Incorporato, HeaderEntries) {
    const Voci& v = s.voci;
    EXPECT_EQ(v[81].inizio_zona, 1500);
    EXPECT_EQ(v[81].fine_zona, 51100);
    EXPECT_EQ(v[81].progressiva, 1);
    EXPECT_EQ(v[82].inizio_zona, 0);
    EXPECT_EQ(v[82].fine_zona, 1600);
    EXPECT_EQ(v[82].progressiva, 1);
    // An entry between filled ones that must stay as constructed, so a header value written one
    // place off shows up here.
    EXPECT_EQ(v[83], Voce{});
    EXPECT_EQ(v[84].inizio_zona, 80);
    EXPECT_EQ(v[84].fine_zona, 51000);
    EXPECT_EQ(v[84].progressiva, 15);
    EXPECT_EQ(v[85].inizio_zona, 0);
    EXPECT_EQ(v[85].fine_zona, 1);
    EXPECT_EQ(v[85].progressiva, 0);
    EXPECT_EQ(v[85].nome, "Borgo Morlacena - Lurnio");
    EXPECT_EQ(v[86].inizio_zona, 2000);
    EXPECT_EQ(v[86].fine_zona, 47000);
    EXPECT_EQ(v[86].progressiva, 9);
    EXPECT_EQ(v[86].nome, "Merci");
    EXPECT_EQ(v[86].dato_d, 150);
    EXPECT_EQ(v[86].dato_g, 15);
    EXPECT_EQ(v[86].dato_h, 59);
    EXPECT_EQ(v[86].dato_i, 30);
}

// Each sign takes the next entry down from 80 in the order read, so 59 signs end at entry 22 and
// entry 21 stays empty.
TEST_F(Incorporato, SignEntriesInFileOrder) {
    EXPECT_EQ(s.voci[80].nome, "(SOVRAPPASSO)(S.S. 47    )");
    EXPECT_EQ(s.voci[59].nome, "(INIZIO TRATTO  )(LUNGOLAGO    )(DI CALDONAZZO)");
    EXPECT_EQ(s.voci[26].nome, "(INSERIMENTO     )(LINEA           )(BOLZANO - VERONA)");
    EXPECT_EQ(s.voci[22].nome, "(SOTTOPASSO )(VIA FONTANA)");
    EXPECT_EQ(s.voci[21], Voce{});
    // the three records out of positional order keep their place in the file
    struct Cartello {
        int32_t posizione;
        int voce;
    };
    // The sign at 27750 is read before the one at 19600 and so gets 57 against 56; numbering by
    // position would swap them. The pairs 42 and 41, 30 and 29 test the same.
    for (const auto& [p, voce] : std::vector<Cartello>{{3600, 80},
                                                       {19400, 58},
                                                       {27750, 57},
                                                       {19600, 56},
                                                       {41150, 42},
                                                       {36150, 41},
                                                       {45450, 30},
                                                       {44900, 29},
                                                       {48100, 22}}) {
        // A sign goes in the cell after the one its position starts: 3600 / 50 + 1 = 73.
        const Cella& ce = c(static_cast<int>(std::nearbyint(p / 50.0 + 1)));
        EXPECT_EQ(ce.tipo, tipo_cartello) << p;
        EXPECT_EQ(ce.par1, voce) << p;
    }
    EXPECT_EQ(s.voci[42].nome, "(GALLERIA      )(VILLAZZANO TRE)");
    EXPECT_EQ(s.voci[30].nome, "(FINE VIADOTTO)");
}

TEST_F(Incorporato, ProfilePoints) {
    const Profilo p = s.profilo.tabella();
    // This point carries its number as a tagged integer with doppio at 0, so the whole value is
    // compared; reading doppio alone would give 0.
    EXPECT_EQ(p.at(1, 1), (ValoreProfilo{TagProfilo::intero, 1, 0.0}));
    EXPECT_EQ(p.at(1200, 0).doppio, 0.0);
    EXPECT_EQ(p.at(1200, 1).doppio, 1200.0);
    EXPECT_DOUBLE_EQ(p.at(1201, 0).doppio, 0.002);
    EXPECT_EQ(p.at(1201, 1).doppio, 1201.0);
    EXPECT_NEAR(p.at(1202, 0).doppio, 0.006, 1e-12);
    // In the second metre of the curve the forward step is 0.999996, that is 1 - 0.002 x 0.002,
    // and not the cosine of the angle turned.
    EXPECT_NEAR(p.at(1202, 1).doppio, 1201.999996, 1e-9);
    EXPECT_NEAR(p.at(1500, 0).doppio, 87.649273, 1e-6);
    EXPECT_NEAR(p.at(1500, 1).doppio, 1482.316181, 1e-6);
    EXPECT_NEAR(p.at(57998, 0).doppio, -7819.2979, 1e-4);
    EXPECT_NEAR(p.at(57998, 1).doppio, 49000.5562, 1e-4);
    // The last step is about 1.068 long, not 1: the expected figures include the growth built up
    // along the curves, so a profile computed with unit steps would not match them.
    EXPECT_NEAR(p.at(57998, 0).doppio - p.at(57997, 0).doppio, -0.095958, 1e-6);
    EXPECT_NEAR(p.at(57998, 1).doppio - p.at(57997, 1).doppio, 1.063379, 1e-6);
    // The last two points hold no coordinates, so only their tag is checked.
    for (int m : {57999, 58000})
        for (int j : {0, 1}) EXPECT_EQ(p.at(m, j).tag, TagProfilo::vuoto) << m << "," << j;
}

}  // namespace
}  // namespace scenario::prova
