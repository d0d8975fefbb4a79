#pragma once
// A small ordered value tree: what the dump knows about a file, built once and then
// written either as readable text or as JSON, so that both always carry the same content.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace scenario::strumenti {

struct Campo;

struct Nodo {
    enum class Genere { nullo, intero, reale, testo, lista, oggetto };

    Genere genere = Genere::nullo;
    int64_t intero = 0;
    double reale = 0.0;
    std::string testo;         // UTF-8
    std::vector<Nodo> lista;   // elements of a list
    std::vector<Campo> campi;  // fields of an object, in insertion order

    // A list whose elements are made one at a time while it is written, each an object:
    // the long lists of a dump (a track-cell file can hold a million non-empty cells)
    // are never held whole. Set only by flusso.
    using Elemento = std::function<void(const Nodo&)>;
    using Generatore = std::function<void(const Elemento&)>;
    std::shared_ptr<const Generatore> genera;

    static Nodo nullo();
    static Nodo numero(int64_t v);
    static Nodo decimale(double v);
    static Nodo stringa(std::string v);
    static Nodo elenco();
    static Nodo oggetto();
    static Nodo flusso(Generatore g);

    // Appends a field to an object and returns the object, for chaining.
    Nodo& con(std::string chiave, Nodo valore);
    Nodo& con(std::string chiave, int64_t v);
    Nodo& con(std::string chiave, const char* v);
    Nodo& con(std::string chiave, const std::string& v);
    // Appends an element to a list.
    Nodo& aggiungi(Nodo valore);

    // The value of a field, or nullptr.
    const Nodo* campo(const std::string& chiave) const;
    bool scalare() const { return genere != Genere::lista && genere != Genere::oggetto; }
    // Every element of a list, kept or made, in order.
    void per_elemento(const Elemento& f) const;
};

struct Campo {
    std::string chiave;
    Nodo valore;
};

// Defined once Campo is complete: each of them copies or destroys a Nodo, and with it
// its vector of fields.
inline Nodo Nodo::nullo() {
    return {};
}
inline Nodo& Nodo::con(std::string chiave, int64_t v) {
    return con(std::move(chiave), numero(v));
}
inline Nodo& Nodo::con(std::string chiave, const char* v) {
    return con(std::move(chiave), stringa(v));
}
inline Nodo& Nodo::con(std::string chiave, const std::string& v) {
    return con(std::move(chiave), stringa(v));
}

}  // namespace scenario::strumenti
