#include <algorithm>

#include "documents/campi_modulo.h"
#include "documents/chilometri.h"
#include "documents/documenti_treno.h"
#include "documents/moduli.h"
#include "platform/testo.h"

namespace scenario {
namespace {

using namespace moduli;

struct Stazione {
    const Voce* voce;
    bool operator<(const Stazione& o) const { return voce->progressiva < o.voce->progressiva; }
};

std::vector<Stazione> stazioni(const TrenoCompilato& t) {
    std::vector<Stazione> s;
    const auto n = static_cast<size_t>(std::clamp(t.letture.stazioni, 0, primo_cartello));
    for (size_t i = 1; i <= n; ++i) s.push_back({&t.voci[i]});
    std::stable_sort(s.begin(), s.end());
    return s;
}

int64_t fine_di(const RallentamentoLetto& r) {
    return int64_t{r.x} + r.l;
}

// The station whose zone the slowdown touches, if any.
const Voce* stazione_toccata(const std::vector<Stazione>& s, const RallentamentoLetto& r) {
    for (const Stazione& st : s)
        if (st.voce->inizio_zona <= fine_di(r) && r.x <= st.voce->fine_zona) return st.voce;
    return nullptr;
}

// "FRA LE STAZIONI (o nelle Stazioni di)": the station it lies in, or the last station
// before its start and the first after it, or the one of the two there is.
std::string fra_le_stazioni(const std::vector<Stazione>& s, const RallentamentoLetto& r) {
    if (const Voce* v = stazione_toccata(s, r);
        v && v->inizio_zona <= r.x && fine_di(r) <= v->fine_zona)
        return v->nome;
    const Voce* prima = nullptr;
    const Voce* dopo = nullptr;
    for (const Stazione& st : s) {
        if (st.voce->progressiva <= r.x) prima = st.voce;
        if (st.voce->progressiva > r.x && !dopo) dopo = st.voce;
    }
    if (prima && dopo) return prima->nome + " - " + dopo->nome;
    return prima ? prima->nome : dopo ? dopo->nome : "";
}

// Whether `b` begins where `a` ends: in the cell after a's end cell at the latest, since
// the two cannot share one.
bool contigui(const RallentamentoLetto& a, const RallentamentoLetto& b) {
    const int64_t distacco = b.x - fine_di(a);
    return distacco >= 0 && distacco <= 50;
}

// A: to be kept with the whole train (f_tt not 0); B: it touches a station's zone;
// D: it is contiguous with the one before or the one after. C needs hours that no
// record gives.
std::string prescrizioni(const std::vector<RallentamentoLetto>& tutti, size_t i,
                         const std::vector<Stazione>& s) {
    const RallentamentoLetto& r = tutti[i];
    std::string p;
    const auto aggiungi = [&p](const char* lettera) {
        p += (p.empty() ? "" : " ") + std::string(lettera);
    };
    if (r.f_tt != 0) aggiungi("A");
    if (stazione_toccata(s, r)) aggiungi("B");
    const bool dopo_il_precedente = i > 0 && contigui(tutti[i - 1], r);
    const bool prima_del_seguente = i + 1 < tutti.size() && contigui(r, tutti[i + 1]);
    if (dopo_il_precedente || prima_del_seguente) aggiungi("D");
    return p;
}

std::string riga(const TrenoCompilato& t, const std::vector<RallentamentoLetto>& tutti, size_t i,
                 const std::vector<Stazione>& s) {
    const RallentamentoLetto& r = tutti[i];
    const auto km = progressiva_km(t.voci, r.x);
    return " |" + a_destra(std::to_string(i + 1), 3) + "|" +
           a_sinistra("  " + fra_le_stazioni(s, r), 28) + "|" +
           a_sinistra(a_destra(km ? testo_km(*km) : "", 9), 12) + "|" +
           a_sinistra(a_destra(std::to_string(r.v), 6), 10) + "|" +
           a_sinistra(a_destra(std::to_string(r.l), 8), 9) + "|" +
           a_sinistra("  " + prescrizioni(tutti, i, s), 12) + "|";
}

void aggiungi_modulo(std::vector<std::string>& out, const TrenoCompilato& t,
                     const std::vector<std::string>& righe) {
    out.insert(out.end(),
               {
                   "",
                   ordine_modulo,
                   ordine_titolo,
                   ordine_bordo_alto,
                   "  Linea  " + t.voci[voce_linea].nome,
                   "  Si ordina al macchinista del treno " + t.voci[voce_ripetizione].nome +
                       " di effettuare i seguenti rallentamenti",
                   ordine_bordo_tabella,
                   ordine_testa_1,
                   ordine_testa_2,
                   ordine_testa_3,
                   ordine_piede,
                   ordine_riga_vuota,
               });
    out.insert(out.end(), righe.begin(), righe.end());
    out.insert(out.end(), ordine_righe - righe.size(), ordine_riga_vuota);
    out.push_back(ordine_piede);
    out.push_back("");
    for (const char* l : ordine_legenda) out.push_back(l);
}

}  // namespace

std::vector<std::string> righe_rallentamenti_treno(const TrenoCompilato& t) {
    const auto s = stazioni(t);
    // In route order, as the driver meets them; N. counts them so.
    std::vector<RallentamentoLetto> tutti = t.letture.rallentamenti;
    std::stable_sort(tutti.begin(), tutti.end(),
                     [](const auto& a, const auto& b) { return a.x < b.x; });
    std::vector<std::string> righe;
    for (size_t i = 0; i < tutti.size(); ++i) righe.push_back(riga(t, tutti, i, s));
    if (righe.empty()) righe.push_back(ordine_nessuno);

    std::vector<std::string> out;
    for (size_t i = 0; i < righe.size(); i += ordine_righe) {
        const size_t n = std::min(ordine_righe, righe.size() - i);
        aggiungi_modulo(out, t,
                        {righe.begin() + static_cast<ptrdiff_t>(i),
                         righe.begin() + static_cast<ptrdiff_t>(i + n)});
    }
    out.push_back(fine_del_file);
    return out;
}

}  // namespace scenario
