/*
 * Writes a Nodo tree as text in two layouts. in_testo hands an object to blocco, which passes each
 * field to voce_di_blocco; scalars and objects with no list inside go to in_riga for a single
 * line, and the rest is spread over deeper lines. in_riga and scalare_leggibile call each other,
 * so a kind for which scalare() is true needs its own case in the switch, or the two would recurse
 * without end.
 */
#include "tools/testo_leggibile.h"

#include <charconv>
#include <string_view>

namespace scenario::strumenti {
namespace {

// Descends through the fields at every depth; even an empty list makes the answer false.
bool senza_liste(const Nodo& n) {
    if (n.genere == Nodo::Genere::lista) return false;
    for (const auto& c : n.campi)
        if (!senza_liste(c.valore)) return false;
    return true;
}

bool serve_virgolette(std::string_view s) {
    if (s.empty()) return true;
    // The cast matters where char is signed: bytes from 0x80 up would be negative and pass for
    // control characters.
    for (char c : s)
        if (c == ' ' || c == ',' || c == '"' || c == '(' || c == ')' || c == '[' || c == ']' ||
            static_cast<unsigned char>(c) < 0x20)
            return true;
    return false;
}

std::string tra_virgolette(std::string_view s) {
    std::string out = "\"";
    for (char c : s) {
        // Backslashes are doubled too, so an escaped quote can be told from a backslash in the
        // text: a"b becomes "a\"b".
        if (c == '"' || c == '\\') out += '\\';
        if (c == '\n') {
            out += "\\n";
            continue;
        }
        out += c;
    }
    return out + "\"";
}

}  // namespace

std::string in_riga(const Nodo& n) {
    if (n.scalare()) return scalare_leggibile(n);
    std::string out;
    if (n.genere == Nodo::Genere::lista) {
        out = "[";
        for (size_t i = 0; i < n.lista.size(); ++i) out += (i ? ", " : "") + in_riga(n.lista[i]);
        return out + "]";
    }
    for (size_t i = 0; i < n.campi.size(); ++i) {
        const auto& c = n.campi[i];
        if (i) out += ", ";
        out += c.chiave;
        // Parentheses keep the inner fields apart from the outer ones: "a 1, b (c 2), d 3". A list
        // brings its own brackets.
        const bool oggetto = c.valore.genere == Nodo::Genere::oggetto;
        out += oggetto ? " (" : " ";
        out += in_riga(c.valore);
        if (oggetto) out += ')';
    }
    return out;
}

namespace {

void blocco(const Nodo& n, int rientro, std::string& out);

void voce_di_blocco(const Campo& c, int rientro, std::string& out) {
    const std::string margine(static_cast<size_t>(rientro), ' ');
    const Nodo& v = c.valore;
    if (v.scalare() || (v.genere == Nodo::Genere::oggetto && senza_liste(v))) {
        out += margine + c.chiave + ": " + in_riga(v) + "\n";
        return;
    }
    if (v.genere == Nodo::Genere::oggetto) {
        out += margine + c.chiave + ":\n";
        blocco(v, rientro + 2, out);
        return;
    }
    if (v.lista.empty()) {
        out += margine + c.chiave + ": (none)\n";
        return;
    }
    out += margine + c.chiave + ":\n";
    for (const auto& e : v.lista) {
        if (senza_liste(e)) {
            out += margine + "  " + in_riga(e) + "\n";
        } else {
            // The dash stands two columns past the key and the element's fields four, so the
            // fields sit under their own marker.
            out += margine + "  -\n";
            blocco(e, rientro + 4, out);
        }
    }
}

void blocco(const Nodo& n, int rientro, std::string& out) {
    for (const auto& c : n.campi) voce_di_blocco(c, rientro, out);
}

}  // namespace

std::string scalare_leggibile(const Nodo& n) {
    switch (n.genere) {
        case Nodo::Genere::nullo: return "-";
        case Nodo::Genere::intero: return std::to_string(n.intero);
        case Nodo::Genere::reale: {
            char b[40];
            // to_chars writes no terminator, so r.ptr marks the end. 3.0 comes out as "3" and
            // gains ".0"; "1e+30", "inf" and "nan" stay as they are.
            auto r = std::to_chars(b, b + sizeof b, n.reale);
            std::string s(b, r.ptr);
            // Shown as a double even when whole, as the JSON does.
            if (s.find_first_of(".ein") == std::string::npos) s += ".0";
            return s;
        }
        case Nodo::Genere::testo: return serve_virgolette(n.testo) ? tra_virgolette(n.testo) : n.testo;
        default: return in_riga(n);
    }
}

std::string in_testo(const Nodo& n) {
    std::string out;
    if (n.genere == Nodo::Genere::lista) {
        for (size_t i = 0; i < n.lista.size(); ++i) {
            // Fields and scalars already end their own line, so one more newline leaves a blank
            // line between documents.
            if (i) out += '\n';
            out += in_testo(n.lista[i]);
        }
        return out;
    }
    if (n.genere == Nodo::Genere::oggetto) {
        blocco(n, 0, out);
        return out;
    }
    return scalare_leggibile(n) + "\n";
}

}  // namespace scenario::strumenti
