/*
 * Turns a value tree into readable text by recursion: testo splits top-level lists, blocco and
 * voce_di_blocco spread an object's fields over indented lines, and in_riga folds what holds no
 * list into one line. Both public writers run the same walk through an UscitaTesto, which keeps
 * the text or hands it on to a stream in blocks. Lists are walked with per_elemento, so elements
 * made during the writing are handled as they come.
 */
#include "dump/testo_leggibile.h"

#include <charconv>
#include <string_view>

#include "dump/json.h"
#include "dump/uscita.h"

namespace scenario::strumenti {
namespace {

bool senza_liste(const Nodo& n) {
    if (n.genere == Nodo::Genere::lista) return false;
    for (const auto& c : n.campi)
        if (!senza_liste(c.valore)) return false;
    return true;
}

// A C0 or C1 control character, or DEL, starting at s[i] (a C1 one is two bytes in UTF-8):
// none of them reaches a terminal as it is.
size_t controllo(std::string_view s, size_t i) {
    const auto c = static_cast<unsigned char>(s[i]);
    if (c < 0x20 || c == 0x7f) return 1;
    // U+0080 to U+009F are C2 80 to C2 9F in UTF-8. A C2 followed by A0 or more is left alone, and
    // so is one that ends the string.
    if (c == 0xc2 && i + 1 < s.size()) {
        const auto d = static_cast<unsigned char>(s[i + 1]);
        if (d >= 0x80 && d < 0xa0) return 2;
    }
    return 0;
}

// Quotes keep a text apart from the blanks, commas and brackets that in_riga writes itself; an
// empty text gets them so that something shows.
bool serve_virgolette(std::string_view s) {
    if (s.empty()) return true;
    for (size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        if (c == ' ' || c == ',' || c == '"' || c == '(' || c == ')' || c == '[' || c == ']' ||
            controllo(s, i))
            return true;
    }
    return false;
}

}  // namespace

std::string in_riga(const Nodo& n) {
    if (n.scalare()) return scalare_leggibile(n);
    std::string out;
    if (n.genere == Nodo::Genere::lista) {
        out = "[";
        size_t i = 0;
        n.per_elemento([&](const Nodo& e) { out += (i++ ? ", " : "") + in_riga(e); });
        return out + "]";
    }
    for (size_t i = 0; i < n.campi.size(); ++i) {
        const auto& c = n.campi[i];
        if (i) out += ", ";
        out += c.chiave;
        const bool oggetto = c.valore.genere == Nodo::Genere::oggetto;
        // Parentheses keep the inner commas apart from the outer ones: a = 1 and b = {c = 2, d =
        // 3} give "a 1, b (c 2, d 3)".
        out += oggetto ? " (" : " ";
        out += in_riga(c.valore);
        if (oggetto) out += ')';
    }
    return out;
}

namespace {

void blocco(const Nodo& n, int rientro, UscitaTesto& out);

void voce_di_blocco(const Campo& c, int rientro, UscitaTesto& out) {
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
    // A list made while it is written does not tell beforehand whether it is empty, so the heading
    // waits for the first element.
    bool primo = true;
    v.per_elemento([&](const Nodo& e) {
        if (primo) out += margine + c.chiave + ":\n";
        primo = false;
        if (senza_liste(e)) {
            out += margine + "  " + in_riga(e) + "\n";
        } else {
            out += margine + "  -\n";
            blocco(e, rientro + 4, out);
        }
    });
    if (primo) out += margine + c.chiave + ": (nessuno)\n";
}

void blocco(const Nodo& n, int rientro, UscitaTesto& out) {
    for (const auto& c : n.campi) voce_di_blocco(c, rientro, out);
}

}  // namespace

std::string scalare_leggibile(const Nodo& n) {
    switch (n.genere) {
        case Nodo::Genere::nullo:
            return "-";
        case Nodo::Genere::intero:
            return std::to_string(n.intero);
        case Nodo::Genere::reale: {
            char b[40];
            auto r = std::to_chars(b, b + sizeof b, n.reale);
            // to_chars writes no terminating zero, so the end comes from r.ptr. A whole 3 arrives
            // as "3" and gets ".0"; "1e+20", "inf" and "nan" stay as they are.
            std::string s(b, r.ptr);
            // Shown as a double even when whole, as the JSON does.
            if (s.find_first_of(".ein") == std::string::npos) s += ".0";
            return s;
        }
        case Nodo::Genere::testo:
            // In quotes, escaped as the JSON escapes it.
            return serve_virgolette(n.testo) ? stringa_json(n.testo) : n.testo;
        default:
            // in_riga comes back here only for scalars, so the two cannot call each other without
            // end.
            return in_riga(n);
    }
}

namespace {

void testo(const Nodo& n, UscitaTesto& out) {
    if (n.genere == Nodo::Genere::lista) {
        bool primo = true;
        n.per_elemento([&](const Nodo& e) {
            // Each block ends with its own newline, so one more before the next element makes the
            // blank line.
            if (!primo) out += '\n';
            primo = false;
            testo(e, out);
        });
        return;
    }
    if (n.genere == Nodo::Genere::oggetto) {
        blocco(n, 0, out);
        return;
    }
    out += scalare_leggibile(n) + "\n";
}

}  // namespace

std::string in_testo(const Nodo& n) {
    UscitaTesto out;
    testo(n, out);
    return std::move(out.testo());
}

void scrivi_testo(const Nodo& n, std::ostream& flusso) {
    // The last part, shorter than a block, reaches the stream only when the destructor of `out`
    // runs.
    UscitaTesto out(flusso);
    testo(n, out);
}

}  // namespace scenario::strumenti
