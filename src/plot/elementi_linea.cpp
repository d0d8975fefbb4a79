/*
 * Sorts the contents of a scenario into the lists the plot draws. Stations come first from the
 * entry table; one pass over the cells then fills the lists of marks and attaches end cells to the
 * stations. That order matters, since an end cell looks for a station already listed and adds a
 * new one only if it finds none. The stations are sorted last, when both sources have been read.
 */
#include "plot/elementi_linea.h"

#include <algorithm>

#include "output/regioni_voci.h"
#include "platform/cp1252.h"

namespace scenario::strumenti {
namespace {

StazioneLinea da_voce(const Voci& voci, int i) {
    const Voce& v = voci[static_cast<size_t>(i)];
    StazioneLinea s;
    s.voce = i;
    s.nome = da_cp1252(v.nome);
    s.tipo_stazione = v.tipo_stazione;
    s.progressiva = v.progressiva;
    s.inizio_zona = v.inizio_zona;
    s.fine_zona = v.fine_zona;
    return s;
}

// A station known only from its end cell: the zone is unknown, the cell marks it.
StazioneLinea da_cella(int32_t cella, int voce) {
    StazioneLinea s;
    s.voce = voce;
    s.nome = "stazione " + std::to_string(voce);
    s.progressiva = s.inizio_zona = s.fine_zona = metro_della_cella(cella);
    s.cella_fine = cella;
    return s;
}

// Stations are matched by entry number. If several end cells name the same entry, the last one
// read stays in cella_fine; a number not yet listed gets a new station, which later cells with
// that number will then find.
void aggiungi_cella_fine(std::vector<StazioneLinea>& stazioni, int32_t cella, int voce) {
    for (auto& s : stazioni)
        if (s.voce == voce) {
            s.cella_fine = cella;
            return;
        }
    stazioni.push_back(da_cella(cella, voce));
}

std::string testo_di(const Voci& voci, int16_t voce) {
    if (voce < 0 || voce >= numero_voci) return "";
    return da_cp1252(voci[static_cast<size_t>(voce)].nome);
}

void smista(const Cella& c, int32_t i, const Voci& voci, ElementiLinea& e) {
    // Shared by the kinds that have no text. It carries a copy of the cell, so the lists don't
    // depend on the cell vector afterwards.
    const Puntuale p{i, c.tipo, c.par1, "", c};
    switch (c.tipo) {
        case tipo_segnale:
            e.segnali.push_back(p);
            break;
        case tipo_cartello:
            e.cartelli.push_back({i, c.tipo, c.par1, testo_di(voci, c.par1), c});
            break;
        case tipo_indicatore_vmax:
            e.tabelle.push_back(p);
            break;
        case tipo_fine_rallentamento:
        case tipo_inizio_rallentamento:
        case tipo_avviso_rallentamento:
        case tipo_preavviso_rallentamento:
            e.rallentamenti.push_back(p);
            break;
        case tipo_codice:
        case tipo_codice_nullo:
            e.codici.push_back(p);
            break;
        case tipo_fine_stazione:
            aggiungi_cella_fine(e.stazioni, i, c.par1);
            break;
        // Other kinds, such as free cells and mountain markers, go into none of these lists.
        default:
            break;
    }
}

}  // namespace

ElementiLinea elementi_linea(const std::vector<Cella>& celle, const Voci& voci) {
    ElementiLinea e;
    e.nome_linea = da_cp1252(voci[voce_linea].nome);
    e.nome_treno = da_cp1252(voci[voce_ripetizione].nome);
    e.lunghezza_percorso = voci[voce_treno_percorso].fine_zona;
    const int cartelli_da = primo_della_zona_cartelli(voci);
    for (int i = 1; i < cartelli_da; ++i)
        if (!voce_vuota(voci[static_cast<size_t>(i)])) e.stazioni.push_back(da_voce(voci, i));
    for (size_t i = 0; i < celle.size(); ++i) smista(celle[i], static_cast<int32_t>(i), voci, e);
    // Stations made from cells were appended at the end and take their place along the route here.
    // The stable sort keeps stations at the same position in the order they were added, so the
    // result doesn't vary.
    std::stable_sort(e.stazioni.begin(), e.stazioni.end(),
                     [](const StazioneLinea& a, const StazioneLinea& b) {
                         return a.progressiva < b.progressiva;
                     });
    return e;
}

}  // namespace scenario::strumenti
