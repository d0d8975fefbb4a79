#pragma once
// The fuzz target's checks of the driver's documents: the card and the order of every
// compiled train keep their forms' widths, and any bytes taken as an author's notes come
// out as Windows-1252 lines each ended by CR LF.
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "app/compila.h"
#include "documents/documenti_treno.h"
#include "documents/note_autore.h"

namespace scenario::fuzz {

inline void esigi_documento(bool condizione, const char* cosa, long valore = 0) {
    if (condizione) return;
    std::fprintf(stderr, "scenario_fuzz: %s (%ld)\n", cosa, valore);
    std::abort();
}

// Lines 13 to 47 of every 49-line card are 83 characters; lines 7 to 37 of every 45-line
// order are 82.
inline void verifica_documenti(const Compilato& c) {
    const TrenoCompilato t{c.voci, c.letture};
    const auto scheda = righe_scheda_treno(t);
    esigi_documento((scheda.size() - 1) % 49 == 0, "righe della scheda", long(scheda.size()));
    for (size_t i = 0; i + 1 < scheda.size(); ++i)
        if (i % 49 >= 13 && i % 49 <= 47)
            esigi_documento(scheda[i].size() == 83, "riga della scheda", long(i));
    const auto ordine = righe_rallentamenti_treno(t);
    esigi_documento((ordine.size() - 1) % 45 == 0, "righe dell'ordine", long(ordine.size()));
    for (size_t i = 0; i + 1 < ordine.size(); ++i)
        if (i % 45 >= 7 && i % 45 <= 37)
            esigi_documento(ordine[i].size() == 82, "riga dell'ordine", long(i));
}

// `byte` as notes: every CR is followed by LF and every LF follows a CR, the text ends
// with them (unless empty), and notes not read as UTF-8 keep every other byte.
inline void verifica_note(std::string_view byte) {
    const NoteConvertite n = converti_note(byte);
    const std::string& o = n.byte;
    for (size_t i = 0; i < o.size(); ++i) {
        if (o[i] == '\r') esigi_documento(i + 1 < o.size() && o[i + 1] == '\n', "CR senza LF");
        if (o[i] == '\n') esigi_documento(i > 0 && o[i - 1] == '\r', "LF senza CR");
    }
    esigi_documento(o.empty() || o.ends_with("\r\n"), "note senza CR LF in fondo");
    if (n.utf8) return;
    std::string a, b;
    for (char ch : byte)
        if (ch != '\r' && ch != '\n') a += ch;
    for (char ch : o)
        if (ch != '\r' && ch != '\n') b += ch;
    esigi_documento(a == b, "note in Windows-1252 cambiate");
}

}  // namespace scenario::fuzz
