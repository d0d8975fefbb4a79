#pragma once
// Descriptions for the reader tests: the bytes the test gives, read through
// memorizza_dati, no file involved.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "model/lettore.h"

namespace scenario::prova {

// Lines joined with CR LF, the last one included.
inline std::string testo(const std::vector<std::string>& righe) {
    std::string out;
    for (const auto& r : righe) out += r + "\r\n";
    return out;
}

// A line of 10000 m: cells 0..340, profile points 0..17000.
inline std::vector<std::string> linea_con(const std::vector<std::string>& caratteristiche,
                                          const std::vector<std::string>& generale = {}) {
    std::vector<std::string> r{"[generale]", "lunghezza percorso, 10000"};
    r.insert(r.end(), generale.begin(), generale.end());
    r.push_back("[curve]");
    r.insert(r.end(), caratteristiche.begin(), caratteristiche.end());
    r.push_back("[fine]");
    return r;
}

inline std::vector<std::string> treno_con(const std::vector<std::string>& record) {
    std::vector<std::string> r{"[generale]"};
    r.insert(r.end(), record.begin(), record.end());
    r.push_back("[fine]");
    return r;
}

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
