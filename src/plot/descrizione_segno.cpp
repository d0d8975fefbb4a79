/*
 * Turns one track cell into a line of Italian text. descrizione_segno starts with the kind, its
 * number and the position, then asks valori for the decoded parameters and puts them after a colon
 * if there are some; the marker comes last. valori picks the wording by kind and hands signals and
 * speed boards to helpers of their own. Nothing here keeps state, so a description depends only on
 * the cell, its index and the entry table.
 */
#include "plot/descrizione_segno.h"

#include "model/codifica_cella.h"
#include "platform/cp1252.h"
#include "plot/grafico_parti.h"

namespace scenario::strumenti {
namespace {

std::string n(int64_t v) {
    return std::to_string(v);
}

// The range is checked before the cast to size_t, because the number comes straight from a cell:
// -1 would otherwise become a huge index. An entry outside the table gives an empty name.
std::string nome_voce(int32_t voce, const Voci& voci) {
    if (voce < 0 || voce >= numero_voci) return "";
    return da_cp1252(voci[static_cast<size_t>(voce)].nome);
}

std::string segnale(const Cella& c) {
    const auto a = decodifica_segnale(c);
    std::string t = "aspetti " + n(a.s1) + "/" + n(a.d1) + ", " + n(a.s2) + "/" + n(a.d2) + ", " +
                    n(a.s3) + "/" + n(a.d3) + "; codice del lato sinistro " + n(a.sx) +
                    ", del lato destro " + n(a.dx) + "; ripetizione " + n(a.rapp);
    // Zero means there is nothing to say here, so the time is left out rather than shown as 0.
    if (c.par5) t += "; tempo " + n(c.par5);
    return t;
}

std::string tabella(const Cella& c) {
    const char* categorie[3] = {"A", "B", "C"};
    const int16_t par[3] = {c.par1, c.par2, c.par3};
    std::string t;
    for (int i = 0; i < 3; ++i) {
        const auto v = decodifica_velocita(par[i]);
        // The separator goes in front of every category but the first, so no trailing comma has to
        // be removed.
        t += std::string(i ? ", " : "") + "categoria " + categorie[i] + " " + n(v.s) + " km/h";
        if (v.d) t += " +" + n(v.d);
    }
    const auto s = decodifica_strisce(c.par4);
    if (s.s || s.d) t += "; strisce " + n(s.s) + "/" + n(s.d);
    return t;
}

std::string valori(const Cella& c, int32_t indice, const Voci& voci) {
    switch (c.tipo) {
        case tipo_segnale:
            return segnale(c);
        case tipo_fine_rallentamento:
        case tipo_inizio_rallentamento:
            return "velocita' " + n(c.par1) + " km/h, d_v " + n(c.par2) + ", f_tt " + n(c.par3);
        case tipo_avviso_rallentamento:
            return "velocita' " + n(c.par1) + " km/h, d_v " + n(c.par2);
        case tipo_preavviso_rallentamento:
            return "preavviso " + n(c.par1) + ", d_v " + n(c.par2);
        case tipo_indicatore_vmax:
            return tabella(c);
        case tipo_fine_stazione:
            // The entry number is printed beside the name, so the text still tells which entry the
            // cell refers to when the name comes back empty.
            return "stazione " + nome_voce(c.par1, voci) + " (voce " + n(c.par1) + ")";
        case tipo_codice:
            return "codice " + n(c.par1);
        case tipo_cartello:
            return "testo \"" + grafico::testo_in_riga(nome_voce(c.par1, voci)) + "\" (voce " +
                   n(c.par1) + ")";
        default:
            // Kinds without values of their own end up here, and cell 1 alone gets its two
            // parameters named. A cell 1 of a kind handled above shows that kind's values instead.
            return indice == 1
                       ? "valore riservato " + n(c.par1) + ", codice dello scenario " + n(c.par2)
                       : "";
    }
}

}  // namespace

const char* nome_del_tipo(uint8_t tipo) {
    switch (tipo) {
        case tipo_libero:
            return "cella libera";
        case tipo_segnale:
            return "segnale";
        case tipo_fine_rallentamento:
            return "fine del rallentamento";
        case tipo_inizio_rallentamento:
            return "inizio del rallentamento";
        case tipo_avviso_rallentamento:
            return "avviso del rallentamento";
        case tipo_preavviso_rallentamento:
            return "preavviso del rallentamento";
        case tipo_indicatore_vmax:
            return "tabella di velocita' massima";
        case tipo_fine_stazione:
            return "fine della stazione";
        case tipo_marcatore_montagna:
            return "segno di montagna";
        case tipo_codice:
            return "punto di codice";
        case tipo_codice_nullo:
            return "punto di codice nullo";
        case tipo_cartello:
            return "cartello indicatore";
        default:
            return "tipo sconosciuto";
    }
}

std::string descrizione_segno(const Cella& c, int32_t indice, const Voci& voci) {
    std::string t = std::string(nome_del_tipo(c.tipo)) + " (tipo " + n(c.tipo) + "), cella " +
                    n(indice) + ", km " + grafico::km(metro_della_cella(indice));
    // An empty result means no values, and then the colon is dropped too: a free cell 7 reads
    // "cella libera (tipo ...), cella 7, km ..." and stops there.
    const std::string v = valori(c, indice, voci);
    if (!v.empty()) t += ": " + v;
    if (c.par6) t += "; marcatore " + n(c.par6);
    return t;
}

}  // namespace scenario::strumenti
