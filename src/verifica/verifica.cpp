#include "verifica/verifica.h"

#include <algorithm>
#include <iterator>
#include <optional>

#include "verifica/avvisi.h"
#include "verifica/errori.h"
#include "verifica/perdite.h"
#include "verifica/record.h"

namespace scenario::verifica {

std::vector<Segnalazione> verifica(const IngressoVerifica& in) {
    // The whole compile first: when it ends clean there is no error to look for, and the
    // records need not be kept past their own warnings.
    const std::optional<EsitoCompilazione> intera = compilazione_intera(in);
    const bool con_errori = !intera || !pulita(*intera);
    const bool con_perdite = intera && !intera->perdite.empty();
    std::vector<Segnalazione> dei_record;
    AvvisiDeiRecord avvisi(in.descrizioni, dei_record);
    const Lettura l = leggi_record(
        in.descrizioni, in.con_profilo, [&avvisi](const Record& r) { avvisi.record(r); },
        con_errori || con_perdite);
    avvisi.fine(l);
    std::vector<Segnalazione> tutte;
    if (con_errori) errori(in, l, intera, tutte);
    if (con_perdite) perdite(in, *intera, l, tutte);
    tutte.insert(tutte.end(), l.avvisi.begin(), l.avvisi.end());
    tutte.insert(tutte.end(), std::make_move_iterator(dei_record.begin()),
                 std::make_move_iterator(dei_record.end()));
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

std::string riga(const Segnalazione& s) {
    std::string r = s.file + ":" + std::to_string(s.linea) + ":" + std::to_string(s.colonna) +
                    ": " + (s.gravita == Gravita::errore ? "errore: " : "avviso: ") + s.cosa;
    r += " (letto \"" + s.letto + "\", atteso " + s.atteso + "): " + s.rimedio;
    return r;
}

int32_t conta(const std::vector<Segnalazione>& tutte, Gravita g) {
    return static_cast<int32_t>(std::count_if(
        tutte.begin(), tutte.end(), [g](const Segnalazione& s) { return s.gravita == g; }));
}

std::string riepilogo(const std::vector<Segnalazione>& tutte) {
    const int32_t e = conta(tutte, Gravita::errore);
    const int32_t a = conta(tutte, Gravita::avviso);
    return std::to_string(e) + (e == 1 ? " errore, " : " errori, ") + std::to_string(a) +
           (a == 1 ? " avviso" : " avvisi");
}

}  // namespace scenario::verifica
