#pragma once
// The descriptions the tests, the benchmarks and the fuzz seeds generate: lines of a
// description built from their sections, joined as the files hold them, and lines and
// trains of any length with features at regular steps. Only bytes and lines: which name a
// description has in a folder is the caller's (output/nomi_file.h).
#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace scenario::prova {

using Righe = std::vector<std::string>;

inline std::string n(int64_t x) {
    return std::to_string(x);
}

// Lines joined with CR LF, the last one included, each line's bytes as they are (no code
// page, no end marker): the bytes a test hands the reader.
std::string testo(const Righe& righe);

// A line description: [generale] with the route length and the records `generale`, then
// [curve] with `caratteristiche` (other sections may follow among them), then [fine].
Righe linea_con(const Righe& caratteristiche, const Righe& generale = {},
                const std::string& lunghezza = "10000");

// A train description: [generale], `record` (sections may follow among them), [fine].
Righe treno_con(const Righe& record);

// `quanti` records "chiave, P" + coda, P from `da` in steps of `passo`.
Righe ripeti(const std::string& chiave, int da, int passo, int quanti, const std::string& coda);

// A line of any length with features at regular steps, and its train "T".
struct LineaDiProva {
    std::string nome = "Prova";
    int32_t lunghezza = 10000;
    int32_t passo_curve = 0;  // a 100 m curve every so many metres, turning right and left in turn
    int32_t passo_segnali = 0;   // 0: none
    int32_t passo_cartelli = 0;  // an indicator sign every so many metres (at most 70 signs)
    int32_t passo_tabelle = 0;   // a maximum-speed board every so many metres
    int32_t passo_stazioni = 0;  // a 400 m station every so many metres, the first at 2000 m
};

// The cells already taken by a feature, so that no two features meet in one cell (the
// compile would refuse the second); features keep 500 m from each station.
class CelleOccupate {
public:
    explicit CelleOccupate(const LineaDiProva& l) : l_(l) {}
    bool prendi(int32_t p) {
        if (l_.passo_stazioni)
            for (int32_t s = 2000; s < l_.lunghezza; s += l_.passo_stazioni)
                if (p > s - 500 && p < s + 500) return false;
        return prese_.insert(p / 50 + 1).second;
    }

private:
    const LineaDiProva& l_;
    std::set<int32_t> prese_;
};

// The line and the train of `l`, each feature in a cell of its own.
Righe righe_linea_di_prova(const LineaDiProva& l, CelleOccupate& prese);
Righe righe_treno_di_prova(const LineaDiProva& l, CelleOccupate& prese);

// Both descriptions of `l` as their files hold them (Windows-1252, CR LF).
struct TestiDiProva {
    std::string linea, treno;
};
TestiDiProva testi_di_prova(const LineaDiProva& l);

}  // namespace scenario::prova
