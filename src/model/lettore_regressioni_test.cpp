// Inputs found by fuzzing the compile step, each once a crash or a fault of the
// output, now read to a defined status.
#include <string>
#include <vector>

#include "model/lettore_test_comune.h"
#include "output/scrittura.h"

namespace scenario::prova {
namespace {

using Righe = std::vector<std::string>;

class Regressioni : public CartellaDescrizioni {};

// The entry-table file counts the bytes of a name in 16 bits: a sign text or station
// name of more bytes is a value too large for its field (status 25) when it is stored,
// never an entry the encoder cannot write. 65535 bytes still fit and are written whole.
TEST_F(Regressioni, EntryTextsLongerThan65535BytesAre25) {
    struct Caso {
        const char* nome;
        size_t byte;
        bool linea;  // the text is a sign text, else a station name
        int32_t codice;
    };
    const std::vector<Caso> casi = {
        {"sign text of 65535 bytes", 65535, true, 0},
        {"sign text of 65536 bytes", 65536, true, 25},
        {"station name of 65535 bytes", 65535, false, 0},
        {"station name of 65536 bytes", 65536, false, 25},
    };
    for (const auto& caso : casi) {
        rinnova();
        const std::string testo(caso.byte, 'A');
        const Righe caratteristiche = caso.linea ? Righe{"cartello_indicatore, 1000, " + testo} : Righe{};
        const Righe treno =
            caso.linea ? treno_con({}) : treno_con({"stazione, 2000, 12, 400, 0,0,0, 0,0,0, 0,0,0, 0, 0,0,0, " + testo});
        leggi(linea_con(caratteristiche), treno);
        EXPECT_EQ(s.codice_errore, caso.codice) << caso.nome;
        const Voce& e = caso.linea ? s.voci[80] : s.voci[1];
        EXPECT_EQ(e.nome.size(), caso.codice == 0 ? caso.byte : 0) << caso.nome;
        // The cell becomes a sign before its text is stored: it stays one when the text fails.
        if (caso.linea) {
            EXPECT_EQ(c(21).tipo, tipo_cartello) << caso.nome;
            EXPECT_EQ(c(21).par1, 80) << caso.nome;
        }
        std::string file;
        ASSERT_NO_THROW(file = codifica_voci(s.voci)) << caso.nome;
        size_t testi = 0;
        for (const Voce& v : s.voci) testi += v.nome.size();
        EXPECT_EQ(file.size(), 87 * 34 + testi) << caso.nome;
    }
}

}  // namespace
}  // namespace scenario::prova
