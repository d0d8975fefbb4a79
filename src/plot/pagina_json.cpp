#include "plot/pagina_json.h"

#include <cstdlib>

namespace scenario::strumenti {
namespace {

struct Lettore {
    const std::string& t;
    size_t i = 0;
    bool ok = true;

    void spazi() {
        while (i < t.size() && (t[i] == ' ' || t[i] == '\n' || t[i] == '\r' || t[i] == '\t')) ++i;
    }
    bool parola(const char* p) {
        const std::string w = p;
        if (t.compare(i, w.size(), w) != 0) return ok = false;
        i += w.size();
        return true;
    }
    static void utf8(std::string& out, unsigned c) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xc0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3f));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xe0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3f));
            out += static_cast<char>(0x80 | (c & 0x3f));
        } else {
            out += static_cast<char>(0xf0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3f));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3f));
            out += static_cast<char>(0x80 | (c & 0x3f));
        }
    }
    unsigned esadecimale() {
        if (i + 4 > t.size()) return ok = false;
        const std::string h = t.substr(i, 4);
        i += 4;
        char* fine = nullptr;
        const unsigned long v = std::strtoul(h.c_str(), &fine, 16);
        if (*fine) ok = false;
        return static_cast<unsigned>(v);
    }
    std::string stringa() {
        std::string out;
        ++i;
        while (ok && i < t.size() && t[i] != '"') {
            if (t[i] != '\\') {
                out += t[i++];
                continue;
            }
            if (++i >= t.size()) break;
            const char c = t[i++];
            switch (c) {
                case 'n':
                    out += '\n';
                    break;
                case 't':
                    out += '\t';
                    break;
                case 'r':
                    out += '\r';
                    break;
                case 'b':
                    out += '\b';
                    break;
                case 'f':
                    out += '\f';
                    break;
                case 'u': {
                    unsigned u = esadecimale();
                    if (u >= 0xd800 && u < 0xdc00 && t.compare(i, 2, "\\u") == 0) {
                        i += 2;
                        const unsigned b = esadecimale();
                        u = 0x10000 + ((u - 0xd800) << 10) + (b - 0xdc00);
                    }
                    utf8(out, u);
                    break;
                }
                default:
                    out += c;
            }
        }
        if (i >= t.size()) ok = false;
        ++i;
        return out;
    }
    ValoreJson valore() {
        ValoreJson v;
        spazi();
        if (i >= t.size()) {
            ok = false;
            return v;
        }
        const char c = t[i];
        if (c == '{') {
            v.tipo = ValoreJson::oggetto;
            ++i;
            spazi();
            if (i < t.size() && t[i] == '}') return ++i, v;
            while (ok) {
                spazi();
                if (i >= t.size() || t[i] != '"') return ok = false, v;
                std::string k = stringa();
                spazi();
                if (i >= t.size() || t[i] != ':') return ok = false, v;
                ++i;
                v.o[k] = valore();
                spazi();
                if (i < t.size() && t[i] == ',')
                    ++i;
                else if (i < t.size() && t[i] == '}')
                    return ++i, v;
                else
                    ok = false;
            }
        } else if (c == '[') {
            v.tipo = ValoreJson::lista;
            ++i;
            spazi();
            if (i < t.size() && t[i] == ']') return ++i, v;
            while (ok) {
                v.v.push_back(valore());
                spazi();
                if (i < t.size() && t[i] == ',')
                    ++i;
                else if (i < t.size() && t[i] == ']')
                    return ++i, v;
                else
                    ok = false;
            }
        } else if (c == '"') {
            v.tipo = ValoreJson::testo;
            v.s = stringa();
        } else if (c == 'n') {
            parola("null");
        } else if (c == 't' || c == 'f') {
            v.tipo = ValoreJson::booleano;
            v.n = c == 't';
            parola(c == 't' ? "true" : "false");
        } else {
            // strtod rounds to the nearest double, as JSON.parse does.
            v.tipo = ValoreJson::numero;
            char* fine = nullptr;
            v.n = std::strtod(t.c_str() + i, &fine);
            if (fine == t.c_str() + i) ok = false;
            i = static_cast<size_t>(fine - t.c_str());
        }
        return v;
    }
};

}  // namespace

const ValoreJson& ValoreJson::operator[](const std::string& chiave) const {
    static const ValoreJson vuoto;
    const auto it = o.find(chiave);
    return it == o.end() ? vuoto : it->second;
}

std::optional<ValoreJson> leggi_json(const std::string& json) {
    Lettore l{json};
    ValoreJson v = l.valore();
    l.spazi();
    if (!l.ok || l.i != json.size()) return std::nullopt;
    return v;
}

}  // namespace scenario::strumenti
