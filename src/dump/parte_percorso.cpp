#include "dump/campi_cella.h"
#include "dump/parti.h"
#include "output/tratti.h"

namespace scenario::strumenti {
namespace {

struct Attributo {
    const char* nome;
    CampoTratto campo;
    const char* chiave;
    int32_t (*valore)(uint8_t);
    bool anche_zero;  // a mountain value 0 means "no stretch"; the fills cover every cell
};

int32_t grezzo(uint8_t v) {
    return v;
}

const Attributo attributi[] = {
    {"montagna", &Cella::montagna, "tipo", grezzo, false},
    {"vel_limite", &Cella::vel_limite, "km_h", [](uint8_t v) { return km_h(v); }, true},
    {"pendenza", &Cella::pendenza, "per_mille", [](uint8_t v) { return per_mille(v); }, true},
    {"aderenza", &Cella::aderenza, "valore", grezzo, true},
};

// Made while it is written: a file of alternating cells has as many runs as cells.
Nodo elenco_tratti(const std::vector<Cella>& celle, const Attributo& a) {
    return Nodo::flusso([&celle, &a](const Nodo::Elemento& f) {
        for (const auto& t : tratti(celle, a.campo)) {
            if (!a.anche_zero && t.valore == 0) continue;
            // Cell c stands for the 50 m from 50 (c - 1) to 50 c.
            f(Nodo::oggetto()
                  .con("da", t.da)
                  .con("a", t.a)
                  .con("da_metri", int64_t{50} * (t.da - 1))
                  .con("a_metri", int64_t{50} * t.a)
                  .con(a.chiave, a.valore(t.valore)));
        }
    });
}

}  // namespace

void parte_percorso(const std::vector<Cella>& celle, const Voci* voci, Nodo& doc) {
    doc.con("celle", static_cast<int64_t>(celle.size()));
    doc.con("numero_celle", static_cast<int64_t>(celle.size()) - 1);
    // The cells are described while they are written, one at a time.
    doc.con("punti", Nodo::flusso([&celle, voci](const Nodo::Elemento& f) {
                for (size_t i = 0; i < celle.size(); ++i)
                    if (!cella_vuota(celle[i]))
                        f(descrivi_cella(celle[i], static_cast<int32_t>(i), voci));
            }));
    for (const auto& a : attributi) doc.con(a.nome, elenco_tratti(celle, a));
}

}  // namespace scenario::strumenti
