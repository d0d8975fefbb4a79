#pragma once
// Test helpers for the tools: a strict JSON reader into the value tree and a check
// that an XML document's tags are balanced.
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include "dump/nodo.h"

namespace scenario::strumenti::prova {

// Reads one JSON document; throws std::runtime_error at the first byte that is not JSON.
// Numbers with a fraction or an exponent become doubles, the others integers.
class LettoreJson {
public:
    explicit LettoreJson(std::string s) : s_(std::move(s)) {}

    Nodo documento() {
        Nodo n = valore();
        spazi();
        if (i_ != s_.size()) errore("text after the document");
        return n;
    }

private:
    [[noreturn]] void errore(const std::string& cosa) {
        throw std::runtime_error("JSON: " + cosa + " at byte " + std::to_string(i_));
    }
    void spazi() {
        while (i_ < s_.size() &&
               (s_[i_] == ' ' || s_[i_] == '\n' || s_[i_] == '\r' || s_[i_] == '\t'))
            ++i_;
    }
    char guarda() {
        spazi();
        if (i_ >= s_.size()) errore("unexpected end");
        return s_[i_];
    }
    void atteso(char c) {
        if (guarda() != c) errore(std::string("expected ") + c);
        ++i_;
    }
    bool parola(const std::string& w) {
        if (s_.compare(i_, w.size(), w) != 0) return false;
        i_ += w.size();
        return true;
    }
    Nodo valore() {
        const char c = guarda();
        if (c == '{') return oggetto();
        if (c == '[') return lista();
        if (c == '"') return Nodo::stringa(stringa());
        if (parola("null")) return Nodo::nullo();
        if (parola("true")) return Nodo::numero(1);
        if (parola("false")) return Nodo::numero(0);
        return numero();
    }
    Nodo oggetto() {
        Nodo o = Nodo::oggetto();
        atteso('{');
        if (guarda() == '}') return ++i_, o;
        while (true) {
            if (guarda() != '"') errore("expected a key");
            std::string k = stringa();
            atteso(':');
            o.con(k, valore());
            if (guarda() == '}') return ++i_, o;
            atteso(',');
        }
    }
    Nodo lista() {
        Nodo l = Nodo::elenco();
        atteso('[');
        if (guarda() == ']') return ++i_, l;
        while (true) {
            l.aggiungi(valore());
            if (guarda() == ']') return ++i_, l;
            atteso(',');
        }
    }
    unsigned esadecimale() {
        if (i_ + 4 > s_.size()) errore("short \\u escape");
        const std::string h = s_.substr(i_, 4);
        for (char c : h)
            if (!isxdigit(static_cast<unsigned char>(c))) errore("bad \\u escape");
        i_ += 4;
        return static_cast<unsigned>(std::stoul(h, nullptr, 16));
    }
    static void utf8(unsigned cp, std::string& out) {
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (cp >> 18));
            out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }
    std::string stringa() {
        atteso('"');
        std::string out;
        while (true) {
            if (i_ >= s_.size()) errore("unterminated string");
            const unsigned char c = static_cast<unsigned char>(s_[i_++]);
            if (c == '"') return out;
            if (c < 0x20) errore("raw control character in a string");
            if (c != '\\') {
                out += static_cast<char>(c);
                continue;
            }
            if (i_ >= s_.size()) errore("unterminated escape");
            const char e = s_[i_++];
            switch (e) {
                case '"':
                    out += '"';
                    break;
                case '\\':
                    out += '\\';
                    break;
                case '/':
                    out += '/';
                    break;
                case 'b':
                    out += '\b';
                    break;
                case 'f':
                    out += '\f';
                    break;
                case 'n':
                    out += '\n';
                    break;
                case 'r':
                    out += '\r';
                    break;
                case 't':
                    out += '\t';
                    break;
                case 'u': {
                    unsigned cp = esadecimale();
                    if (cp >= 0xD800 && cp < 0xDC00 && parola("\\u"))
                        cp = 0x10000 + ((cp - 0xD800) << 10) + (esadecimale() - 0xDC00);
                    utf8(cp, out);
                    break;
                }
                default:
                    errore("bad escape");
            }
        }
    }
    Nodo numero() {
        const size_t inizio = i_;
        if (i_ < s_.size() && s_[i_] == '-') ++i_;
        bool reale = false;
        while (i_ < s_.size() &&
               (isdigit(static_cast<unsigned char>(s_[i_])) || s_[i_] == '.' || s_[i_] == 'e' ||
                s_[i_] == 'E' || s_[i_] == '+' || s_[i_] == '-')) {
            reale = reale || !isdigit(static_cast<unsigned char>(s_[i_]));
            ++i_;
        }
        const std::string t = s_.substr(inizio, i_ - inizio);
        if (t.empty() || t == "-") errore("expected a value");
        if (reale) return Nodo::decimale(std::strtod(t.c_str(), nullptr));
        return Nodo::numero(std::stoll(t));
    }

    std::string s_;
    size_t i_ = 0;
};

inline Nodo leggi_json(const std::string& s) {
    return LettoreJson(s).documento();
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
