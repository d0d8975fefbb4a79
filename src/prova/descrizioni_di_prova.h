#pragma once
// Test helper: line and train descriptions of any length with features at regular steps,
// written under their scenario names for scenario-compile.
#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "platform/file.h"
#include "platform/testo.h"

namespace scenario::strumenti::prova {

struct LineaDiProva {
    std::string nome = "Prova";
    int32_t lunghezza = 10000;
    int32_t passo_curve = 0;  // a 100 m curve every so many metres, turning right and left in turn
    int32_t passo_segnali = 0;   // 0: none
    int32_t passo_cartelli = 0;  // an indicator sign every so many metres (at most 70 signs)
    int32_t passo_tabelle = 0;   // a maximum-speed board every so many metres
    int32_t passo_stazioni = 0;  // a 400 m station every so many metres, the first at 2000 m
};

inline std::string n(int64_t x) {
    return std::to_string(x);
}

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

inline std::vector<std::string> righe_linea_di_prova(const LineaDiProva& l, CelleOccupate& prese) {
    std::vector<std::string> r{"[generale]",
                               "lunghezza percorso, " + n(l.lunghezza),
                               "progressiva chilometrica uno, 0, " + n(l.lunghezza) + ", 1",
                               "progressiva chilometrica due, 0, 0, 0",
                               "progressiva chilometrica tre, 0, 0, 0",
                               "sfondo uno, 0",
                               "sfondo due, 0",
                               "sfondo tre, 1",
                               "ripetizione segnali 9 codici, 0, 0",
                               "[curve]"};
    bool destra = true;
    for (int32_t p = 300; l.passo_curve && p + 100 < l.lunghezza;
         p += l.passo_curve, destra = !destra)
        r.push_back(std::string(destra ? "curvad5," : "curvas4,") + n(p) + ", 100");
    r.push_back("[pendenze]");
    for (int32_t p = 0, i = 0; p < l.lunghezza; p += 1000, ++i)
        r.push_back("pendenza, " + n(p) + ", " + n(i % 9 - 4));
    r.push_back("[montagne]");
    r.push_back("[cartelli]");
    for (int32_t p = 250; l.passo_tabelle && p + 500 < l.lunghezza; p += l.passo_tabelle)
        if (prese.prendi(p)) r.push_back("indicatori_vmax, " + n(p) + ", 60, 70, 80, 0, , , , 0");
    r.push_back("[indicazioni]");
    const char* testi[] = {"(PASSAGGIO)(A LIVELLO)", "(SOVRAPPASSO)(S.S. 47)",
                           "(GALLERIA)(DEL MONTE)", "(PONTE)"};
    for (int32_t p = 100, i = 0; l.passo_cartelli && p + 500 < l.lunghezza && i < 70;
         p += l.passo_cartelli)
        if (prese.prendi(p)) r.push_back("cartello_indicatore, " + n(p) + ", " + testi[i++ % 4]);
    r.push_back("[fine]");
    r.push_back(fine_del_file);
    return r;
}

inline std::vector<std::string> righe_treno_di_prova(const LineaDiProva& l, CelleOccupate& prese) {
    std::vector<std::string> r{"[generale]",
                               "numero vetture, 10",
                               "percentuale massa frenata, 80",
                               "sabbia, 100",
                               "orologio, 8 0 0",
                               "[aderenze]",
                               "aderenza, 0, 100",
                               "[vel_limite]",
                               "velocita, 0, 90",
                               "velocita, " + n(l.lunghezza / 2) + ", 60",
                               "[stazioni]"};
    for (int32_t p = 2000, k = 1; l.passo_stazioni && p + 1000 < l.lunghezza && k < 60;
         p += l.passo_stazioni, ++k)
        r.push_back("stazione, " + n(p) +
                    ", 12, 400, 0, 0, 0, 1, 1, 0, 4, 1, 1, 0, 0, 0, 0, STAZIONE " + n(k));
    r.push_back("[rallentamenti]");
    r.push_back("[segnali]");
    for (int32_t p = 650; l.passo_segnali && p + 500 < l.lunghezza; p += l.passo_segnali)
        if (prese.prendi(p)) r.push_back("segnale, " + n(p) + ", 1, 3, 0, 0, 0, 0, 0, 0, 0, 0");
    r.push_back("[codici]");
    r.push_back("[fine]");
    r.push_back(fine_del_file);
    return r;
}

struct DescrizioniDiProva {
    std::filesystem::path linea, treno;
};

inline DescrizioniDiProva scrivi_linea_di_prova(const LineaDiProva& l,
                                                const std::filesystem::path& cartella) {
    DescrizioniDiProva d{cartella / (l.nome + "_linea.txt"), cartella / (l.nome + "_T-.txt")};
    CelleOccupate prese(l);
    sostituisci_file(d.linea, testo_da_righe(righe_linea_di_prova(l, prese)));
    sostituisci_file(d.treno, testo_da_righe(righe_treno_di_prova(l, prese)));
    return d;
}

}  // namespace scenario::strumenti::prova
