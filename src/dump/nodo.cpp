/*
 * Builds and walks the value tree: the factories set the kind along with its value, con and
 * aggiungi append without checking that kind, and per_elemento hides whether a list is stored or
 * generated.
 */
#include "dump/nodo.h"

#include <utility>

namespace scenario::strumenti {

Nodo Nodo::numero(int64_t v) {
    Nodo n;
    n.genere = Genere::intero;
    n.intero = v;
    return n;
}

Nodo Nodo::decimale(double v) {
    Nodo n;
    n.genere = Genere::reale;
    n.reale = v;
    return n;
}

Nodo Nodo::stringa(std::string v) {
    Nodo n;
    n.genere = Genere::testo;
    n.testo = std::move(v);
    return n;
}

Nodo Nodo::elenco() {
    Nodo n;
    n.genere = Genere::lista;
    return n;
}

Nodo Nodo::oggetto() {
    Nodo n;
    n.genere = Genere::oggetto;
    return n;
}

Nodo Nodo::flusso(Generatore g) {
    Nodo n = elenco();
    // Copies of the node share this one generator.
    n.genera = std::make_shared<const Generatore>(std::move(g));
    return n;
}

void Nodo::per_elemento(const Elemento& f) const {
    if (genera) {
        (*genera)(f);
        return;
    }
    for (const auto& e : lista) f(e);
}

Nodo& Nodo::con(std::string chiave, Nodo valore) {
    campi.push_back({std::move(chiave), std::move(valore)});
    return *this;
}

Nodo& Nodo::aggiungi(Nodo valore) {
    lista.push_back(std::move(valore));
    return *this;
}

// A linear search where the first of duplicate keys wins, as con appends without looking for one.
// The pointer leads into `campi`, so a later con can invalidate it.
const Nodo* Nodo::campo(const std::string& chiave) const {
    for (const auto& c : campi)
        if (c.chiave == chiave) return &c.valore;
    return nullptr;
}

}  // namespace scenario::strumenti
