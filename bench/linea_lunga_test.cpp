#include "linea_lunga.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "app/compila.h"
#include "app/nomi_file.h"
#include "app/rapporto.h"
#include "model/cella.h"
#include "platform/cartella_temporanea.h"
#include "platform/file.h"
#include "platform/interfaccia.h"

namespace scenario::banco {
namespace {

namespace fs = std::filesystem;


// What the compile of the line of `lunghezza` metres leaves: the state and the files.
struct Compilata {
    CartellaTemporanea c{"scenario_banco_prova"};
    Stato s;
    FileBinari out;

    explicit Compilata(int32_t lunghezza) {
        const FileDescrizioni f = scrivi_linea_lunga(c.dir, lunghezza);
        s.nome_linea = nome_linea_lunga;
        s.nome_treno = nome_treno_lungo;
        out = FileBinari{c.dir / nome_file_profilo(s.nome_linea),
                         c.dir / nome_file_voci(s.nome_linea, s.nome_treno),
                         c.dir / nome_file_percorso(s.nome_linea, s.nome_treno)};
        InterfacciaConsole ui;
        int32_t j = 1;
        memorizza_percorso(s, j, Descrizioni{f.linea, f.treno, false}, out, ui);
    }
};

// The benchmarks time a compile that must go to its end: any status would mean they time
// a reader that stopped early. The shorter line, timed beside it to show that the cost
// grows with the length, must go to its end as well.
TEST(LineaLunga, CompilesToTheEndWithoutAStatusAtEveryLength) {
    for (int32_t lunghezza : {lunghezza_linea_minima, 250000, lunghezza_linea_lunga}) {
        const Compilata k(lunghezza);
        ASSERT_EQ(k.s.codice_errore, 0) << lunghezza << ": " << riga_stato(k.s);
        const int32_t L = lunghezza + 7000;
        EXPECT_EQ(k.s.numero_celle(), L / 50) << lunghezza;
        // complete: every point to L - 2 computed
        EXPECT_EQ(fs::file_size(k.out.profilo), 20u * L - 36) << lunghezza;
        EXPECT_EQ(fs::file_size(k.out.percorso), 15u * (L / 50 + 1)) << lunghezza;
    }
}

TEST(LineaLunga, LongestLineHoldsItsStationsSignalsAndLastGradient) {
    const Compilata k(lunghezza_linea_lunga);
    const Stato& s = k.s;
    // 50 stations, one every 20 km, each with its end-of-station cell.
    EXPECT_EQ(s.voci[50].nome, "STAZIONE 50");
    EXPECT_TRUE(s.voci[51].nome.empty());
    int fine_stazione = 0, segnali = 0;
    for (const Cella& c : s.percorso) {
        fine_stazione += c.tipo == tipo_fine_stazione;
        segnali += c.tipo == tipo_segnale;
    }
    EXPECT_EQ(fine_stazione, 50);
    EXPECT_GT(segnali, 700);  // one every 1200 m, except beside the stations
    // The last gradient record, at 999500 with gradient -6, holds through the tail.
    EXPECT_EQ(s.percorso[static_cast<size_t>(s.numero_celle() - 3)].pendenza, 94);
}

}  // namespace
}  // namespace scenario::banco
