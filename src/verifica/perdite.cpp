/*
 * Turns the records that the compile lost into warnings, each placed on the line and column where
 * the author can act. The work has three steps in a fixed order: a LuoghiPerdite is built from the
 * compile's list of losses, the walk hands it records through record(), and perdite() then looks
 * each loss up and words it. File index and line are the shared key, so the sort and both searches
 * must order by that same pair. A loss that the walk never matched still gets its warning, on the
 * record's own line, at column 1 and with no quoted value.
 */
#include "verifica/perdite.h"

#include <algorithm>

#include "platform/cp1252.h"
#include "verifica/testi.h"

namespace scenario::verifica {

namespace {

// The station case leaves the switch for the final return, so a value outside the enumerators also
// reads as a station and no path ends without a result.
std::string_view nome_di(CosaTracciata c) {
    switch (c) {
        case CosaTracciata::pendenza:
            return "la pendenza";
        case CosaTracciata::montagna:
            return "il tratto di montagna";
        case CosaTracciata::indicatore:
            return "l'indicatore di velocita'";
        case CosaTracciata::cartello:
            return "il cartello";
        case CosaTracciata::velocita:
            return "il limite di velocita'";
        case CosaTracciata::aderenza:
            return "l'aderenza";
        case CosaTracciata::segnale:
            return "il segnale";
        case CosaTracciata::rallentamento:
            return "il rallentamento";
        case CosaTracciata::abbattimento:
            return "l'abbattimento";
        case CosaTracciata::stazione:
            break;
    }
    return "la stazione";
}

std::string dove(const std::string& file, int32_t linea) {
    return file + ":" + std::to_string(linea);
}

// What took the place, as the author finds it: "la fine della stazione X (F:27)".
std::string descritto(const AlPosto& a, bool cella) {
    std::string d;
    // A station's name is converted from Windows-1252 here, because the message it joins is UTF-8
    // text; the other kinds have fixed wording and show no name.
    if (a.cosa == CosaTracciata::stazione)
        d = std::string(cella ? "la fine della stazione " : "la stazione ") + da_cp1252(a.nome);
    else
        d = std::string(nome_di(a.cosa));
    return d + " (" + dove(a.file, a.linea) + ")";
}

// The same 0 and 1 that Record::file carries, so a loss known by file name can be matched to a
// record of the walk; any name other than the line description's counts as 1.
int file_di(const IngressoVerifica& in, const Perdita& p) {
    return p.file == in.descrizioni.linea.nome ? 0 : 1;
}

// Compares a stored place with a bare key for lower_bound; it must agree with the order the
// constructor sorts by, or the searches miss.
bool prima(const LuoghiPerdite::Luogo& a, const std::pair<int, int32_t>& b) {
    return std::pair{a.file, a.linea} < b;
}

}  // namespace

LuoghiPerdite::LuoghiPerdite(const IngressoVerifica& in, const ElencoPerdite& p) {
    for (const Perdita& x : p.prime) luoghi_.push_back({file_di(in, x), x.linea});
    std::sort(luoghi_.begin(), luoghi_.end(), [](const Luogo& a, const Luogo& b) {
        return std::pair{a.file, a.linea} < std::pair{b.file, b.linea};
    });
}

// Copies what it needs out of the record, since the walk may reuse the record and its values for
// the next one. The first record with values on a line fills the place, and later ones on that
// line are turned away by visto. A record without values leaves the place unseen.
void LuoghiPerdite::record(const Record& r) {
    if (luoghi_.empty() || r.valori.empty()) return;
    const auto l =
        std::lower_bound(luoghi_.begin(), luoghi_.end(), std::pair{r.file, r.linea}, prima);
    if (l == luoghi_.end() || l->file != r.file || l->linea != r.linea || l->visto) return;
    l->visto = true;
    l->linea_valore = r.valori[0].linea;
    l->colonna = r.valori[0].colonna;
    l->posizione = r.valori[0].valore;
    if (r.valori.size() > 1) {
        l->linea_due = r.valori[1].linea;
        l->colonna_due = r.valori[1].colonna;
    }
}

// Null when the line has no place or no record filled it. Two losses on one line find the same
// first entry, the one record() filled. The pointer is good while this object lives.
const LuoghiPerdite::Luogo* LuoghiPerdite::di(int file, int32_t linea) const {
    const auto l = std::lower_bound(luoghi_.begin(), luoghi_.end(), std::pair{file, linea}, prima);
    return l != luoghi_.end() && l->file == file && l->linea == linea && l->visto ? &*l : nullptr;
}

void perdite(const IngressoVerifica& in, const EsitoCompilazione& e, const LuoghiPerdite& dove,
             std::vector<Segnalazione>& out) {
    for (const Perdita& p : e.perdite.prime) {
        const LuoghiPerdite::Luogo* rec = dove.di(file_di(in, p), p.linea);
        const int32_t linea = rec ? rec->linea_valore : p.linea;
        const int32_t colonna = rec ? rec->colonna : 1;
        const std::string letto = rec ? metri(rec->posizione) : "";
        const std::string cosa(nome_di(p.cosa));
        Segnalazione s{p.file, linea, colonna, Gravita::avviso, {}, letto, {}, {}};
        // The order of the tests matters: cell 0 stands for no known cell, so both messages that
        // name a cell come first, and al_posto is read again only once the reversed range has been
        // ruled out.
        if (p.cella != 0 && p.al_posto) {
            s.cosa = "la cella " + std::to_string(p.cella) + " e' " + descritto(*p.al_posto, true) +
                     ": " + cosa + " non compare";
            s.atteso = "una cella che nessun altro record occupa";
            s.rimedio = "spostare " + cosa + " di almeno 50 m o spostare cio' che occupa la cella";
        } else if (p.cella != 0) {
            s.cosa = "dalla cella " + std::to_string(p.cella) +
                     " nessuna cella tiene cio' che il record scrive: " + cosa + " non compare";
            s.atteso = "celle che nessun altro record riscrive";
            s.rimedio = "allontanare il record da quelli che ne riscrivono le celle";
        } else if (p.motivo == MotivoPerdita::fine_prima_dell_inizio) {
            s.cosa = cosa + " non compare: la fine (" + metri(p.b) + ") non viene dopo l'inizio (" +
                     metri(p.a) + ") di almeno una cella di 50 m";
            // The end is the value at fault, so the warning moves from the first value to the
            // second when the walk saw one.
            if (rec && rec->colonna_due > 0) s.linea = rec->linea_due, s.colonna = rec->colonna_due;
            s.letto = metri(p.b);
            // Widened before the sum so that a start near the 32-bit limit cannot overflow; a
            // start of 1000 asks for an end of at least 1050.
            s.atteso = "una fine di almeno " + metri(int64_t{p.a} + 50);
            s.rimedio = "scrivere l'inizio e poi la fine, in ordine di percorso";
        } else if (p.al_posto) {
            s.cosa = cosa + " non compare: " + descritto(*p.al_posto, false) +
                     " ne prende il posto prima che una cella lo riceva";
            s.atteso = "una posizione in un'altra cella di 50 m";
            s.rimedio = "togliere uno dei due record o allontanarli di almeno 50 m";
        } else {
            s.cosa = cosa + " non compare: il record non scrive nessuna cella";
            s.atteso = "una posizione entro la linea";
            s.rimedio = "controllare la posizione e i valori del record";
        }
        out.push_back(std::move(s));
    }
    // Losses beyond the listed ones share one closing warning on the last listed record. back()
    // needs prime to be non-empty here, and the total counts perdite_massime listed losses plus
    // the rest.
    if (e.perdite.altre == 0) return;
    const Perdita& ultima = e.perdite.prime.back();
    out.push_back({ultima.file, ultima.linea, 1, Gravita::avviso,
                   "altri " + std::to_string(e.perdite.altre) +
                       " record dopo questo non compaiono nelle tabelle",
                   std::to_string(perdite_massime + e.perdite.altre) + " record persi",
                   "record che compaiono", "correggere i record detti e ricontrollare"});
}

}  // namespace scenario::verifica
