#include "linea_lunga.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "app/compila.h"
#include "app/esecuzione.h"
#include "app/rapporto.h"
#include "model/cella.h"
#include "output/nomi_file.h"
#include "platform/file.h"
#include "platform/interfaccia.h"
#include "prova/cartella_temporanea.h"

namespace scenario::banco {
namespace {

namespace fs = std::filesystem;

// What the compile of the line of `lunghezza` metres leaves: the run's report and files,
// and the tables of the same descriptions through the core alone.
struct Compilata {
    CartellaTemporanea c{"scenario_banco_prova"};
    FileBinari out;
    Rapporto r;
    int esito = -1;
    Compilato s;

    explicit Compilata(int32_t lunghezza) {
        const FileDescrizioni f = scrivi_linea_lunga(c.dir, lunghezza);
        out = FileBinari{c.dir / nome_file_profilo(nome_linea_lunga),
                         c.dir / nome_file_voci(nome_linea_lunga, nome_treno_lungo),
                         c.dir / nome_file_percorso(nome_linea_lunga, nome_treno_lungo)};
        InterfacciaConsole ui;
        esito = memorizza_percorso(
            1, {nome_linea_lunga, nome_treno_lungo, f.linea, f.treno, false, out}, ui, r);
        s = compila({nome_linea_lunga,
                     nome_treno_lungo,
                     1,
                     {leggi_descrizione(f.linea), leggi_descrizione(f.treno)}});
    }
};

// The benchmarks time a compile that must go to its end: any status would mean they time
// a reader that stopped early. The shorter lines, timed beside it to show that the cost
// grows with the length, must go to their end as well.
TEST(LineaLunga, CompilesToTheEndWithoutAStatusAtEveryLength) {
    for (int32_t lunghezza : {lunghezza_linea_minima, 250000, lunghezza_linea_lunga}) {
        const Compilata k(lunghezza);
        EXPECT_EQ(k.esito, 0) << lunghezza;
        ASSERT_EQ(k.r.codice, 0) << lunghezza << ": " << riga_stato(k.r);
        ASSERT_EQ(k.s.rapporto.codice, 0) << lunghezza;
        const int32_t L = lunghezza + 7000;
        EXPECT_EQ(k.s.percorso.size(), static_cast<size_t>(L / 50 + 1)) << lunghezza;
        // complete: every point to L - 2 computed
        EXPECT_EQ(fs::file_size(k.out.profilo), 20u * L - 36) << lunghezza;
        EXPECT_EQ(fs::file_size(k.out.percorso), 15u * (L / 50 + 1)) << lunghezza;
    }
}

TEST(LineaLunga, LongestLineHoldsItsStationsSignalsAndLastGradient) {
    const Compilata k(lunghezza_linea_lunga);
    const Compilato& s = k.s;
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
    EXPECT_EQ(s.percorso[s.percorso.size() - 4].pendenza, 94);
}

}  // namespace
}  // namespace scenario::banco
