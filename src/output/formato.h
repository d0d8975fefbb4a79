#pragma once
// The record layouts of the three binary files, written once and used by both the
// encoders and the decoders, so that the two cannot drift apart.
//
// A layout is a visit of the record's fields in file order: v(offset, field) for each
// field. The width of a field is the width of its type in the model (u8, i16, i32,
// f64, a u16 tag, or a text as a u16 byte count followed by the bytes), so the model
// types and the files agree by construction. Offsets of the fields after a text are
// the ones for an empty text; the visitor shifts them by the text's length. The
// static checks below prove that the named offsets are exactly the running sums of
// the widths.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>

#include "model/cella.h"
#include "model/profilo.h"
#include "model/voce.h"

namespace scenario::formato {

// Bytes of one field of type T in the files.
template <class T>
inline constexpr size_t larghezza = sizeof(T);

static_assert(sizeof(double) == 8, "the profile stores IEEE 754 doubles of 8 bytes");
static_assert(sizeof(TagProfilo) == 2);

// Byte count in front of every text.
inline constexpr size_t larghezza_conteggio_testo = 2;
inline constexpr size_t testo_massimo = 0xFFFF;

namespace campi_cella {
inline constexpr size_t tipo = 0;
inline constexpr size_t par1 = 1;
inline constexpr size_t par2 = 3;
inline constexpr size_t par3 = 5;
inline constexpr size_t par4 = 7;
inline constexpr size_t par5 = 9;
inline constexpr size_t par6 = 10;
inline constexpr size_t montagna = 11;
inline constexpr size_t vel_limite = 12;
inline constexpr size_t pendenza = 13;
inline constexpr size_t aderenza = 14;
inline constexpr size_t dimensione = 15;
}  // namespace campi_cella

// Offsets from dato_d on are for an empty nome: add the byte count n of nome.
namespace campi_voce {
inline constexpr size_t tipo_stazione = 0;
inline constexpr size_t inizio_zona = 1;
inline constexpr size_t fine_zona = 5;
inline constexpr size_t progressiva = 9;
inline constexpr size_t dato_a = 13;
inline constexpr size_t nome = 14;  // the byte count; the bytes follow at 16
inline constexpr size_t dato_d = 16;
inline constexpr size_t dato_e = 18;
inline constexpr size_t dato_g = 20;
inline constexpr size_t dato_h = 22;
inline constexpr size_t dato_i = 24;
inline constexpr size_t dato_f = 26;
inline constexpr size_t dato_l = 27;
inline constexpr size_t dato_c = 28;
inline constexpr size_t dato_b = 29;
inline constexpr size_t orario = 30;
inline constexpr size_t dimensione_fissa = 34;  // the record without the bytes of nome
}  // namespace campi_voce

// A profile element: the tag, then a value whose width the tag fixes.
namespace campi_valore {
inline constexpr size_t tag = 0;
inline constexpr size_t valore = 2;
inline constexpr size_t dimensione_massima = 10;
}  // namespace campi_valore

constexpr bool tag_noto(TagProfilo t) {
    return t == TagProfilo::vuoto || t == TagProfilo::intero || t == TagProfilo::doppio;
}

// Value bytes after the tag.
constexpr size_t larghezza_valore(TagProfilo t) {
    switch (t) {
        case TagProfilo::intero:
            return larghezza<int16_t>;
        case TagProfilo::doppio:
            return larghezza<double>;
        default:
            return 0;
    }
}

// C is Cella or const Cella: the same visit encodes and decodes.
template <class C, class V>
constexpr void visita_cella(C& c, V& v) {
    namespace k = campi_cella;
    v(k::tipo, c.tipo);
    v(k::par1, c.par1);
    v(k::par2, c.par2);
    v(k::par3, c.par3);
    v(k::par4, c.par4);
    v(k::par5, c.par5);
    v(k::par6, c.par6);
    v(k::montagna, c.montagna);
    v(k::vel_limite, c.vel_limite);
    v(k::pendenza, c.pendenza);
    v(k::aderenza, c.aderenza);
}

template <class E, class V>
constexpr void visita_voce(E& e, V& v) {
    namespace k = campi_voce;
    v(k::tipo_stazione, e.tipo_stazione);
    v(k::inizio_zona, e.inizio_zona);
    v(k::fine_zona, e.fine_zona);
    v(k::progressiva, e.progressiva);
    v(k::dato_a, e.dato_a);
    v(k::nome, e.nome);
    v(k::dato_d, e.dato_d);
    v(k::dato_e, e.dato_e);
    v(k::dato_g, e.dato_g);
    v(k::dato_h, e.dato_h);
    v(k::dato_i, e.dato_i);
    v(k::dato_f, e.dato_f);
    v(k::dato_l, e.dato_l);
    v(k::dato_c, e.dato_c);
    v(k::dato_b, e.dato_b);
    v(k::orario, e.orario);
}

// The decoder reads the tag first, so the switch sees the tag just decoded.
template <class X, class V>
constexpr void visita_valore(X& x, V& v) {
    v(campi_valore::tag, x.tag);
    if (x.tag == TagProfilo::intero)
        v(campi_valore::valore, x.intero);
    else if (x.tag == TagProfilo::doppio)
        v(campi_valore::valore, x.doppio);
}

// Whole files: every element from the lowest index up; in the profile the metre runs
// fastest, all of coordinate 0 before coordinate 1. The profile goes in blocks of at
// most `passo` elements, blocco(j, da, a) for the metres da..a-1 of coordinate j, so
// that an encoder can make room for a whole block at once.
template <class B>
void visita_profilo_a_blocchi(const Profilo& p, size_t passo, B blocco) {
    for (int j = 0; j < 2; ++j) {
        const size_t n = p.tag(j).size();
        for (size_t da = 0; da < n; da += passo) blocco(j, da, std::min(n, da + passo));
    }
}

template <class T, class V>
void visita_voci(T& voci, V& v) {
    for (auto& e : voci) visita_voce(e, v);
}

template <class T, class V>
void visita_percorso(T& percorso, V& v) {
    for (auto& c : percorso) visita_cella(c, v);
}

// Compile-time proof that each named offset is where the visit puts its field.
struct ControlloOffset {
    size_t posizione = 0;
    bool coerente = true;
    template <class T>
    constexpr void operator()(size_t offset, const T&) {
        coerente = coerente && offset == posizione;
        posizione += larghezza<T>;
    }
    constexpr void operator()(size_t offset, const std::string& t) {
        coerente = coerente && offset == posizione;
        posizione += larghezza_conteggio_testo + t.size();
    }
};

constexpr bool disposizione_cella_coerente() {
    const Cella c{};
    ControlloOffset k;
    visita_cella(c, k);
    return k.coerente && k.posizione == campi_cella::dimensione;
}

constexpr bool disposizione_voce_coerente() {
    Voce e{};
    ControlloOffset k;
    visita_voce(e, k);
    return k.coerente && k.posizione == campi_voce::dimensione_fissa;
}

constexpr bool disposizione_valore_coerente(TagProfilo t) {
    ValoreProfilo x{};
    x.tag = t;
    ControlloOffset k;
    visita_valore(x, k);
    return k.coerente && k.posizione == campi_valore::valore + larghezza_valore(t) &&
           k.posizione <= campi_valore::dimensione_massima;
}

static_assert(disposizione_cella_coerente());
// clang before 15 cannot build libstdc++'s std::string in a constant expression, so
// the entry layout is proven by the g++ builds only.
#if !defined(__clang__) || __clang_major__ >= 15
static_assert(disposizione_voce_coerente());
#endif
static_assert(disposizione_valore_coerente(TagProfilo::vuoto));
static_assert(disposizione_valore_coerente(TagProfilo::intero));
static_assert(disposizione_valore_coerente(TagProfilo::doppio));

}  // namespace scenario::formato
