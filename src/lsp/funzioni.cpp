/*
 * Answers the editor's requests about an open description: findings become diagnostics and quick
 * fixes, records become hovers, inline hints and the outline. Findings and records count lines and
 * bytes from 1, while the editor counts lines from 0 and columns in its own units, so places pass
 * through posizione or byte_della_colonna on their way. Hovers and hints both take a value's cell
 * from cella_del_valore, so they agree. The answers are JSON in the form of the Language Server
 * Protocol.
 */
#include "lsp/funzioni.h"

#include <algorithm>
#include <cstdio>

#include "documents/chilometri.h"
#include "lsp/riferimento.h"
#include "model/arrotonda.h"
#include "model/celle_record.h"
#include "model/codifica_cella.h"
#include "model/guasto.h"
#include "platform/percorso.h"
#include "verifica/testi.h"

namespace scenario::lsp {

using nlohmann::json;
using verifica::Record;
using verifica::Segnalazione;
using verifica::Valore;

namespace {

// Takes line and byte from 0. A byte offset is not a column for the editor, whose units depend on
// the agreed encoding `c`.
json posizione(const Documento& d, size_t linea, size_t byte, Codifica c) {
    return {{"line", linea}, {"character", colonna_editor(d.testo, linea, byte, c)}};
}

json intervallo(const Documento& d, size_t l0, size_t b0, size_t l1, size_t b1, Codifica c) {
    return {{"start", posizione(d, l0, b0, c)}, {"end", posizione(d, l1, b1, c)}};
}

// Where a finding's text stands on its line: a key or text field up to its comma, a
// number up to its blank; a finding at no field, its whole line.
size_t fine_del_campo(std::string_view riga, size_t inizio) {
    // At or before the first character that is not blank the field is the key, which may hold
    // blanks inside. In "segnale, 100 , 2" a start at byte 9 ends at byte 12, before the blank.
    const size_t primo = riga.find_first_not_of(" \t");
    const bool chiave = primo == std::string_view::npos || inizio <= primo;
    size_t fine = inizio;
    while (fine < riga.size() && riga[fine] != ',' &&
           (chiave || (riga[fine] != ' ' && riga[fine] != '\t')))
        ++fine;
    while (fine > inizio && (riga[fine - 1] == ' ' || riga[fine - 1] == '\t')) --fine;
    // A result equal to the start, as at a comma or at the line's end, tells tratto_di that no
    // field stands there.
    return fine;
}

// Lines and bytes from 0, the end byte being the one after the last.
struct Tratto {
    size_t l0, b0, l1, b1;
};

Tratto tratto_di(const Documento& d, const Segnalazione& s) {
    // The lower limit of 1 keeps a line or column of 0 from wrapping to a huge number when it
    // becomes a size_t.
    const size_t l = static_cast<size_t>(std::max(s.linea, 1) - 1);
    const std::string_view riga = riga_byte(d.testo, l);
    const size_t b = std::min(static_cast<size_t>(std::max(s.colonna, 1) - 1), riga.size());
    // A finding over several lines is marked from its column to the end of its last line, before
    // any narrowing to a field.
    if (s.ultima_linea > s.linea) {
        const auto u = static_cast<size_t>(s.ultima_linea - 1);
        return {l, b, u, riga_byte(d.testo, u).size()};
    }
    // The exact count goes before the search for a field, because azioni replaces just this range
    // with the new text.
    if (s.byte_sostituiti > 0) return {l, b, l, std::min(riga.size(), b + s.byte_sostituiti)};
    const size_t fine = fine_del_campo(riga, b);
    if (fine == b) return {l, 0, l, riga.size()};
    return {l, b, l, fine};
}

// The finding's line as scenario-check prints it, without "FILE:LINE:COLUMN: severity: ".
std::string messaggio(const Segnalazione& s) {
    const std::string r = verifica::riga(s);
    const std::string testa = s.file + ":" + std::to_string(s.linea) + ":" +
                              std::to_string(s.colonna) + ": " +
                              (s.gravita == verifica::Gravita::errore ? "errore: " : "avviso: ");
    // If the head built here ever differs from the one verifica::riga writes, the whole line is
    // shown rather than a cut one.
    return r.starts_with(testa) ? r.substr(testa.size()) : r;
}

json diagnostica(const Documento& d, const Segnalazione& s, Codifica c) {
    const Tratto t = tratto_di(d, s);
    // In the protocol, severity 1 is an error and 2 a warning.
    json j = {{"range", intervallo(d, t.l0, t.b0, t.l1, t.b1, c)},
              {"severity", s.gravita == verifica::Gravita::errore ? 1 : 2},
              {"source", "scenario-check"},
              {"message", messaggio(s)}};
    // An error the compile would set carries its status code.
    constexpr std::string_view codice = "codice_errore ";
    // "codice_errore 25" gives the number 25 as the code; with no number after the prefix the
    // field is left out.
    if (s.cosa.starts_with(codice)) {
        int n = 0;
        if (std::sscanf(s.cosa.c_str() + codice.size(), "%d", &n) == 1) j["code"] = n;
    } else {
        j["code"] = s.gravita == verifica::Gravita::errore ? "errore" : "avviso";
    }
    return j;
}

// The findings cover both files of the pair, so each document takes its own. A document without a
// path is refused first, since its empty name would match a finding without a file.
bool di_questo(const Documento& d, const Segnalazione& s) {
    return !d.percorso.empty() && s.file == utf8_del_percorso(d.percorso);
}

std::string esadecimale(uint32_t v) {
    // Room for "U+", the eight digits a 32-bit value can need and the final zero.
    char b[16];
    std::snprintf(b, sizeof b, "U+%04X", v);
    return b;
}

}  // namespace

json diagnostiche(const Documento& d, const Analisi& a, Codifica c) {
    json tutte = json::array();
    for (const Segnalazione& s : a.segnalazioni())
        if (di_questo(d, s)) tutte.push_back(diagnostica(d, s, c));
    // A character the code page lacks is saved as "?" by the editor's conversion.
    for (const Mancante& m : d.testo.mancanti) {
        Segnalazione s{utf8_del_percorso(d.percorso),
                       m.linea,
                       m.colonna,
                       verifica::Gravita::avviso,
                       "carattere " + esadecimale(m.punto) +
                           " che Windows-1252 non ha: salvato nel file diventa \"?\"",
                       "?",
                       "un carattere di Windows-1252",
                       "sostituirlo, per esempio con la lettera senza segni"};
        // One "?" took the character's place, so one byte is marked. azioni goes only through the
        // findings of Analisi, so this one gets no quick fix.
        s.byte_sostituiti = 1;
        tutte.push_back(diagnostica(d, s, c));
    }
    return tutte;
}

// ---- the records under the cursor ----

namespace {

// The place right after the last byte counts too, so a cursor at the end of a word still finds it:
// column 5 and length 3 take columns 5 to 8. An empty value is found at its one column.
bool dentro(int32_t linea, int32_t colonna, size_t lunghezza, int32_t l, int32_t b) {
    return l == linea && b >= colonna && b <= colonna + static_cast<int32_t>(lunghezza);
}

struct Trovato {
    // Points into the reading the Analisi keeps, and must not outlive it.
    const Record* record = nullptr;
    int valore = -1;  // -1 the key, the number of a value, or the text's after them
};

// Takes line and byte from 1, as the records count them. Key, values and text are tried in this
// order, and the first hit wins where two of them touch.
Trovato trovato_a(Analisi& a, int file, int32_t l, int32_t b) {
    for (const Record& r : a.lettura().record) {
        if (r.file != file) continue;
        if (dentro(r.linea, r.colonna, verifica::senza_spazi_finali(r.chiave).size(), l, b))
            return {&r, -1};
        for (size_t i = 0; i < r.valori.size(); ++i)
            if (dentro(r.valori[i].linea, r.valori[i].colonna, r.valori[i].lunghezza, l, b))
                return {&r, static_cast<int>(i)};
        // The text gets the number after the last value, by which testo_valore tells it from one.
        if (r.linea_testo != 0 && dentro(r.linea_testo, r.colonna_testo, r.testo.size(), l, b))
            return {&r, static_cast<int>(r.valori.size())};
    }
    return {};
}

std::string campo_in_parole(char campo) {
    if (campo == 't') return "testo";
    // Letters other than t, l and h are described as 8 bits.
    return std::string(campo == 'l'   ? "32 bit"
                       : campo == 'h' ? "16 bit"
                                      : "8 bit") +
           ", da " + std::to_string(minimo_campo(campo)) + " a " +
           std::to_string(massimo_campo(campo));
}

std::string km(const Voci* voci, int64_t p) {
    // Tested before the cast, which would turn a value beyond 32 bits into another position.
    if (!voci || p < INT32_MIN || p > INT32_MAX) return {};
    const auto k = progressiva_km(*voci, static_cast<int32_t>(p));
    // suggerimenti cuts the first twelve characters, "progressiva " with its blank, so a change of
    // this word must be made there too.
    return k ? "progressiva " + testo_km(*k) : std::string{};
}

std::string con_km(std::string t, const std::string& k) {
    return k.empty() ? t : t + ", " + k;
}

std::string cella_in_parole(int32_t n) {
    return "cella " + std::to_string(n) + " (da " + verifica::metri(metro_della_cella(n)) + ")";
}

// What a station's type makes of its zone and its cells.
std::string zona(const Record& r) {
    // The zone's arithmetic can leave 32 bits; the exception is turned into text here, so that the
    // hover still has an answer.
    try {
        const auto tipo = static_cast<int32_t>(r.v(1));
        const ZonaStazione z =
            zona_stazione(static_cast<int32_t>(r.v(0)), tipo, static_cast<int32_t>(r.v(2)),
                          static_cast<int32_t>(r.v(5)));
        std::string t = "zona da " + verifica::metri(z.inizio) + " a " + verifica::metri(z.fine);
        // The end cell is asked for only when neither the type nor the end of the zone rules it
        // out.
        if (tipo >= primo_tipo_senza_fine || !ha_cella_fine_stazione(z.fine))
            return t + ", nessuna cella di fine";
        t += ", cella di fine " + std::to_string(cella_fine_stazione(z.fine));
        return t + (tipo == 5 || tipo == 6 ? ", senza marcatori" : ", con quattro marcatori");
    } catch (const GuastoLettura&) {
        return "zona oltre i 32 bit: la lettura si ferma con il codice 25";
    }
}

// Tens 3 and units 4 under the name par1 give "par1 = 3 × 10 + 4 = 34".
std::string per_campo(const char* nome, int64_t decine, int64_t unita) {
    return std::string(nome) + " = " + std::to_string(decine) + " × 10 + " + std::to_string(unita) +
           " = " + std::to_string(decine * 10 + unita);
}

// What the value becomes in the compiled files, as far as the compile computes it.
std::string diventa(const Record& r, size_t i, const Voci* voci) {
    const int64_t v = r.v(i);
    const auto p = static_cast<int32_t>(r.v(0));
    // Values that decide a cell are answered here. The positions of curves and stations get none
    // from cella_del_valore and go on to the switch.
    if (const auto n = cella_del_valore(r, i)) {
        std::string t = cella_in_parole(*n);
        // A multiple of 50 falls on a cell exactly and needs no note: 120 gets it, 150 does not.
        if (v % 50 != 0 && i == 0 && r.genere != Genere::stazione)
            t += ", la posizione arrotondata alla cella";
        return con_km(t, km(voci, v));
    }
    switch (r.genere) {
        case Genere::curva:
            if (i == 0) return con_km("nessuna cella: il profilo gira da qui", km(voci, v));
            break;
        case Genere::rallentamento:
            if (i == 2) {
                // The end cell comes from the start and this value together, so the record's first
                // value is passed too.
                const CelleRallentamento c = celle_rallentamento(p, static_cast<int32_t>(v));
                return "fine nella " + cella_in_parole(c.fine);
            }
            break;
        case Genere::stazione:
            if (i == 0) return con_km(zona(r), km(voci, v));
            // The type and the value after it shape the same zone as the position, so all three
            // show it whole.
            if (i == 1 || i == 2) return zona(r);
            break;
        case Genere::velocita:
            // The speed goes to its stored form and back, so the text shows what the file will
            // hold and not what was typed. A speed that does not fit the byte gets no text.
            if (i == 1 && velocita_nel_byte(static_cast<int32_t>(v)))
                return "vel_limite " +
                       std::to_string(km_h(quinto_della_velocita(static_cast<int32_t>(v)))) +
                       " km/h";
            break;
        case Genere::pendenza:
            // The slope, too, passes through its byte and back before it is shown.
            if (i == 1)
                return "pendenza scritta " +
                       std::to_string(per_mille(byte_pendenza(static_cast<int32_t>(v)))) +
                       " per mille";
            break;
        case Genere::aderenza:
            // Only the low eight bits are kept: 300 is shown as 44 and -1 as 255.
            if (i == 1) return "aderenza scritta " + std::to_string(v & 0xFF);
            break;
        case Genere::segnale:
            // A compiled parameter joins two or three values of the record, so each of them shows
            // the whole sum.
            switch (i) {
                case 2:
                case 7:
                    return per_campo("par1", r.v(2), r.v(7));
                case 3:
                case 8:
                    return per_campo("par2", r.v(3), r.v(8));
                case 4:
                case 9:
                    return per_campo("par3", r.v(4), r.v(9));
                case 1:
                case 5:
                case 6:
                    // With rapp 2, sx 1 and dx 2 the sum is 20 + 3 + 2 = 25.
                    return "par4 = rapp × 10 + sx × 3 + dx = " +
                           std::to_string(r.v(5) * 10 + r.v(1) * 3 + r.v(6));
                default:
                    break;
            }
            break;
        default:
            break;
    }
    return {};
}

std::string lettura_del_valore(const Valore& v) {
    // A 0 is reported as no number when its token holds anything besides signs and zeros: "abc"
    // is, "-0" and "000" are not.
    std::string t = "letto " + std::to_string(v.valore);
    if (v.lunghezza == 0)
        t = "campo vuoto, letto 0";
    else if (v.valore == 0 && v.token().find_first_not_of("+-0") != std::string_view::npos)
        t = "\"" + verifica::leggibile(v.token()) + "\" non e' un numero: letto 0";
    // Added after any of the three wordings above, since the limits are tested on the value as
    // read.
    if (v.valore < v.minimo() || v.valore > v.massimo())
        t += ", fuori dal campo: la lettura si ferma con il codice 25";
    return t;
}

std::string testo_chiave(const Record& r, const VoceRiferimento* voce) {
    std::string t = "**`" + std::string(r.canonica) + "`**";
    const std::string_view k = verifica::senza_spazi_finali(r.chiave);
    if (k != r.canonica) t += " (scritto `" + verifica::leggibile(k) + "`)";
    t += "\n\n";
    if (r.genere == Genere::curva) {
        const double s = svolta_della_chiave(r.chiave);
        // "curva" itself has no s, so in curvas3 the letter is the side, left; curvad3 has none
        // and is right.
        const bool sinistra = r.chiave.find_first_of("sS") != std::string_view::npos;
        char b[64];
        std::snprintf(b, sizeof b, "curva a %s, svolta %g radianti al metro\n\n",
                      sinistra ? "sinistra" : "destra", s);
        // A turn of 0 adds no line.
        if (s != 0.0) t += b;
    }
    // Without a reference entry the hover ends with the key and its turn.
    if (!voce) return t;
    if (!voce->testo.empty()) t += voce->testo + "\n\n";
    for (size_t i = 0; i < voce->campi.size(); ++i)
        t += std::to_string(i + 1) + ". " + voce->campi[i].valore + " (" +
             voce->campi[i].larghezza + ")\n";
    return t;
}

std::string testo_valore(const Record& r, size_t i, const VoceRiferimento* voce, const Voci* voci) {
    const bool testo = i >= r.valori.size();
    // An index without a field in the rule counts as text, for which campo_in_parole gives no
    // limits.
    const char campo = r.regola && i < r.regola->campi.size() ? r.regola->campi[i] : 't';
    std::string t = "**`" + std::string(r.canonica) + "`**, valore " + std::to_string(i + 1);
    if (voce && i < voce->campi.size()) {
        const CampoRiferimento& f = voce->campi[i];
        t += ": " + f.valore + " (" + campo_in_parole(campo) + ")\n\n";
        if (!f.dove.empty()) t += "**Dove va:** " + f.dove + "\n\n";
        if (!f.cambia.empty()) t += "**Che cosa cambia:** " + f.cambia + "\n\n";
    } else {
        t += " (" + campo_in_parole(campo) + ")\n\n";
    }
    // The text has no element in r.valori, so it must return before the access below.
    if (testo) return t + "scritto `" + verifica::leggibile(r.testo) + "`\n";
    const Valore& v = r.valori[i];
    t += "**Qui:** " + lettura_del_valore(v);
    const std::string d = diventa(r, i, voci);
    if (!d.empty()) t += "; " + d;
    return t + "\n";
}

}  // namespace

std::optional<int32_t> cella_del_valore(const Record& r, size_t i) {
    // Records with a value outside its field get no cell; the casts to 32 bits below count on
    // this.
    if (i >= r.valori.size() || !r.valori_nei_campi) return std::nullopt;
    const auto p = static_cast<int32_t>(r.v(i));
    switch (r.genere) {
        case Genere::segnale:
        case Genere::indicatori:
        case Genere::cartello:
        case Genere::rallentamento:
            if (i == 0) return cella_di(p);
            break;
        case Genere::pendenza:
        case Genere::velocita:
        case Genere::aderenza:
            // Dividing by 50.0 leaves the fraction to arrotonda: 120 gives 2.4, which a whole
            // division would already have cut to 2.
            if (i == 0) return arrotonda(p / 50.0);
            break;
        case Genere::abbattimento:
            if (i == 0) return cella_abbattimento(p);
            break;
        case Genere::montagna:
            // Both cells depend on both values. `p` is the value asked about, so it is the first
            // argument here and the second in the next case.
            if (i == 0) return celle_montagna(p, static_cast<int32_t>(r.v(1))).prima;
            if (i == 1) return celle_montagna(static_cast<int32_t>(r.v(0)), p).ultima;
            break;
        default:
            break;
    }
    return std::nullopt;
}

json hover(const Documento& d, Analisi& a, int file, Posizione p, Codifica c) {
    const size_t b = byte_della_colonna(d.testo, p.linea, p.colonna, c);
    // Both numbers go up by one, from the editor's count to the records'.
    const Trovato t =
        trovato_a(a, file, static_cast<int32_t>(p.linea) + 1, static_cast<int32_t>(b) + 1);
    // Becomes a JSON null, the protocol's answer for nothing to show.
    if (!t.record) return nullptr;
    const Record& r = *t.record;
    const VoceRiferimento* voce = voce_riferimento(r.canonica);
    std::string testo = t.valore < 0
                            ? testo_chiave(r, voce)
                            : testo_valore(r, static_cast<size_t>(t.valore), voce, a.voci());
    // The page's markdown is the hover's; a description in the code page is shown in UTF-8.
    return {{"contents", {{"kind", "markdown"}, {"value", testo}}}};
}

json suggerimenti(const Documento& d, Analisi& a, int file, Posizione da, Posizione a_,
                  Codifica c) {
    json tutti = json::array();
    for (const Record& r : a.lettura().record) {
        if (r.file != file) continue;
        // No value past the second can get a hint, and the second only in a mountain stretch.
        for (size_t i = 0; i < r.valori.size() && i < 2; ++i) {
            const Valore& v = r.valori[i];
            const auto l = static_cast<uint32_t>(v.linea - 1);
            // Only the lines of the requested range are compared, not its columns.
            if (l < da.linea || l > a_.linea) continue;
            const auto n = cella_del_valore(r, i);
            const bool curva = r.genere == Genere::curva && i == 0;
            // The positions of curves and stations have no cell but may still show a kilometre;
            // other values without a cell are passed over.
            if (!n && !curva && !(r.genere == Genere::stazione && i == 0)) continue;
            std::string etichetta =
                n ? "cella " + std::to_string(*n) + " · " + verifica::metri(metro_della_cella(*n))
                  : std::string{};
            const std::string k = km(a.voci(), v.valore);
            // The cut takes off "progressiva ". After a cell the kilometre follows a dot,
            // otherwise "km " opens the label.
            if (!k.empty()) etichetta += (etichetta.empty() ? "km " : " · km ") + k.substr(12);
            // Reached by a curve or a station when no kilometre is known for its position.
            if (etichetta.empty()) continue;
            // The byte just after the value, counted from 0, where the hint is drawn.
            const size_t fine = static_cast<size_t>(v.colonna - 1) + v.lunghezza;
            tutti.push_back({{"position", posizione(d, l, fine, c)},
                             {"label", etichetta},
                             {"kind", 1},
                             {"paddingLeft", true}});
        }
    }
    return tutti;
}

namespace {

bool intestazione(std::string_view riga) {
    const size_t i = riga.find_first_not_of(" \t");
    // Text after the closing bracket does not matter, but a "[" that is never closed is no header.
    return i != std::string_view::npos && riga[i] == '[' &&
           riga.find(']', i) != std::string_view::npos;
}

json simbolo(const Documento& d, const std::string& nome, const std::string& dettaglio, int tipo,
             size_t linea, Codifica c) {
    const size_t fine = riga_byte(d.testo, linea).size();
    // The protocol wants the selection range inside the full one. simboli later moves only the end
    // of the full range, and only forward, so this holds.
    const json r = intervallo(d, linea, 0, linea, fine, c);
    json s = {{"name", nome}, {"kind", tipo}, {"range", r}, {"selectionRange", r}};
    if (!dettaglio.empty()) s["detail"] = dettaglio;
    return s;
}

}  // namespace

json simboli(const Documento& d, Analisi& a, int file, Codifica c) {
    json sezioni = json::array();
    // Runs in step with `sezioni`, one line number for each section, in rising order as the binary
    // search below needs.
    std::vector<size_t> righe_sezioni;
    for (size_t l = 0; l < righe(d.testo); ++l) {
        const std::string_view riga = riga_byte(d.testo, l);
        if (!intestazione(riga)) continue;
        const std::string nome(verifica::senza_spazi_finali(riga.substr(riga.find('['))));
        sezioni.push_back(simbolo(d, per_editore(d.testo, nome), "", 3, l, c));
        // Set even for a section that stays empty, so that records can be appended without a test.
        sezioni.back()["children"] = json::array();
        righe_sezioni.push_back(l);
    }
    // Each section spans the lines up to the next one.
    for (size_t i = 0; i < righe_sezioni.size(); ++i) {
        const size_t ultima =
            i + 1 < righe_sezioni.size() ? righe_sezioni[i + 1] - 1 : righe(d.testo) - 1;
        sezioni[i]["range"]["end"] = posizione(d, ultima, riga_byte(d.testo, ultima).size(), c);
    }
    for (const Record& r : a.lettura().record) {
        if (r.file != file || r.valori.empty() || righe_sezioni.empty()) continue;
        const int64_t p = r.v(0);
        std::string nome;
        std::string dettaglio = verifica::metri(p);
        // Filled with the protocol's symbol kinds: 23 a struct, 24 an event, 15 a string, 16 a
        // number.
        int tipo = 0;
        switch (r.genere) {
            case Genere::stazione:
                nome = per_editore(d.testo, verifica::senza_spazi_finali(r.testo));
                tipo = 23;
                break;
            case Genere::segnale:
                nome = "segnale " + verifica::metri(p);
                dettaglio.clear();
                tipo = 24;
                break;
            case Genere::cartello:
                nome = "cartello " + verifica::metri(p);
                dettaglio = per_editore(d.testo, verifica::senza_spazi_finali(r.testo));
                tipo = 15;
                break;
            case Genere::indicatori:
                nome = "indicatori_vmax " + verifica::metri(p);
                dettaglio.clear();
                tipo = 16;
                break;
            default:
                // Goes on to the next record, not just out of the switch: other kinds are not in
                // the outline.
                continue;
        }
        // The protocol does not allow a symbol with an empty name.
        if (nome.empty()) nome = "(senza nome)";
        const std::string k = km(a.voci(), p);
        if (!k.empty()) dettaglio += (dettaglio.empty() ? "" : ", ") + k;
        const auto l = static_cast<size_t>(r.linea - 1);
        const auto sezione = std::upper_bound(righe_sezioni.begin(), righe_sezioni.end(), l);
        if (sezione == righe_sezioni.begin()) continue;
        sezioni[static_cast<size_t>(sezione - righe_sezioni.begin() - 1)]["children"].push_back(
            simbolo(d, nome, dettaglio, tipo, l, c));
    }
    return sezioni;
}

json azioni(const Documento& d, const Analisi& a, Posizione da, Posizione a_, Codifica c) {
    json tutte = json::array();
    for (const Segnalazione& s : a.segnalazioni()) {
        // Without replaced bytes tratto_di would give a whole field or line, and the edit would
        // overwrite all of it.
        if (!di_questo(d, s) || s.byte_sostituiti == 0 || s.volte > 1) continue;
        const auto l = static_cast<uint32_t>(s.linea - 1);
        if (l < da.linea || l > a_.linea) continue;
        const Tratto t = tratto_di(d, s);
        const std::string nuovo = per_editore(d.testo, s.sostituto);
        json modifica = {{"range", intervallo(d, t.l0, t.b0, t.l1, t.b1, c)}, {"newText", nuovo}};
        // The diagnostic is built again by the function diagnostiche uses, so the editor can match
        // the action to the mark it already shows.
        tutte.push_back({{"title", "Scrivere \"" + nuovo + "\""},
                         {"kind", "quickfix"},
                         {"isPreferred", true},
                         {"diagnostics", json::array({diagnostica(d, s, c)})},
                         {"edit", {{"changes", {{d.uri, json::array({modifica})}}}}}});
    }
    return tutte;
}

}  // namespace scenario::lsp
