#pragma once
// Test helpers for the tools: JSON read back into the value tree, and a check that an
// XML document's tags are balanced.
#include <nlohmann/json.hpp>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "dump/nodo.h"

namespace scenario::strumenti::prova {

// One JSON value of the library's reader as the dump's value tree: booleans as 1 and 0,
// numbers with a fraction or an exponent as doubles, the others as integers.
inline Nodo da_json(const nlohmann::ordered_json& j) {
    using Tipo = nlohmann::ordered_json::value_t;
    switch (j.type()) {
        case Tipo::null:
            return Nodo::nullo();
        case Tipo::boolean:
            return Nodo::numero(j.get<bool>() ? 1 : 0);
        case Tipo::number_integer:
            return Nodo::numero(j.get<int64_t>());
        case Tipo::number_unsigned:
            if (j.get<uint64_t>() > INT64_MAX)
                throw std::runtime_error("JSON: integer beyond 64 bits");
            return Nodo::numero(static_cast<int64_t>(j.get<uint64_t>()));
        case Tipo::number_float:
            return Nodo::decimale(j.get<double>());
        case Tipo::string:
            return Nodo::stringa(j.get<std::string>());
        case Tipo::array: {
            Nodo l = Nodo::elenco();
            for (const auto& e : j) l.aggiungi(da_json(e));
            return l;
        }
        case Tipo::object: {
            Nodo o = Nodo::oggetto();
            for (const auto& [chiave, valore] : j.items()) o.con(chiave, da_json(valore));
            return o;
        }
        default:
            throw std::runtime_error("JSON: a value JSON text does not hold");
    }
}

// Reads one JSON document with the library's strict reader, the fields in their order;
// throws (nlohmann::json::parse_error, a std::exception) at the first byte that is not
// JSON, or of a string that is not UTF-8.
inline Nodo leggi_json(const std::string& s) {
    return da_json(nlohmann::ordered_json::parse(s));
}

// Names of the elements as they open and close; empty when every tag is closed in order.
// Returns the first problem found.
inline std::string tag_sbilanciati(const std::string& xml) {
    std::vector<std::string> aperti;
    for (size_t i = xml.find('<'); i != std::string::npos; i = xml.find('<', i + 1)) {
        if (xml.compare(i, 4, "<!--") == 0) {
            i = xml.find("-->", i);
            if (i == std::string::npos) return "unterminated comment";
            continue;
        }
        const size_t fine = xml.find('>', i);
        if (fine == std::string::npos) return "unterminated tag";
        const std::string tag = xml.substr(i + 1, fine - i - 1);
        if (tag[0] == '?') continue;
        if (tag[0] == '/') {
            if (aperti.empty() || aperti.back() != tag.substr(1))
                return "unexpected </" + tag.substr(1) + ">";
            aperti.pop_back();
        } else if (tag.back() != '/') {
            aperti.push_back(tag.substr(0, tag.find_first_of(" \n\t")));
        }
    }
    return aperti.empty() ? "" : "unclosed <" + aperti.back() + ">";
}

// The field `chiave` of an object, failing the lookup loudly.
inline const Nodo& campo(const Nodo& n, const std::string& chiave) {
    const Nodo* c = n.campo(chiave);
    if (!c) throw std::runtime_error("no field " + chiave);
    return *c;
}

// The element of a list whose field `chiave` equals v.
inline const Nodo& elemento(const Nodo& lista, const std::string& chiave, int64_t v) {
    for (const auto& e : lista.lista) {
        const Nodo* c = e.campo(chiave);
        if (c && c->intero == v) return e;
    }
    throw std::runtime_error("no element with " + chiave + " " + std::to_string(v));
}

}  // namespace scenario::strumenti::prova
