#include <algorithm>
#include <map>
#include <optional>

#include "documents/campi_modulo.h"
#include "documents/chilometri.h"
#include "documents/documenti_treno.h"
#include "documents/moduli.h"
#include "documents/orario.h"
#include "platform/testo.h"

namespace scenario {
namespace {

using namespace moduli;

// One row of the timetable at one route position: a station, a change of the speed
// limit, or both.
struct Fermata {
    std::string velocita;
    std::string localita;  // Windows-1252
    std::string ora;
};

// The stations, in route order, as the entry table holds them.
std::vector<const Voce*> stazioni(const TrenoCompilato& t) {
    std::vector<const Voce*> s;
    const auto n = static_cast<size_t>(std::clamp(t.letture.stazioni, 0, primo_cartello));
    for (size_t i = 1; i <= n; ++i) s.push_back(&t.voci[i]);
    std::stable_sort(s.begin(), s.end(),
                     [](const Voce* a, const Voce* b) { return a->progressiva < b->progressiva; });
    return s;
}

// The rows by route position: every station, and every record that changes the limit
// the simulator holds (0 before the first record) at the record's own position.
std::map<int32_t, Fermata> fermate(const TrenoCompilato& t) {
    std::map<int32_t, Fermata> f;
    for (const Voce* s : stazioni(t)) {
        Fermata& r = f[s->progressiva];
        r.localita = s->nome;
        r.ora = testo_ora(s->orario);
    }
    std::vector<LimiteLetto> limiti = t.letture.limiti;
    std::stable_sort(limiti.begin(), limiti.end(),
                     [](const auto& a, const auto& b) { return a.posizione < b.posizione; });
    int32_t tenuta = 0;
    for (const LimiteLetto& l : limiti) {
        const int32_t v = velocita_tenuta(l.velocita);
        if (v == tenuta) continue;
        tenuta = v;
        f[l.posizione].velocita = std::to_string(v);
    }
    return f;
}

std::vector<std::string> righe_orario(const TrenoCompilato& t) {
    std::vector<std::string> r;
    for (const auto& [posizione, f] : fermate(t)) {
        const auto km = progressiva_km(t.voci, posizione);
        const std::string progressiva = km ? testo_km(*km) : "";
        r.push_back(riga_orario_tagliata({f.velocita, "", progressiva, f.localita, f.ora, ""}));
    }
    return r;
}

// The title box: the train, where it runs from and to, its braked-mass percentage.
std::vector<std::string> titolo(const TrenoCompilato& t) {
    const auto s = stazioni(t);
    const std::string da = s.empty() ? "" : s.front()->nome;
    const std::string a = s.empty() ? "" : s.back()->nome;
    const int32_t massa = t.voci[voce_treno_percorso].inizio_zona;
    const std::string percento = massa != 0 ? std::to_string(massa) + " %" : "";
    const std::string treno = maiuscolo_cp1252(t.voci[voce_ripetizione].nome);
    return {
        scheda_bordo_titolo,
        scheda_testa_titolo,
        " |" + a_sinistra("   TRENO " + treno, 19) + "|" +
            a_sinistra("                 da: " + da, 45) + "|" + std::string(14, ' ') + "|",
        " |___________________|" + a_sinistra("                    a: " + a, 45) + "|" +
            al_centro(percento, 14) + "|",
        scheda_piede_titolo,
    };
}

// One whole card with up to scheda_righe_orario rows of the timetable.
void aggiungi_modulo(std::vector<std::string>& out, const std::vector<std::string>& intestazione,
                     const std::vector<std::string>& righe) {
    out.insert(out.end(), {"", ""});
    out.insert(out.end(), intestazione.begin(), intestazione.end());
    out.insert(out.end(), {
                              scheda_bordo_riquadri,
                              scheda_testa_riquadri,
                              // Class and braked mass in tonnes: no description gives them.
                              " |                   |              |                   |",
                              scheda_piede_riquadri,
                              "",
                              scheda_bordo_orario,
                              scheda_testa_orario_1,
                              scheda_testa_orario_2,
                              scheda_piede_orario,
                          });
    const std::string vuota = riga_orario({});
    out.push_back(vuota);
    out.insert(out.end(), righe.begin(), righe.end());
    out.insert(out.end(), scheda_righe_orario - righe.size(), vuota);
    out.push_back(scheda_piede_orario);
    out.push_back("");
}

}  // namespace

std::vector<std::string> righe_scheda_treno(const TrenoCompilato& t) {
    const auto intestazione = titolo(t);
    const auto orario = righe_orario(t);
    std::vector<std::string> out;
    size_t i = 0;
    do {
        const size_t n = std::min(scheda_righe_orario, orario.size() - i);
        aggiungi_modulo(out, intestazione,
                        {orario.begin() + static_cast<ptrdiff_t>(i),
                         orario.begin() + static_cast<ptrdiff_t>(i + n)});
        i += n;
    } while (i < orario.size());
    out.push_back(fine_del_file);
    return out;
}

}  // namespace scenario
