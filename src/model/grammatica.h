#pragma once
// The grammar of the two descriptions, once: each kind of record with the words its key
// must hold, whether the test minds capitals, the key as the built-in descriptions write
// it and its fields with their widths. The readers test keys and read fields through it;
// the author's checker walks the descriptions through it, so the two cannot differ.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "model/limite_descrizione.h"

namespace scenario {

enum class Genere : uint8_t {
    lunghezza,
    progressiva,
    sfondo,
    ripetizione,
    pendenza,
    curva,
    montagna,
    indicatori,
    cartello,
    massa_frenata,
    vetture,
    velocita,
    aderenza,
    orologio,
    sabbia,
    segnale,
    rallentamento,
    abbattimento,
    stazione,
};
inline constexpr size_t numero_generi = static_cast<size_t>(Genere::stazione) + 1;

// The bytes of a text as a set of bits, one for each value of a byte's low six bits: a
// key that lacks a bit of a rule's words cannot hold them, so most rules are passed over
// without a search.
constexpr uint64_t lettere_di(std::string_view t) {
    uint64_t m = 0;
    for (const char c : t) m |= uint64_t{1} << (static_cast<unsigned char>(c) & 63);
    return m;
}

// One key test: the key holds `a` (and `b`, when not empty), with or without regard to
// capitals; then the values, one letter each: l 32-bit, h 16-bit, b 8-bit unsigned,
// t text.
struct Regola {
    constexpr Regola(Genere g, std::string_view a_, std::string_view b_, bool s, std::string_view c,
                     std::string_view f)
        : genere(g),
          a(a_),
          b(b_),
          senza_maiuscole(s),
          canonica(c),
          campi(f),
          lettere(lettere_di(a_) | lettere_di(b_)) {}

