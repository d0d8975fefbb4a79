#include <gtest/gtest.h>

#include "app/errore.h"
#include "app/esecuzione.h"
#include "app/rapporto.h"
#include "model/codici.h"
#include "platform/file.h"
#include "prova/cartella_temporanea.h"

namespace scenario {
namespace {

class InterfacciaFinta : public Interfaccia {
public:
    void mostra_attesa() override {}
    void mostra_errore(const std::string& t) override { mostrato = t; }
    void mostra_errore_fatale(const std::string&) override {}
    std::string mostrato;
};

TEST(Errore, ShowsTheNumberAfterALeadingBlank) {
    InterfacciaFinta ui;
    errore(ui, "1251");
    EXPECT_EQ(ui.mostrato, " Errore n. 1251");
}

TEST(RigaStato, NamesTheRecordWhenAReaderSetTheStatus) {
    Rapporto r;
    EXPECT_EQ(riga_stato(r), "codice_errore 0 posizione_errore 0: nessun errore");
    r = {15, 60000, {"Borgo Morlacena - Lurnio_linea.txt", 57}};
    EXPECT_EQ(riga_stato(r),
              "Borgo Morlacena - Lurnio_linea.txt:57: codice_errore 15 posizione_errore 60000: "
              "posizione oltre la fine del percorso");
    for (int c = 0; c <= 110; ++c)
        if (codice_valido(c)) {
            EXPECT_NE(causa(c), "codice sconosciuto") << c;
        }
}

// After the failure of a file the status line says the run stopped there, with the
// status the readers had recorded, never "nessun errore".
TEST(RigaStato, SaysWhenAFileStoppedTheRun) {
    Rapporto r;
    EXPECT_EQ(riga_stato(r, "sul file out/S_T.dat"),
              "codice_errore 0 posizione_errore 0: esecuzione interrotta dall'errore sul file "
              "out/S_T.dat (nessun codice di errore prima)");
    r = {15, 60000, {"d/L_linea.txt", 57}};
    EXPECT_EQ(riga_stato(r, "sul file out/S_T.dat"),
              "d/L_linea.txt:57: codice_errore 15 posizione_errore 60000: posizione oltre la "
              "fine del percorso; poi esecuzione interrotta dall'errore sul file out/S_T.dat");
}

// The run hands the reader what the disk holds: the bytes of an ordinary file; for a
// folder or a missing name, no bytes, and whether an ordinary file is there.
TEST(LeggiDescrizione, OnlyAnOrdinaryFileGivesBytes) {
    CartellaTemporanea c("leggi_descrizione");
    sostituisci_file(c.dir / "L_linea.txt", "[generale]\r\n");
    std::filesystem::create_directory(c.dir / "cartella_linea.txt");
    const TestoDescrizione file = leggi_descrizione(c.dir / "L_linea.txt");
    EXPECT_EQ(file.nome, "L_linea.txt");
    EXPECT_TRUE(file.esiste);
    EXPECT_EQ(file.byte, "[generale]\r\n");
    for (const char* nome : {"cartella_linea.txt", "manca_linea.txt"}) {
        const TestoDescrizione d = leggi_descrizione(c.dir / nome);
        EXPECT_EQ(d.nome, nome);
        EXPECT_FALSE(d.esiste) << nome;
        EXPECT_FALSE(d.byte) << nome;
    }
}

}  // namespace
}  // namespace scenario
