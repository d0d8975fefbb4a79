/*
 * Turns a value tree into JSON text in one recursive pass. in_json and scrivi_json both start
 * scrivi at indent 0, the first collecting the text to return it, the second writing to the
 * caller's stream, and both end with a newline. scrivi writes scalars itself and hands lists and
 * objects to scrivi_contenitore, which calls scrivi again for each child, two columns deeper.
 */
#include "dump/json.h"

#include <cmath>
#include <cstdio>

#include "dump/uscita.h"

namespace scenario::strumenti {
namespace {

// Looks one level down: a child that is a list or object, even an empty one, puts the parent on
// several lines.
bool piatto(const Nodo& n) {
    // A generated list leaves `lista` empty, so without this test the loops below would find
    // nothing and call it flat.
    if (n.genera) return false;  // its elements are objects
    for (const auto& e : n.lista)
        if (!e.scalare()) return false;
    for (const auto& c : n.campi)
        if (!c.valore.scalare()) return false;
    return true;
}

void scrivi(const Nodo& n, int rientro, UscitaTesto& out);

void a_capo(int rientro, UscitaTesto& out) {
    out += '\n';
    out.append(static_cast<size_t>(rientro), ' ');
}

void scrivi_contenitore(const Nodo& n, int rientro, UscitaTesto& out) {
    const bool oggetto = n.genere == Nodo::Genere::oggetto;
    out += oggetto ? '{' : '[';
    const bool in_riga = piatto(n);
    size_t i = 0;
    // Runs before each child, so the comma goes ahead of every child but the first and none
    // trails.
    const auto separa = [&] {
        if (i++ > 0) out += in_riga ? ", " : ",";
        if (!in_riga) a_capo(rientro + 2, out);
    };
    if (oggetto) {
        for (const auto& c : n.campi) {
            separa();
            out += stringa_json(c.chiave);
            out += ": ";
            scrivi(c.valore, rientro + 2, out);
        }
    } else {
        n.per_elemento([&](const Nodo& e) {
            separa();
            scrivi(e, rientro + 2, out);
        });
    }
    // A generated list may yield nothing; i is then still 0 and the brackets close as [] on one
    // line.
    if (!in_riga && i > 0) a_capo(rientro, out);
    out += oggetto ? '}' : ']';
}

void scrivi(const Nodo& n, int rientro, UscitaTesto& out) {
    switch (n.genere) {
        case Nodo::Genere::nullo:
            out += "null";
            break;
        case Nodo::Genere::intero:
            out += std::to_string(n.intero);
            break;
        case Nodo::Genere::reale:
            out += reale_json(n.reale);
            break;
        case Nodo::Genere::testo:
            out += stringa_json(n.testo);
            break;
        case Nodo::Genere::lista:
        case Nodo::Genere::oggetto:
            scrivi_contenitore(n, rientro, out);
            break;
    }
}

}  // namespace

std::string stringa_json(const std::string& s) {
    std::string out = "\"";
    for (size_t i = 0; i < s.size(); ++i) {
        // Where char is signed, bytes from 0x80 up would be negative and pass the c < 0x20 test
        // below, breaking UTF-8 sequences.
        const auto c = static_cast<unsigned char>(s[i]);
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            default:
                if (c < 0x20 || c == 0x7f) {
                    char u[8];
                    std::snprintf(u, sizeof u, "\\u%04x", c);
                    out += u;
                } else if (c == 0xc2 && i + 1 < s.size() &&
                           static_cast<unsigned char>(s[i + 1]) >= 0x80 &&
                           static_cast<unsigned char>(s[i + 1]) < 0xa0) {
                    // A C1 control, U+0080 to U+009F: CSI among them.
                    char u[8];
                    std::snprintf(u, sizeof u, "\\u%04x", static_cast<unsigned char>(s[++i]));
                    out += u;
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    return out + "\"";
}

std::string reale_json(double v) {
    if (std::isnan(v)) return "\"NaN\"";
    if (std::isinf(v)) return v > 0 ? "\"Infinity\"" : "\"-Infinity\"";
    char b[40];
    // 3.0 prints as "3" and gets ".0" below; 1e20 prints as "1e+20" and stays as it is.
    std::snprintf(b, sizeof b, "%.17g", v);
    std::string s = b;
    // A double keeps a fraction or an exponent, so that readers tell it from an integer.
    if (s.find_first_of(".e") == std::string::npos) s += ".0";
    return s;
}

std::string in_json(const Nodo& n) {
    UscitaTesto out;
    scrivi(n, 0, out);
    return out.testo() + "\n";
}

void scrivi_json(const Nodo& n, std::ostream& flusso) {
    UscitaTesto out(flusso);
    scrivi(n, 0, out);
    out += '\n';
}

}  // namespace scenario::strumenti
