#pragma once
// Descriptions for the reader tests: the bytes the test gives, read through
// memorizza_dati, no file involved.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "model/lettore.h"
#include "prova/descrizioni_di_prova.h"

namespace scenario::prova {

// The reader on two descriptions given as bytes, as the run hands them over, and what
// it consumed: a description counts as still there when it was given and not consumed.
class CartellaDescrizioni : public ::testing::Test {
protected:
    void SetUp() override {
        s = Stato{};
        s.nome_linea = "Linea";
        s.nome_treno = "Treno";
        s.con_profilo = 1;
        d = Descrizioni{{"Linea_linea.txt", false, std::nullopt},
                        {"Linea_Treno-.txt", false, std::nullopt}};
        consumo = Consumo{};
    }
    // A fresh state for the next case of a table.
    void rinnova() { SetUp(); }

    void dai_linea(const std::string& byte) {
        d.linea = TestoDescrizione::letta(d.linea.nome, byte);
    }
    void dai_treno(const std::string& byte) {
        d.treno = TestoDescrizione::letta(d.treno.nome, byte);
    }
    void leggi_descrizioni() { consumo = memorizza_dati(s, d); }

    void leggi_byte(const std::string& linea, const std::string& treno) {
        dai_linea(linea);
        dai_treno(treno);
        leggi_descrizioni();
    }
    void leggi(const std::vector<std::string>& linea,
               const std::vector<std::string>& treno = treno_con({})) {
        leggi_byte(testo(linea), testo(treno));
    }

    bool linea_presente() const { return d.linea.esiste && !consumo.linea; }
    bool treno_presente() const { return d.treno.esiste && !consumo.treno; }
    const Cella& c(int i) const { return s.percorso.at(static_cast<size_t>(i)); }
    // The author's pointer: file and line of the record that set the status.
    SorgenteErrore in_linea(int32_t riga) const { return {d.linea.nome, riga}; }
    SorgenteErrore in_treno(int32_t riga) const { return {d.treno.nome, riga}; }

    Stato s;
    Descrizioni d;
    Consumo consumo;
};

}  // namespace scenario::prova

namespace scenario {

// SorgenteErrore has no operator==; tests compare it through this.
inline bool operator==(const SorgenteErrore& a, const SorgenteErrore& b) {
    return a.file == b.file && a.linea == b.linea;
}
inline std::ostream& operator<<(std::ostream& o, const SorgenteErrore& e) {
    return o << "'" << e.file << "':" << e.linea;
}

}  // namespace scenario
