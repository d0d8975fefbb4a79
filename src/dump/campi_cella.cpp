/*
 * Builds the Nodo object that describes one track cell: its position and kind, then the parameters
 * decoded for that kind, then the parameters left over under raw names, and last the marker in
 * par6. parametri_del_tipo writes the decoded values, while uso tells parametri_grezzi which of
 * par1 to par5 are already covered. The two switches must therefore agree: a parameter marked in
 * uso but not decoded would vanish from the output, and one decoded but not marked would be
 * written twice when non-zero.
 */
#include "dump/campi_cella.h"

#include <array>
#include <string>

#include "platform/cp1252.h"

namespace scenario::strumenti {
namespace {

// Which of par1..par5 a kind gives a meaning to; the others are shown raw when non-zero.
struct UsoParametri {
    bool par[5];
};

// Each row mirrors what parametri_del_tipo reads for the same kind, with par[0] standing for par1.
// Kinds that fall to the default, such as tipo_marcatore_montagna, have nothing decoded, so all
// their non-zero parameters come out raw.
UsoParametri uso(uint8_t tipo) {
    switch (tipo) {
        case tipo_segnale:
            return {{true, true, true, true, true}};
        case tipo_fine_rallentamento:
        case tipo_inizio_rallentamento:
            return {{true, true, true, false, false}};
        case tipo_avviso_rallentamento:
        case tipo_preavviso_rallentamento:
            return {{true, true, false, false, false}};
        case tipo_indicatore_vmax:
            return {{true, true, true, true, false}};
        case tipo_fine_stazione:
        case tipo_codice:
        case tipo_cartello:
            return {{true, false, false, false, false}};
        default:
            return {{false, false, false, false, false}};
    }
}

// The index comes straight from the cell's par1, so the range test must precede the array access.
// Without an entry table, or with an index outside 0 to numero_voci - 1, the key is left out and
// only the number written by the caller remains.
void nome_di_voce(Nodo& o, const char* chiave, int32_t voce, const Voci* voci) {
    if (voci && voce >= 0 && voce < numero_voci)
        o.con(chiave, da_cp1252((*voci)[static_cast<size_t>(voce)].nome));
}

// The aspects and flags come from decodifica_segnale, which takes the whole cell; par5 is not
// packed and is written as it is under "tempo".
void parametri_segnale(const Cella& c, Nodo& o) {
    const auto a = decodifica_segnale(c);
    o.con("s1", a.s1)
        .con("d1", a.d1)
        .con("s2", a.s2)
        .con("d2", a.d2)
        .con("s3", a.s3)
        .con("d3", a.d3);
    o.con("sx", a.sx).con("dx", a.dx).con("rapp", a.rapp).con("tempo", c.par5);
}

// Each of par1 to par3 packs two speeds, and row i of nomi names the pair unpacked from par[i]:
// par2, at index 1, becomes "vbs" and "vbd". par4 holds the two stripe values in an encoding of
// its own, hence the separate decoder.
void parametri_indicatore(const Cella& c, Nodo& o) {
    const char* nomi[3][2] = {{"vas", "vad"}, {"vbs", "vbd"}, {"vcs", "vcd"}};
    const int16_t par[3] = {c.par1, c.par2, c.par3};
    for (int i = 0; i < 3; ++i) {
        const auto v = decodifica_velocita(par[i]);
        o.con(nomi[i][0], v.s).con(nomi[i][1], v.d);
    }
    const auto s = decodifica_strisce(c.par4);
    o.con("strisces", s.s).con("strisced", s.d);
}

// A kind added here also needs its row in uso and its name in nome_tipo.
void parametri_del_tipo(const Cella& c, const Voci* voci, Nodo& o) {
    switch (c.tipo) {
        case tipo_segnale:
            parametri_segnale(c, o);
            break;
        case tipo_fine_rallentamento:
        case tipo_inizio_rallentamento:
            o.con("v", c.par1).con("d_v", c.par2).con("f_tt", c.par3);
            break;
        case tipo_avviso_rallentamento:
            o.con("v", c.par1).con("d_v", c.par2);
            break;
        case tipo_preavviso_rallentamento:
            o.con("preavviso", c.par1).con("preavviso_d_v", c.par2);
            break;
        case tipo_indicatore_vmax:
            parametri_indicatore(c, o);
            break;
        case tipo_fine_stazione:
            o.con("stazione", c.par1);
            nome_di_voce(o, "nome", c.par1, voci);
            break;
        case tipo_codice:
            o.con("codice", c.par1);
            break;
        case tipo_cartello:
            o.con("voce", c.par1);
            nome_di_voce(o, "testo", c.par1, voci);
            break;
        default:
            break;
    }
}

// Shows what the decoded part did not. For a tipo_cartello cell with par1 = 12 and par3 = 7, par1
// is skipped because "voce" already carries it, and "par3" is written with 7. Zeros are skipped
// too, so a missing raw key means 0 or a parameter decoded elsewhere.
void parametri_grezzi(const Cella& c, int32_t indice, Nodo& o) {
    const auto u = uso(c.tipo);
    const std::array<int32_t, 5> par = {c.par1, c.par2, c.par3, c.par4, c.par5};
    // Cell 1 carries the reserved value and the scenario code that the stamp stores.
    const bool riservata = indice == 1;
    // The special names of cell 1 apply only to values that reach this point: if the kind gives
    // par1 or par2 a meaning, that value has already been written under the kind's own key.
    for (size_t i = 0; i < par.size(); ++i) {
        if (u.par[i] || par[i] == 0) continue;
        std::string nome = "par" + std::to_string(i + 1);
        if (riservata && i == 0) nome = "valore_riservato";
        if (riservata && i == 1) nome = "codice_scenario";
        o.con(nome, par[i]);
    }
}

Nodo descrivi_marcatore(uint8_t par6) {
    Nodo m = Nodo::oggetto();
    const auto d = decodifica_marcatore(par6);
    // A byte that the decoder does not recognise keeps its raw value, so the marker still appears
    // in the dump.
    if (!d) return m.con("di", "ignoto").con("valore", par6);
    if (d->di == Marcatore::Di::stazione) return m.con("di", "stazione").con("b", d->b);
    return m.con("di", "segnale").con("sx", d->sx).con("dx", d->dx).con("b", d->b);
}

}  // namespace

// A kind without a case here yields nullptr, which descrivi_cella turns into "ignoto" plus the
// kind's number; its non-zero parameters then appear raw through uso's default row.
const char* nome_tipo(uint8_t tipo) {
    switch (tipo) {
        case tipo_libero:
            return "tipo_libero";
        case tipo_segnale:
            return "tipo_segnale";
        case tipo_fine_rallentamento:
            return "tipo_fine_rallentamento";
        case tipo_inizio_rallentamento:
            return "tipo_inizio_rallentamento";
        case tipo_avviso_rallentamento:
            return "tipo_avviso_rallentamento";
        case tipo_preavviso_rallentamento:
            return "tipo_preavviso_rallentamento";
        case tipo_indicatore_vmax:
            return "tipo_indicatore_vmax";
        case tipo_fine_stazione:
            return "tipo_fine_stazione";
        case tipo_marcatore_montagna:
            return "tipo_marcatore_montagna";
        case tipo_codice:
            return "tipo_codice";
        case tipo_codice_nullo:
            return "tipo_codice_nullo";
        case tipo_cartello:
            return "tipo_cartello";
        default:
            return nullptr;
    }
}

bool cella_vuota(const Cella& c) {
    return c.tipo == 0 && c.par1 == 0 && c.par2 == 0 && c.par3 == 0 && c.par4 == 0 && c.par5 == 0 &&
           c.par6 == 0;
}

Nodo descrivi_cella(const Cella& c, int32_t indice, const Voci* voci) {
    Nodo o = Nodo::oggetto();
    // Cells are 50 m long and counted from 1: cell 1 starts at metre 0 and cell 21 at metre 1000.
    // The 64-bit factor makes the product 64-bit as well.
    o.con("cella", indice).con("metri", int64_t{50} * (indice - 1));
    const char* nome = nome_tipo(c.tipo);
    if (nome) {
        o.con("tipo", nome);
    } else {
        o.con("tipo", "ignoto").con("numero_tipo", c.tipo);
    }
    parametri_del_tipo(c, voci, o);
    parametri_grezzi(c, indice, o);
    if (c.par6 != 0) o.con("marcatore", descrivi_marcatore(c.par6));
    return o;
}

}  // namespace scenario::strumenti
