#include "output/timbro.h"

#include "platform/cp1252.h"

namespace scenario {

namespace {

constexpr size_t caratteri_codice = 25;
constexpr int16_t marcatore_riservato = 610;
constexpr int16_t valore_riservato_cella = 5121;

// Train name then line name, lower-cased, then the padding: always at least 26 bytes.
std::string testo_codice(const Voci& voci) {
    return minuscolo_cp1252(voci[voce_ripetizione].nome + voci[voce_linea].nome) +
           testo_riempimento;
}

// Byte i (0-based) of the code text as its code-page value 0..255.
int32_t codice_carattere(const std::string& t, size_t i) {
    return static_cast<unsigned char>(t[i]);
}

}  // namespace

int32_t codice_gara_og(const Voci& voci) {
    const std::string t = testo_codice(voci);
    int32_t somma = 0;
    for (size_t i = 0; i < caratteri_codice; ++i) somma += codice_carattere(t, i);
    return somma;
}

int32_t codice_gara_st(const Voci& voci) {
    const std::string t = testo_codice(voci);
    int32_t somma = 0;
    for (size_t i = 0; i < caratteri_codice; ++i)
        somma += static_cast<int32_t>(i + 1) * codice_carattere(t, i);
    return somma;
}

std::string numero_errore(PostoOccupato posto) {
    return std::to_string(static_cast<int32_t>(posto));
}

PostoOccupato timbra(Stato& s) {
    Voce& linea = s.voci[voce_linea];
    // Cell 1 is the cell of position 0; a route without it cannot be stamped.
    Cella& prima = s.percorso.at(1);
    if (linea.dato_d != 0 || prima.par1 != 0) return PostoOccupato::valore_riservato;
    linea.dato_d = marcatore_riservato;
    prima.par1 = valore_riservato_cella;
    if (linea.orario != 0 || prima.par2 != 0) return PostoOccupato::codice_scenario;
    linea.orario = codice_gara_st(s.voci);
    prima.par2 = static_cast<int16_t>(codice_gara_og(s.voci));
    return PostoOccupato::nessuno;
}

}  // namespace scenario