    Genere genere;
    std::string_view a;
    std::string_view b;
    bool senza_maiuscole;  // the test is made on the key in small letters
    std::string_view canonica;
    std::string_view campi;
    uint64_t lettere;  // of a and b
};

// ---- the line description: the general block, in the reader's order ----
inline constexpr Regola regola_lunghezza{Genere::lunghezza,    "lunghezza", "percorso", true,
                                         "lunghezza percorso", "l"};
inline constexpr Regola regola_progressiva_tre{
    Genere::progressiva, "tre", "progressiva", false, "progressiva chilometrica tre", "lll"};
inline constexpr Regola regola_progressiva_due{
    Genere::progressiva, "due", "progressiva", false, "progressiva chilometrica due", "lll"};
inline constexpr Regola regola_progressiva_uno{
    Genere::progressiva, "uno", "progressiva", false, "progressiva chilometrica uno", "lll"};
inline constexpr Regola regola_sfondo_uno{Genere::sfondo, "sfondo",     "uno",
                                          false,          "sfondo uno", "l"};
inline constexpr Regola regola_sfondo_due{Genere::sfondo, "sfondo",     "due",
                                          false,          "sfondo due", "l"};
inline constexpr Regola regola_sfondo_tre{Genere::sfondo, "sfondo",     "tre",
                                          false,          "sfondo tre", "l"};
inline constexpr Regola regola_ripetizione{
    Genere::ripetizione, "segnali", "ripetizione", false, "ripetizione segnali 9 codici", "ll"};
inline constexpr std::array<Regola, 8> regole_generali{
    regola_lunghezza,  regola_progressiva_tre, regola_progressiva_due, regola_progressiva_uno,
    regola_sfondo_uno, regola_sfondo_due,      regola_sfondo_tre,      regola_ripetizione};

// ---- the line description: the features, in the reader's order ----
inline constexpr Regola regola_pendenza{Genere::pendenza, "pendenza", {}, true, "pendenza", "ll"};
// Read only when the profile is built.
inline constexpr Regola regola_curva{Genere::curva, "curva", {}, true, "curvad1", "ll"};
inline constexpr Regola regola_montagna{Genere::montagna, "montagna", {}, true, "montagna", "lll"};
inline constexpr Regola regola_indicatori{Genere::indicatori, "indicatori_v", {}, true,
                                          "indicatori_vmax",  "lllllllll"};
inline constexpr Regola regola_cartello{Genere::cartello,      "cartello", "indicat", true,
                                        "cartello_indicatore", "lt"};
inline constexpr std::array<Regola, 5> regole_caratteristiche{
    regola_pendenza, regola_curva, regola_montagna, regola_indicatori, regola_cartello};

// ---- the train description, in the reader's order ----
inline constexpr Regola regola_massa_frenata{Genere::massa_frenata,       "frenata", "massa", true,
                                             "percentuale massa frenata", "l"};
inline constexpr Regola regola_vetture{Genere::vetture, "vetture", {}, true, "numero vetture", "l"};
inline constexpr Regola regola_velocita{Genere::velocita, "velocit", {}, true, "velocita", "ll"};
inline constexpr Regola regola_aderenza{Genere::aderenza, "aderenza", {}, true, "aderenza", "ll"};
inline constexpr Regola regola_orologio{Genere::orologio, "orologio", {}, true, "orologio", "hhh"};
inline constexpr Regola regola_sabbia{Genere::sabbia, "sabbia", {}, true, "sabbia", "h"};
inline constexpr Regola regola_segnale{Genere::segnale, "segnale",    {}, true,
                                       "segnale",       "lllllllllll"};
inline constexpr Regola regola_rallentamento{Genere::rallentamento, "rallentamento", {}, true,
                                             "rallentamento",       "llllll"};
inline constexpr Regola regola_abbattimento{
    Genere::abbattimento, "abbattimento", {}, true, "abbattimento", "ll"};
inline constexpr Regola regola_stazione{Genere::stazione, "stazione",         {}, true,
                                        "stazione",       "lblbbbhhbhhhblllt"};
inline constexpr std::array<Regola, 10> regole_treno{
    regola_massa_frenata, regola_vetture, regola_velocita, regola_aderenza,
    regola_orologio,      regola_sabbia,  regola_segnale,  regola_rallentamento,
    regola_abbattimento,  regola_stazione};

// The line that opens both descriptions' records, tested on the key in small letters.
inline constexpr std::string_view riga_generale = "[generale]";
// Fields holding a hyphen skipped before a key: up to ten in the general block, two
// elsewhere.
inline constexpr int32_t salti_trattino_generale = 10;
inline constexpr int32_t salti_trattino = 2;

// A station's position may stand this far before the last cell's end; any other record's
// position, margine_posizione.
inline constexpr int32_t margine_stazione = 800;
inline constexpr int32_t margine_posizione = 100;
inline constexpr int32_t margine_di(Genere g) {
    return g == Genere::stazione ? margine_stazione : margine_posizione;
}
// A station's zone starts at least this far after the previous station's zone ends.
inline constexpr int32_t distanza_minima_stazioni = 350;
// Station lengths are multiples of this.
inline constexpr int32_t passo_lunghezza_stazione = 100;
// The mountain list's capacity; the sign texts fill entries 80 down to 0.
inline constexpr int32_t capacita_montagne = 80;
inline constexpr int32_t capacita_cartelli = 81;
// The entry-table file counts a text's bytes in 16 bits.
inline constexpr size_t byte_massimi_testo = 0xFFFF;

// True when `t` holds `p`. Keys are a few bytes long: a plain loop costs less than the
// library's search, which calls out for every first byte it finds.
inline bool contiene_parola(std::string_view t, std::string_view p) {
    if (p.empty()) return true;
    if (p.size() > t.size()) return false;
    const char primo = p[0];
    for (size_t i = 0, ultimo = t.size() - p.size(); i <= ultimo; ++i) {
        if (t[i] != primo) continue;
        size_t j = 1;
        while (j < p.size() && t[i + j] == p[j]) ++j;
        if (j == p.size()) return true;
    }
    return false;
}

// True when `chiave` passes the rule; `minuscola` is the same key in small letters.
inline bool vale(const Regola& r, std::string_view chiave, std::string_view minuscola) {
    const std::string_view k = r.senza_maiuscole ? minuscola : chiave;
    return contiene_parola(k, r.a) && contiene_parola(k, r.b);
}

// The key as the built-in descriptions write it, for the record this key was read as.
std::string_view chiave_canonica(const Regola& r, std::string_view chiave,
                                 std::string_view minuscola);

// The section line after the general block closes it; a hyphenated field never does.
bool chiude_blocco_generale(std::string_view riga);

// The turn per metre of a curve key: the first of the digits 1..6 it holds; 0 for none.
double svolta_della_chiave(std::string_view chiave);

// The range of the field a value letter of Regola::campi stands for.
constexpr int64_t minimo_campo(char campo) {
    return campo == 'l' ? INT32_MIN : campo == 'h' ? INT16_MIN : 0;
}
constexpr int64_t massimo_campo(char campo) {
    return campo == 'l' ? INT32_MAX : campo == 'h' ? INT16_MAX : 255;
}

}  // namespace scenario
