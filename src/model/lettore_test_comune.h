#pragma once
// A folder of description files for the reader tests: the files are written as the
// test gives them and read back through memorizza_dati.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "model/lettore.h"
#include "platform/file.h"

namespace scenario::prova {

namespace fs = std::filesystem;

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

class CartellaDescrizioni : public ::testing::Test {
protected:
    void SetUp() override {
        s = Stato{};
        d = Descrizioni{};
        // mkdtemp replaces the six trailing X of the template
        std::string modello = (fs::temp_directory_path() / "lettore_test.").string() + std::string(6, 'X');
        dir_ = mkdtemp(modello.data());
        s.nome_linea = "Linea";
        s.nome_treno = "Treno";
        s.con_profilo = 1;
        d.linea = dir_ / "Linea_linea.txt";
        d.treno = dir_ / "Linea_Treno-.txt";
    }
    void TearDown() override { fs::remove_all(dir_); }
    // A fresh folder and state for the next case of a table.
    void rinnova() {
        TearDown();
        SetUp();
    }

    void leggi_byte(const std::string& linea, const std::string& treno) {
        sostituisci_file(d.linea, linea);
        sostituisci_file(d.treno, treno);
        memorizza_dati(s, d);
    }
    void leggi(const std::vector<std::string>& linea, const std::vector<std::string>& treno = treno_con({})) {
        leggi_byte(testo(linea), testo(treno));
    }

    bool linea_presente() const { return file_esiste(d.linea); }
    bool treno_presente() const { return file_esiste(d.treno); }
    const Cella& c(int i) const { return s.percorso.at(static_cast<size_t>(i)); }
    // The author's pointer: file and line of the record that set the status.
    SorgenteErrore in_linea(int32_t riga) const { return {d.linea.filename().string(), riga}; }
    SorgenteErrore in_treno(int32_t riga) const { return {d.treno.filename().string(), riga}; }

    fs::path dir_;
    Stato s;
    Descrizioni d;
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
