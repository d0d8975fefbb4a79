/*
 * Builds number text for the page out of doubles, digit by digit, so that it does not depend on
 * how printf would round or lay it out. testo is the base: it takes the shortest digits and places
 * the point by their exponent. km goes through testo for whole metres and through fisso3 for the
 * others. The functions share no state and can be called in any order.
 */
#include "plot/pagina_numeri.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace scenario::strumenti::js {

std::string testo(double v) {
    if (v == 0) return "0";
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
    char b[64];
    const auto r = std::to_chars(b, b + sizeof b, std::abs(v), std::chars_format::scientific);
    const std::string s(b, r.ptr);
    const size_t e = s.find('e');
    std::string cifre;
    for (size_t i = 0; i < e; ++i)
        if (s[i] != '.') cifre += s[i];
    // n is the point's place after the first digit: 12.5 comes as 1.25e+01, so cifre is 125, k is
    // 3, n is 2, and the second branch writes 12.5.
    const int k = static_cast<int>(cifre.size()), n = std::stoi(s.substr(e + 1)) + 1;
    std::string out = v < 0 ? "-" : "";
    if (k <= n && n <= 21) {
        out += cifre + std::string(static_cast<size_t>(n - k), '0');
    } else if (0 < n && n <= 21) {
        out += cifre.substr(0, static_cast<size_t>(n)) + "." + cifre.substr(static_cast<size_t>(n));
    } else if (-6 < n && n <= 0) {
        out += "0." + std::string(static_cast<size_t>(-n), '0') + cifre;
    } else {
        const int x = n - 1;
        out += cifre.substr(0, 1) + (k > 1 ? "." + cifre.substr(1) : "") + "e" +
               (x >= 0 ? "+" : "-") + std::to_string(std::abs(x));
    }
    return out;
}

double arrotonda(double v) {
    if (!std::isfinite(v)) return v;
    const double f = std::floor(v);
    const double r = v - f >= 0.5 ? f + 1 : f;
    // For -0.4 the floor is -1 and the fraction 0.6, so r is 0 and goes out as -0, as Math.round
    // gives.
    return r == 0 && v < 0 ? -0.0 : r;
}

// toFixed(3): the nearest of the numbers of three decimals, away from zero between two as
// near (printf would take the even one), from the value's exact decimals.
std::string fisso3(double v) {
    char b[400];
    std::snprintf(b, sizeof b, "%.60f", v);
    std::string s = b;
    const size_t punto = s.find('.');
    std::string out = s.substr(0, punto + 4);
    const bool negativo = v < 0;
    // 0.0625 has a 5 as its fourth decimal, so 0.062 becomes 0.063.
    const bool su = s[punto + 4] >= '5';
    if (!su) return out;
    // One more in the last decimal, carried leftwards over the nines.
    size_t i = out.size();
    while (i-- > 0) {
        if (out[i] == '.' || out[i] == '-') continue;
        if (out[i] != '9') {
            ++out[i];
            return out;
        }
        out[i] = '0';
    }
    // Reached when nines fill the number: 9.9996 is cut to 9.999, turned to 0.000, and gets its 1
    // here.
    return (negativo ? "-1" : "1") + out.substr(negativo ? 1 : 0);
}

std::string km(double m) {
    if (std::floor(m) == m && std::abs(m) < 1e15) {
        // 12050 splits into 12 and 50; the rest is padded to 050 and trimmed to 05, giving 12.05.
        const double a = std::abs(m), r = std::fmod(a, 1000);
        std::string s = testo((a - r) / 1000);
        if (r != 0) {
            std::string f = testo(r);
            f = std::string(r < 10 ? "00" : r < 100 ? "0" : "") + f;
            size_t fine = f.size();
            while (f[fine - 1] == '0') --fine;
            s += "." + f.substr(0, fine);
        }
        return m < 0 ? "-" + s : s;
    }
    std::string s = fisso3(m / 1000);
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s == "-0" ? "0" : s;
}

}  // namespace scenario::strumenti::js
