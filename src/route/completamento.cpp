#include "route/completamento.h"

#include <algorithm>
#include <optional>

#include "model/codici.h"

namespace scenario {

namespace {

constexpr int16_t codice_pieno = 180;
// At this speed or above a slowdown gets no code points inside it.
constexpr int16_t velocita_senza_codici = 110;
constexpr int32_t passo_interno = 8;     // 400 m between code points inside a slowdown
constexpr int32_t ricerca_segnale = 12;  // cells after the end searched for the next signal
constexpr int32_t sguardo_avviso = 20;   // cells before a warning point searched for signals
constexpr int32_t prima_cella_avviso = 3;

bool esiste(const Stato& s, int32_t c) {
    return c >= 0 && c <= s.numero_celle();
}

// A cell outside the array is never free and never of any kind: the pass reads and
// writes percorso only.
bool libera(const Stato& s, int32_t c) {
    return esiste(s, c) && cella_libera(s.percorso[static_cast<size_t>(c)]);
}

bool ha_tipo(const Stato& s, int32_t c, uint8_t tipo) {
    return esiste(s, c) && s.percorso[static_cast<size_t>(c)].tipo == tipo;
}

Cella& cella(Stato& s, int32_t c) {
    return s.percorso[static_cast<size_t>(c)];
}

void piazza_codice(Stato& s, int32_t c) {
    Cella& x = cella(s, c);
    x.tipo = tipo_codice;
    x.par1 = codice_pieno;
}

void abbassa_codice(Stato& s, int32_t c) {
    Cella& x = cella(s, c);
    x.par1 = std::min<int16_t>(codice_pieno, x.par1);
}

// These codes come from the pass, not from a description record.
void segnala(Stato& s, int32_t codice, int32_t c) {
    s.codice_errore = codice;
    s.posizione_errore = c * 50;
    s.sorgente_errore = {};
}

// A signal before a warning point: a code point in one of the two cells before it, or
// the code point already there capped at 180.
void codice_prima_del_segnale(Stato& s, int32_t g) {
    if (libera(s, g - 1)) return piazza_codice(s, g - 1);
    if (libera(s, g - 2)) return piazza_codice(s, g - 2);
    if (ha_tipo(s, g - 1, tipo_codice)) return abbassa_codice(s, g - 1);
    if (ha_tipo(s, g - 2, tipo_codice)) return abbassa_codice(s, g - 2);
    segnala(s, codice_completamento_segnale, g);
}

void avviso(Stato& s, int32_t n) {
    for (int32_t a = 1; a <= sguardo_avviso && n - a >= prima_cella_avviso; ++a)
        if (ha_tipo(s, n - a, tipo_segnale)) codice_prima_del_segnale(s, n - a);
}

// One of the three groups before a slowdown start: cells n - d, n - d - 1, n - d - 2.
void gruppo(Stato& s, int32_t n, int32_t d) {
    for (int32_t c = n - d; c >= n - d - 2; --c)
        if (libera(s, c)) return piazza_codice(s, c);
    segnala(s, codice_completamento_inizio, n);
}

// The step of the walk where a code point is due at cell w; sets the counter.
void passo(Stato& s, int32_t w, int32_t& contatore) {
    if (libera(s, w)) {
        piazza_codice(s, w);
        contatore = 0;
    } else if (libera(s, w - 1)) {
        piazza_codice(s, w - 1);
        contatore = 1;
    } else if (libera(s, w + 1)) {
        piazza_codice(s, w + 1);
        contatore = -1;
    } else {
        segnala(s, codice_completamento_interno, w);
    }
}

// Walks from the start cell n to the slowdown's end cell, placing code points when
// `codici` is set. A walk that reaches the last cell without meeting an end cell stops
// there and finds none.
std::optional<int32_t> cammina(Stato& s, int32_t n, bool codici) {
    const int32_t ultima = s.numero_celle();
    int32_t contatore = 0;
    for (int32_t w = n + 1; w <= ultima; ++w) {
        ++contatore;
        if (codici && contatore == passo_interno) passo(s, w, contatore);
        if (ha_tipo(s, w, tipo_fine_rallentamento)) return w;
    }
    return std::nullopt;
}

// The first signal within 12 cells after the end cell w gets a code point before it.
void segnale_dopo_fine(Stato& s, int32_t w) {
    const int32_t ultima = std::min(w + ricerca_segnale, s.numero_celle());
    for (int32_t f = w; f <= ultima; ++f) {
        if (!ha_tipo(s, f, tipo_segnale)) continue;
        if (libera(s, f - 1)) return piazza_codice(s, f - 1);
        if (libera(s, f - 2)) return piazza_codice(s, f - 2);
        return segnala(s, codice_completamento_interno, w);
    }
}

void inizio(Stato& s, int32_t n) {
    if (n > 7) gruppo(s, n, 5);
    if (n > 13) gruppo(s, n, 11);
    if (n > 20) gruppo(s, n, 18);
    const bool codici = cella(s, n).par1 < velocita_senza_codici;
    if (auto fine = cammina(s, n, codici)) segnale_dopo_fine(s, *fine);
}

}  // namespace

void completa_codici(Stato& s) {
    const int32_t ultima_cella = s.numero_celle() - 2;
    for (int32_t n = 1; n <= ultima_cella; ++n) {
        const uint8_t tipo = cella(s, n).tipo;
        if (tipo == tipo_avviso_rallentamento)
            avviso(s, n);
        else if (tipo == tipo_inizio_rallentamento)
            inizio(s, n);
    }
}

}  // namespace scenario
