#include "linea_lunga.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "app/compila.h"
#include "app/esecuzione.h"
#include "app/nomi_file.h"
#include "app/rapporto.h"
#include "model/cella.h"
#include "platform/file.h"
#include "platform/interfaccia.h"
#include "prova/cartella_temporanea.h"

namespace scenario::banco {
namespace {

namespace fs = std::filesystem;

// The benchmarks time a compile that must go to its end: any status would mean they time
// a reader that stopped early.
TEST(LineaLunga, CompilesToTheEndWithoutAStatus) {
    CartellaTemporanea c("scenario_banco_prova");
    const FileDescrizioni f = scrivi_linea_lunga(c.dir);
    const FileBinari out{c.dir / nome_file_profilo(nome_linea_lunga),
                         c.dir / nome_file_voci(nome_linea_lunga, nome_treno_lungo),
                         c.dir / nome_file_percorso(nome_linea_lunga, nome_treno_lungo)};
    InterfacciaConsole ui;
    Rapporto r;
    EXPECT_EQ(memorizza_percorso(
                  1, {nome_linea_lunga, nome_treno_lungo, f.linea, f.treno, false, out}, ui, r),
              0);
    ASSERT_EQ(r.codice, 0) << riga_stato(r);
    // The same descriptions through the core alone, for a look at the tables.
    const Compilato s = compila({nome_linea_lunga,
                                 nome_treno_lungo,
                                 1,
                                 {leggi_descrizione(f.linea), leggi_descrizione(f.treno)}});
    ASSERT_EQ(s.rapporto.codice, 0);
    const int32_t L = lunghezza_linea_lunga + 7000;
    EXPECT_EQ(s.percorso.size(), static_cast<size_t>(L / 50 + 1));
    EXPECT_EQ(fs::file_size(out.profilo), 20u * L - 36);  // complete: every point to L - 2 computed
    EXPECT_EQ(fs::file_size(out.percorso), 15u * (L / 50 + 1));

    // 50 stations, one every 20 km, each with its end-of-station cell.
    EXPECT_EQ(s.voci[50].nome, "STAZIONE 50");
    EXPECT_TRUE(s.voci[51].nome.empty());
    int fine_stazione = 0, segnali = 0;
    for (const Cella& k : s.percorso) {
        fine_stazione += k.tipo == tipo_fine_stazione;
        segnali += k.tipo == tipo_segnale;
    }
    EXPECT_EQ(fine_stazione, 50);
    EXPECT_GT(segnali, 700);  // one every 1200 m, except beside the stations
    // The last gradient record, at 999500 with gradient -6, holds through the tail.
    EXPECT_EQ(s.percorso[s.percorso.size() - 4].pendenza, 94);
}

}  // namespace
}  // namespace scenario::banco
