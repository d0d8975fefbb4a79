/*
 * Splits the table of entries into the sections of the dump. parte_voci walks it by index range:
 * stations upwards from 1, signs downwards from primo_cartello, header entries from
 * voce_progressiva_tre to the end, and entry 0 apart. Stations have a fixed layout written out in
 * stazione, while intestazione and altra start from the generic field list of campi_di_voce. For
 * header entries slot_di gives the output names, since the same field holds different things from
 * one entry to another.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "dump/parti.h"
#include "output/regioni_voci.h"
#include "platform/cp1252.h"

namespace scenario::strumenti {

// The fields of an entry in declaration order, the name as UTF-8.
std::vector<Campo> campi_di_voce(const Voce& v) {
    // These keys are matched as text against the `campo` strings in slot_di. A key changed on one
    // side only finds no slot, and its value then appears under the plain field name, or not at
    // all when zero.
    return {
        {"tipo_stazione", Nodo::numero(v.tipo_stazione)},
        {"inizio_zona", Nodo::numero(v.inizio_zona)},
        {"fine_zona", Nodo::numero(v.fine_zona)},
        {"progressiva", Nodo::numero(v.progressiva)},
        {"dato_a", Nodo::numero(v.dato_a)},
        {"nome", Nodo::stringa(da_cp1252(v.nome))},
        {"dato_d", Nodo::numero(v.dato_d)},
        {"dato_e", Nodo::numero(v.dato_e)},
        {"dato_g", Nodo::numero(v.dato_g)},
        {"dato_h", Nodo::numero(v.dato_h)},
        {"dato_i", Nodo::numero(v.dato_i)},
        {"dato_f", Nodo::numero(v.dato_f)},
        {"dato_l", Nodo::numero(v.dato_l)},
        {"dato_c", Nodo::numero(v.dato_c)},
        {"dato_b", Nodo::numero(v.dato_b)},
        {"orario", Nodo::numero(v.orario)},
    };
}

namespace {

// Reads `intero` for whatever isn't text, which suits the integers and strings of campi_di_voce; a
// decimal node would count as null whatever its value.
bool nullo(const Nodo& n) {
    return n.genere == Nodo::Genere::testo ? n.testo.empty() : n.intero == 0;
}

std::string ora(int32_t secondi) {
    if (secondi < 0) return "";
    char b[32];
    // 3725 gives 3725 / 3600 = 1, 62 % 60 = 2 and 3725 % 60 = 5, so "01:02:05". Hours don't wrap
    // at 24: 90000 gives "25:00:00".
    std::snprintf(b, sizeof b, "%02d:%02d:%02d", secondi / 3600, secondi / 60 % 60, secondi % 60);
    return b;
}

// What the compile made of a station's type, the one thing of it the compiler reads: the
// shape of the zone and the cells it put on the track.
const char* effetto_tipo(uint8_t tipo) {
    // Types 5 to 8 are picked out before the threshold test, so they keep their own text on
    // whichever side of it they fall.
    if (tipo == 5 || tipo == 6) return "zona fino a 150 m dopo, fine senza marcatori";
    if (tipo == 7 || tipo == 8) return "zona di una lunghezza per lato, fine e marcatori";
    if (tipo < primo_tipo_senza_marcatori) return "zona centrata, fine e marcatori";
    return "zona centrata, nessuna cella";
}

// A station's fields in the order of its record in the train description; the values
// that the system only stores are named by their place in the record as well.
Nodo stazione(const Voci& voci, int i) {
    const Voce& v = voci[static_cast<size_t>(i)];
    Nodo o = Nodo::oggetto().con("voce", i).con("nome", da_cp1252(v.nome));
    o.con("progressiva", v.progressiva).con("tipo_stazione", v.tipo_stazione);
    o.con("effetto_tipo", effetto_tipo(v.tipo_stazione));
    o.con("inizio_zona", v.inizio_zona).con("fine_zona", v.fine_zona);
    o.con("valore_4_dato_a", v.dato_a)
        .con("valore_5_dato_b", v.dato_b)
        .con("valore_6_dato_c", v.dato_c);
    o.con("valore_7_dato_d", v.dato_d)
        .con("valore_8_dato_e", v.dato_e)
        .con("valore_9_dato_f", v.dato_f);
    o.con("valore_10_dato_g", v.dato_g)
        .con("valore_11_dato_h", v.dato_h)
        .con("valore_12_dato_i", v.dato_i);
    o.con("valore_13_dato_l", v.dato_l).con("orario", v.orario);
    // The raw "orario" is written in any case; a negative one has no clock form, so the "ora" key
    // is left out.
    if (v.orario >= 0) o.con("ora", ora(v.orario));
    return o;
}

// Pairs a field, spelled as in campi_di_voce, with the key it gets in the output.
struct Slot {
    const char* campo;
    const char* nome;
};

std::vector<Slot> slot_di(int voce) {
    switch (voce) {
        case voce_treno_percorso:
            return {{"inizio_zona", "massa_frenata"},
                    {"fine_zona", "lunghezza_percorso"},
                    {"progressiva", "numero_vetture"}};
        case voce_linea:
            return {{"inizio_zona", "sfondo_uno"},     {"fine_zona", "sfondo_tre"},
                    {"progressiva", "sfondo_due"},     {"nome", "nome_linea"},
                    {"dato_d", "marcatore_riservato"}, {"orario", "codice_scenario"}};
        // Three fields share the name "orologio" here, which intestazione takes as the sign to
        // merge them into one object.
        case voce_ripetizione:
            return {{"inizio_zona", "ripetizione_inizio"},
                    {"fine_zona", "ripetizione_fine"},
                    {"progressiva", "ripetizione_codici"},
                    {"nome", "nome_treno"},
                    {"dato_d", "sabbia"},
                    {"dato_g", "orologio"},
                    {"dato_h", "orologio"},
                    {"dato_i", "orologio"}};
        default:  // the three progressive segments keep the field names
            return {{"inizio_zona", "inizio_zona"},
                    {"fine_zona", "fine_zona"},
                    {"progressiva", "progressiva"}};
    }
}

const char* slot_del_campo(const std::vector<Slot>& slot, const std::string& campo) {
    for (const auto& s : slot)
        if (campo == s.campo) return s.nome;
    return nullptr;
}

// Fields with a slot are written even when zero, in the order of campi_di_voce rather than that of
// the slot table. The others wait in `altri` and follow at the end.
Nodo intestazione(const Voci& voci, int i) {
    const Voce& v = voci[static_cast<size_t>(i)];
    const auto slot = slot_di(i);
    Nodo o = Nodo::oggetto().con("voce", i);
    std::vector<Campo> altri;
    for (auto& c : campi_di_voce(v)) {
        const char* nome = slot_del_campo(slot, c.chiave);
        if (!nome) {
            if (!nullo(c.valore)) altri.push_back(std::move(c));
        } else if (std::string(nome) == "orologio") {
            // The whole clock is written when dato_g comes up, reading dato_h and dato_i straight
            // from the entry. Those two then pass through this branch without output; otherwise
            // the object would appear three times.
            if (c.chiave == "dato_g")
                o.con("orologio", Nodo::oggetto()
                                      .con("ore", v.dato_g)
                                      .con("minuti", v.dato_h)
                                      .con("secondi", v.dato_i));
        } else {
            o.con(nome, std::move(c.valore));
        }
    }
    // Fields that no slot owns are shown only when something wrote them.
    for (auto& c : altri) o.con(c.chiave, std::move(c.valore));
    return o;
}

// Keeps the plain field names and drops zero or empty fields, so just "voce" is certain to be
// there.
Nodo altra(const Voci& voci, int i) {
    Nodo o = Nodo::oggetto().con("voce", i);
    for (auto& c : campi_di_voce(voci[static_cast<size_t>(i)]))
        if (!nullo(c.valore)) o.con(c.chiave, std::move(c.valore));
    return o;
}

}  // namespace

void parte_voci(const Voci& voci, Nodo& doc) {
    // The border between the two loops below: stations stop before this index and signs include
    // it, so no entry lands in both lists.
    const int cartelli_da = primo_della_zona_cartelli(voci);
    Nodo stazioni = Nodo::elenco(), cartelli = Nodo::elenco(), testata = Nodo::elenco(),
         altre = Nodo::elenco();
    for (int i = 1; i < cartelli_da; ++i)
        if (!voce_vuota(voci[static_cast<size_t>(i)])) stazioni.aggiungi(stazione(voci, i));
    // Signs are listed from the highest index down. Unlike stations they aren't tested for being
    // empty, so a blank one inside the zone still gets its row with its number.
    for (int i = primo_cartello; i >= cartelli_da; --i)
        cartelli.aggiungi(Nodo::oggetto().con("voce", i).con(
            "testo", da_cp1252(voci[static_cast<size_t>(i)].nome)));
    // Header entries are all listed, empty ones included.
    for (int i = voce_progressiva_tre; i < numero_voci; ++i)
        testata.aggiungi(intestazione(voci, i));
    if (!voce_vuota(voci[0])) altre.aggiungi(altra(voci, 0));
    doc.con("stazioni", std::move(stazioni));
    doc.con("cartelli", std::move(cartelli));
    doc.con("intestazione", std::move(testata));
    // The other three keys are present even with empty lists; "altre" appears only when entry 0
    // holds something.
    if (!altre.lista.empty()) doc.con("altre", std::move(altre));
}

}  // namespace scenario::strumenti
