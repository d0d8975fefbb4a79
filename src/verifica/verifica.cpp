#include "verifica/verifica.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <optional>

#include "verifica/avvisi.h"
#include "verifica/errori.h"
#include "verifica/perdite.h"
#include "verifica/raccolta.h"
#include "verifica/record.h"

namespace scenario::verifica {

namespace {

// An error at a value that is not a number follows from it: the value, read as 0, is
// told first in the error, and its own warning goes.
void cause_non_numeriche(std::vector<Segnalazione>& tutte) {
    for (Segnalazione& e : tutte) {
        if (e.gravita != Gravita::errore) continue;
        for (Segnalazione& a : tutte) {
            if (!a.non_numerico || a.file != e.file || a.linea != e.linea || a.colonna != e.colonna)
                continue;
            e.cosa = "\"" + a.letto + "\" non e' un numero e si legge 0, quindi " + e.cosa;
            e.rimedio = "scrivere il valore in cifre; " + e.rimedio;
            e.letto = a.letto;
            a.non_numerico = false;
            a.cosa.clear();  // taken into the error
        }
    }
    std::erase_if(tutte, [](const Segnalazione& s) { return s.cosa.empty(); });
}

}  // namespace

std::vector<Segnalazione> verifica(const IngressoVerifica& in) {
    // The whole compile first: when it ends clean there is no error to look for, and the
    // records need not be kept past their own warnings.
    const std::optional<EsitoCompilazione> intera = compilazione_intera(in);
    const bool con_errori = !intera || !pulita(*intera);
    const bool con_perdite = intera && !intera->perdite.prime.empty();
    Raccolta dei_record;
    AvvisiDeiRecord avvisi(in.descrizioni, dei_record);
    const ElencoPerdite nessuna;
    LuoghiPerdite dove(in, con_perdite ? intera->perdite : nessuna);
    // The places of lost records are looked for only when there are some: most pairs
    // lose none, and the walk calls this for every record.
    const OgniRecord ogni_record =
        con_perdite ? OgniRecord([&avvisi, &dove](const Record& r) {
            avvisi.record(r);
            dove.record(r);
        })
                    : OgniRecord([&avvisi](const Record& r) { avvisi.record(r); });
    Lettura l = leggi_record(in.descrizioni, in.con_profilo, ogni_record, con_errori);
    avvisi.fine(l);
    std::vector<Segnalazione> tutte;
    // Given in each other's place, every finding follows from that: it is the one told.
    if (con_errori && scambiate(l)) {
        const std::string& linea = in.descrizioni.linea.nome;
        const std::string& treno = in.descrizioni.treno.nome;
        tutte.push_back({linea, 1, 1, Gravita::errore,
                         "descrizioni scambiate: " + linea + " e' una descrizione di treno (" +
                             std::to_string(l.altrui[0]) + " chiavi del treno) e " + treno +
                             " una descrizione di linea (" + std::to_string(l.altrui[1]) +
                             " chiavi della linea)",
                         linea, "prima la descrizione della linea, poi quella del treno",
                         "scambiare i due file: " + treno + " come descrizione della linea, " +
                             linea + " come descrizione del treno"});
        return tutte;
    }
    std::vector<Segnalazione> trovati;
    if (con_errori) errori(in, l, intera, trovati);
    if (con_perdite) perdite(in, *intera, dove, trovati);
    Raccolta degli_errori;
    for (Segnalazione& s : trovati) degli_errori.push_back(std::move(s));
    for (auto* r : {&degli_errori, &l.avvisi, &dei_record}) {
        std::vector<Segnalazione> raccolte = std::move(*r).risultato();
        tutte.insert(tutte.end(), std::make_move_iterator(raccolte.begin()),
                     std::make_move_iterator(raccolte.end()));
    }
    cause_non_numeriche(tutte);
    // Line description first, then the train's; by line and column; errors before
    // warnings at the same place.
    const std::string& prima = in.descrizioni.linea.nome;
    std::stable_sort(tutte.begin(), tutte.end(), [&](const Segnalazione& a, const Segnalazione& b) {
        const bool la = a.file == prima, lb = b.file == prima;
        if (la != lb) return la;
        if (a.linea != b.linea) return a.linea < b.linea;
        if (a.colonna != b.colonna) return a.colonna < b.colonna;
        return a.gravita == Gravita::errore && b.gravita == Gravita::avviso;
    });
    return tutte;
}

namespace {

// "sulla riga 12" / "dalla riga 12 alla riga 40".
std::string righe(const Segnalazione& s) {
    const int32_t ultima = std::max(s.linea, s.ultima_linea);
    return ultima == s.linea
               ? "sulla riga " + std::to_string(s.linea)
               : "dalla riga " + std::to_string(s.linea) + " alla riga " + std::to_string(ultima);
}

// What a finding says it is: of one, of a run of lines, or of those not shown.
std::string cosa(const Segnalazione& s) {
    if (s.altri_tipi)
        return "altre " + std::to_string(s.volte) + " segnalazioni, " + righe(s) +
               ", non mostrate una per una; la prima: " + s.cosa;
    if (s.resto)
        return s.cosa + ": altre " + std::to_string(s.volte) + " volte, " + righe(s) +
               ", non mostrate una per una";
    if (s.volte > 1) return s.cosa + ": " + std::to_string(s.volte) + " volte, " + righe(s);
    return s.cosa;
}

}  // namespace

std::string riga(const Segnalazione& s) {
    std::string r = s.file + ":" + std::to_string(s.linea) + ":" + std::to_string(s.colonna) +
                    ": " + (s.gravita == Gravita::errore ? "errore: " : "avviso: ") + cosa(s);
    r += " (letto \"" + s.letto + "\"";
    if (s.byte_letto != 0) r += ", " + std::to_string(s.byte_letto) + " byte in tutto";
    if (s.volte > 1) r += ", alla riga " + std::to_string(s.linea);
    r += ", atteso " + s.atteso + "): " + s.rimedio;
    return r;
}

int32_t conta(const std::vector<Segnalazione>& tutte, Gravita g) {
    int64_t n = 0;
    for (const Segnalazione& s : tutte)
        if (s.gravita == g) n += s.volte;
    return static_cast<int32_t>(std::min<int64_t>(n, INT32_MAX));
}

std::string riepilogo(const std::vector<Segnalazione>& tutte) {
    const int32_t e = conta(tutte, Gravita::errore);
    const int32_t a = conta(tutte, Gravita::avviso);
    return std::to_string(e) + (e == 1 ? " errore, " : " errori, ") + std::to_string(a) +
           (a == 1 ? " avviso" : " avvisi");
}

}  // namespace scenario::verifica
