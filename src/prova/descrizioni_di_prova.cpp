/*
 * Generates descriptions as lists of lines, either from sections the caller gives or from the
 * steps in a LineaDiProva. For the second kind, testi_di_prova makes one CelleOccupate and passes
 * it first to the line and then to the train. Boards and signs therefore take their cells before
 * signals do, and a feature that finds its cell taken is left out.
 */
#include "prova/descrizioni_di_prova.h"

#include "platform/testo.h"

namespace scenario::prova {

std::string testo(const Righe& righe) {
    std::string out;
    for (const auto& r : righe) out += r + "\r\n";
    return out;
}

Righe linea_con(const Righe& caratteristiche, const Righe& generale, const std::string& lunghezza) {
    Righe r{"[generale]", "lunghezza percorso, " + lunghezza};
    r.insert(r.end(), generale.begin(), generale.end());
    r.push_back("[curve]");
    r.insert(r.end(), caratteristiche.begin(), caratteristiche.end());
    r.push_back("[fine]");
    return r;
}

Righe treno_con(const Righe& record) {
    Righe r{"[generale]"};
    r.insert(r.end(), record.begin(), record.end());
    r.push_back("[fine]");
    return r;
}

// With "pendenza", 0, 1000, 3 and the tail ", 2" the records are "pendenza, 0, 2", "pendenza,
// 1000, 2" and "pendenza, 2000, 2". The tail brings its own comma.
Righe ripeti(const std::string& chiave, int da, int passo, int quanti, const std::string& coda) {
    Righe r;
    for (int i = 0; i < quanti; ++i)
        r.push_back(chiave + ", " + std::to_string(da + i * passo) + coda);
    return r;
}

Righe righe_linea_di_prova(const LineaDiProva& l, CelleOccupate& prese) {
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
    // A step of 0 ends the loop before its first turn; without that test p would never advance.
    // The other condition keeps the 100 m curve inside the route.
    for (int32_t p = 300; l.passo_curve && p + 100 < l.lunghezza;
         p += l.passo_curve, destra = !destra)
        r.push_back(std::string(destra ? "curvad5," : "curvas4,") + n(p) + ", 100");
    r.push_back("[pendenze]");
    // The gradients go from -4 to 4 and start again: a route of 10000 m gets ten records, the last
    // one -4 again.
    for (int32_t p = 0, i = 0; p < l.lunghezza; p += 1000, ++i)
        r.push_back("pendenza, " + n(p) + ", " + n(i % 9 - 4));
    r.push_back("[montagne]");
    r.push_back("[cartelli]");
    for (int32_t p = 250; l.passo_tabelle && p + 500 < l.lunghezza; p += l.passo_tabelle)
        if (prese.prendi(p)) r.push_back("indicatori_vmax, " + n(p) + ", 60, 70, 80, 0, , , , 0");
    r.push_back("[indicazioni]");
    const char* testi[] = {"(PASSAGGIO)(A LIVELLO)", "(SOVRAPPASSO)(S.S. 47)",
                           "(GALLERIA)(DEL MONTE)", "(PONTE)"};
    // i advances only when a sign is written, so refused cells count neither towards the limit of
    // 70 nor in the rotation of the four texts.
    for (int32_t p = 100, i = 0; l.passo_cartelli && p + 500 < l.lunghezza && i < 70;
         p += l.passo_cartelli)
        if (prese.prendi(p)) r.push_back("cartello_indicatore, " + n(p) + ", " + testi[i++ % 4]);
    r.push_back("[fine]");
    r.push_back(fine_del_file);
    return r;
}

Righe righe_treno_di_prova(const LineaDiProva& l, CelleOccupate& prese) {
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
    // Stations do not ask for a cell: prendi already refuses the features that lie less than 500 m
    // from one.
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

TestiDiProva testi_di_prova(const LineaDiProva& l) {
    // Both calls share this object. The braces below evaluate their items from left to right, so
    // the line always takes its cells before the train.
    CelleOccupate prese(l);
    return {testo_da_righe(righe_linea_di_prova(l, prese)),
            testo_da_righe(righe_treno_di_prova(l, prese))};
}

}  // namespace scenario::prova
