#include "output/timbro.h"

#include "app/errore.h"
#include "platform/cp1252.h"

namespace scenario {

namespace {

constexpr size_t caratteri_codice = 25;
constexpr int16_t marcatore_riservato = 610;
constexpr int16_t valore_riservato_cella = 5121;

// Train name then line name, lower-cased, then the padding: always at least 26 bytes.
const std::string& testo_codice(Stato& s) {
    s.riga = minuscolo_cp1252(s.voci[voce_ripetizione].nome + s.voci[voce_linea].nome) +
             testo_riempimento;
    return s.riga;
}

// Byte i (0-based) of the code text as its code-page value 0..255.
int32_t codice_carattere(const std::string& t, size_t i) {
    return static_cast<unsigned char>(t[i]);
}

}  // namespace

int32_t codice_gara_og(Stato& s) {
    const std::string& t = testo_codice(s);
    int32_t somma = 0;
    for (size_t i = 0; i < caratteri_codice; ++i) somma += codice_carattere(t, i);
    return somma;
}

int32_t codice_gara_st(Stato& s) {
    const std::string& t = testo_codice(s);
    int32_t somma = 0;
    for (size_t i = 0; i < caratteri_codice; ++i)
        somma += static_cast<int32_t>(i + 1) * codice_carattere(t, i);
    return somma;
}

void timbra(Stato& s, Interfaccia& ui) {
    Voce& linea = s.voci[voce_linea];
    // Cell 1 is the cell of position 0; a route without it cannot be stamped.
    Cella& prima = s.percorso.at(1);
    if (linea.dato_d != 0 || prima.par1 != 0) errore(ui, "1250");
    linea.dato_d = marcatore_riservato;
    prima.par1 = valore_riservato_cella;
    if (linea.orario != 0 || prima.par2 != 0) errore(ui, "1251");
    linea.orario = codice_gara_st(s);
    prima.par2 = static_cast<int16_t>(codice_gara_og(s));
}

}  // namespace scenario
