// The page's first picture in C++, line for line as the page's script (pagina.js) draws
// its view, with the same double arithmetic in the same order, the same rounding and the
// same number text, and the labels placed with the advances the browser measures: so the
// browser paints the opened page without running the script, and the script's first
// redraw of the same view writes the same SVG.
#include "plot/pagina_primo.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <utility>

#include "plot/pagina_avanzamenti.h"
#include "plot/pagina_json.h"
#include "plot/pagina_numeri.h"

namespace scenario::strumenti {
namespace {

using js::km;
using js::testo;
// SINISTRA and DESTRA_MARGINE are pixels beside the plot area, the left one wide enough for the
// tick numbers and the turned axis name. MINIMO is in metres: the shortest view that primo_disegno
// opens, unless the line itself is shorter.
constexpr double SINISTRA = 96, DESTRA_MARGINE = 24, MINIMO = 200;
constexpr double infinito = std::numeric_limits<double>::infinity();

double rnd(double v) {
    return js::arrotonda(v);
}
// Coordinates go out in tenths of a pixel: 12.34 becomes 123 and then 12.3. A tiny negative such
// as -0.04 rounds to -0, which testo writes as 0, so no "-0" gets into the SVG.
std::string f1(double v) {
    return testo(rnd(v * 10) / 10);
}
std::string num(double v) {
    return testo(rnd(v * 100) / 100);
}
// Math.hypot as the browser computes it: scaled by the larger, summed with compensation.
double ipotenusa(double a, double b) {
    a = std::abs(a);
    b = std::abs(b);
    const double m = std::max(a, b);
    // Two zeros must leave here, since the loop divides by m. Otherwise the larger ratio is 1 and
    // its square cannot overflow: for 3 and 4 the sum is 0.5625 + 1, its root 1.25, and 1.25 times
    // 4 gives 5.
    if (m == 0) return 0;
    double somma = 0, compensa = 0;
    for (double v : {a, b}) {
        const double n = v / m, addendo = n * n - compensa, parziale = somma + addendo;
        // Kahan's compensation: what the addition lost is carried into the next term. Simplifying
        // these expressions algebraically would drop it and could change the last digit.
        compensa = (parziale - somma) - addendo;
        somma = parziale;
    }
    return std::sqrt(somma) * m;
}
// The smallest step of the form 1, 2 or 5 times a power of ten that cuts `ampiezza` into at most
// `massimo` intervals. For 200 and 12 the search starts at 10: 200/10 is 20, too many, and 200/20
// is 10, so the step is 20. An empty or non-finite span gives 1, so that the callers' loops still
// have a positive step.
double passo_tacche(double ampiezza, double massimo) {
    if (!(ampiezza > 0) || !std::isfinite(ampiezza)) return 1;
    double p = std::pow(10, std::floor(std::log10(ampiezza / massimo)));
    for (;;) {
        for (double f : {1.0, 2.0, 5.0})
            if (ampiezza / (p * f) <= massimo) return p * f;
        p *= 10;
    }
}
// Works in one pass, so the ampersand of an entity just written is not escaped again. The bytes of
// a multi-byte UTF-8 character are none of these four signs and pass through unchanged.
std::string esc(const std::string& t) {
    std::string o;
    for (char c : t) {
        if (c == '&')
            o += "&amp;";
        else if (c == '<')
            o += "&lt;";
        else if (c == '>')
            o += "&gt;";
        else if (c == '"')
            o += "&quot;";
        else
            o += c;
    }
    return o;
}

// The UTF-16 code units of a UTF-8 text, as the script's charCodeAt walks them.
std::vector<unsigned> unita(const std::string& t) {
    std::vector<unsigned> u;
    for (size_t i = 0; i < t.size();) {
        // The first byte gives the length n and the top bits of the code point, and the following
        // bytes add six bits apiece. A sequence cut short by the end of the text is decoded from
        // the bytes there are.
        const unsigned char c = static_cast<unsigned char>(t[i]);
        unsigned cp = c;
        size_t n = 1;
        if (c >= 0xf0)
            cp = c & 0x07, n = 4;
        else if (c >= 0xe0)
            cp = c & 0x0f, n = 3;
        else if (c >= 0xc0)
            cp = c & 0x1f, n = 2;
        for (size_t k = 1; k < n && i + k < t.size(); ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(t[i + k]) & 0x3f);
        i += n;
        // Above U+FFFF a character takes two units, a high and a low surrogate: U+1F600 leaves
        // 0xF600 after the subtraction and becomes D83D and DE00. The advances are looked up by
        // unit, so such a character needs two entries in the table.
        if (cp >= 0x10000) {
            u.push_back(0xd800 + ((cp - 0x10000) >> 10));
            u.push_back(0xdc00 + ((cp - 0x10000) & 0x3ff));
        } else {
            u.push_back(cp);
        }
    }
    return u;
}

// A box in SVG pixels, with y growing downwards: (x0, y0) is the top left corner and (x1, y1) the
// bottom right one.
struct Scatola {
    double x0, y0, x1, y1;
};
// The comparisons are strict, so boxes that share just an edge do not collide: one ending at x =
// 10 and one starting at x = 10 can stand side by side.
bool incrocia(const Scatola& r, const Scatola& q) {
    return r.x0 < q.x1 && q.x0 < r.x1 && r.y0 < q.y1 && q.y0 < r.y1;
}

// The free places for labels: the script's grid of 24 px cells holding the taken boxes.
class Disposizione {
public:
    // i0_ and j0_ are the grid cells of the area's top left corner, and the counts include both
    // border cells. An area from x = 4 to 1076 covers columns 0 to 44, so colonne_ is 45.
    explicit Disposizione(Scatola l) : l_(l) {
        i0_ = std::floor(l.x0 / lato);
        j0_ = std::floor(l.y0 / lato);
        colonne_ = std::floor(l.x1 / lato) - i0_ + 1;
        righe_ = std::floor(l.y1 / lato) - j0_ + 1;
        celle_.resize(static_cast<size_t>(std::max(0.0, colonne_ * righe_)));
    }
    // Takes the box without asking whether it is free, so fixed drawings may overlap one another.
    // Its index goes into each grid cell it touches; colonna and riga clamp to the grid, so a box
    // outside the area is filed in the border cells.
    void occupa(const Scatola& r) {
        const double a = colonna(r.x0), b = colonna(r.x1), c = riga(r.y0), d = riga(r.y1);
        scatole_.push_back(r);
        for (double i = a; i <= b; ++i)
            for (double j = c; j <= d; ++j) celle_[indice(i, j)].push_back(scatole_.size() - 1);
    }
    // True if the box lies wholly inside the area and meets no taken box. Two boxes that intersect
    // share at least one grid cell, also after clamping, so looking in the box's own cells is
    // enough. Nothing is reserved here: the caller must follow with occupa.
    bool libero(const Scatola& r) {
        if (r.x0 < l_.x0 || r.x1 > l_.x1 || r.y0 < l_.y0 || r.y1 > l_.y1) return false;
        if (ostacolo_ && incrocia(r, scatole_[*ostacolo_])) return false;
        const double a = colonna(r.x0), b = colonna(r.x1), c = riga(r.y0), d = riga(r.y1);
        for (double i = a; i <= b; ++i)
            for (double j = c; j <= d; ++j)
                for (size_t q : celle_[indice(i, j)])
                    if (incrocia(r, scatole_[q])) {
                        // The box that blocked this try is tested first at the next one, because
                        // the places etichetta tries lie close together. It saves the grid walk
                        // and cannot change the answer; the index stays valid since scatole_ only
                        // grows.
                        ostacolo_ = q;
                        return false;
                    }
        return true;
    }

private:
    static constexpr double lato = 24;
    double colonna(double x) const {
        return std::min(colonne_ - 1, std::max(0.0, std::floor(x / lato) - i0_));
    }
    double riga(double y) const {
        return std::min(righe_ - 1, std::max(0.0, std::floor(y / lato) - j0_));
    }
    // The cells are stored column by column, so i and j must already be clamped by colonna and
    // riga, or the index would fall in another column or outside celle_.
    size_t indice(double i, double j) const { return static_cast<size_t>(i * righe_ + j); }
    Scatola l_;
    double i0_, j0_, colonne_, righe_;
    std::vector<std::vector<size_t>> celle_;
    std::vector<Scatola> scatole_;
    std::optional<size_t> ostacolo_;
};

// The text widths, from the table of the browser's advances; `ignoto` once a text holds
// a character the table lacks.
struct Misure {
    bool ignoto = false;
    double larghezza(const std::string& t, double corpo, bool grassetto = false) {
        const auto& tab = grassetto ? avanzamenti_grassetto : avanzamenti_normale;
        double w = 0;
        for (unsigned k : unita(t)) {
            const auto it =
                std::lower_bound(tab.begin(), tab.end(), k,
                                 [](const Avanzamento& a, unsigned c) { return a.codice < c; });
            if (it == tab.end() || it->codice != k) {
                // The character counts as zero width and measuring goes on, but the flag stays
                // set: the widths can no longer be relied on, and primo_disegno gives the whole
                // picture up at its end.
                ignoto = true;
                continue;
            }
            w += it->larghezza;
        }
        // The table holds advances at 100 px, so an advance of 50 counts 4.5 px in a text of 9 px.
        return w * corpo / 100;
    }
};

// The SVG as text, in the order the script writes it.
class Tela {
public:
    explicit Tela(Misure& m) : misure_(m) {}
    // How many labels found a place and how many did not. sottotitolo writes both, so it has to
    // run after the panels have been drawn.
    int collocate = 0, tralasciate = 0;
    // Lines and texts wait in their own lists; any other element first flushes them, so it is
    // painted over what was drawn before it. This makes the order of the calls to add part of the
    // picture.
    void add(const std::string& s) {
        if (!linee_.empty() || !testi_.empty()) scarica();
        out_ += s;
    }
    // Pending lines of one class are joined into a single path, kept in the order in which the
    // classes first appeared. Two grid lines with an axis tick between them thus give one grid
    // path followed by one tick path.
    void linea(double x0, double y0, double x1, double y1, const std::string& c) {
        const std::string d = "M" + f1(x0) + " " + f1(y0) + "L" + f1(x1) + " " + f1(y1);
        for (auto& [k, v] : linee_)
            if (k == c) return void(v += d);
        linee_.emplace_back(c, d);
    }
    // Paths go out before texts, so within one batch the labels lie over the lines, whatever the
    // order of the calls.
    void scarica() {
        for (const auto& [c, d] : linee_) out_ += "<path d=\"" + d + "\" class=\"" + c + "\"/>";
        linee_.clear();
        for (const auto& t : testi_) out_ += t;
        testi_.clear();
    }
    std::string unisci() {
        scarica();
        return out_;
    }
    // Negative sizes are cut to 0, because SVG does not accept a negative width or height.
    void rett(double x, double y, double w, double h, const std::string& c) {
        add("<rect x=\"" + f1(x) + "\" y=\"" + f1(y) + "\" width=\"" + f1(std::max(0.0, w)) +
            "\" height=\"" + f1(std::max(0.0, h)) + "\" class=\"" + c + "\"/>");
    }
    void poli(const std::vector<double>& punti, const std::string& c, double minimo = 0.1) {
        const std::string s = tracciato(punti, minimo);
        if (!s.empty()) add("<path d=\"" + s + "\" class=\"" + c + "\"/>");
    }
    // Thins a polyline, keeping its first and last point, and needs at least one point. A point
    // goes if it is nearer than `minimo` to the last kept one on both axes, or if it lies on a
    // level or upright run that continues the same way. Of x = 0, 10, 20 at one height the 10 is
    // dropped (-10 times -10 is positive); of 0, 10, 4 it stays, since the line turns back there.
    static std::vector<double> tenuti(const std::vector<double>& punti, double minimo) {
        const size_t n = punti.size() / 2;
        std::vector<double> t = {punti[0], punti[1]};
        for (size_t i = 1; i < n; ++i) {
            const double x = punti[2 * i], y = punti[2 * i + 1], px = t[t.size() - 2],
                         py = t[t.size() - 1];
            if (std::abs(x - px) < minimo && std::abs(y - py) < minimo && i < n - 1) continue;
            if (i < n - 1 && t.size() >= 2) {
                const double nx = punti[2 * i + 2], ny = punti[2 * i + 3];
                if ((py == y && y == ny && (px - x) * (x - nx) >= 0) ||
                    (px == x && x == nx && (py - y) * (y - ny) >= 0))
                    continue;
            }
            t.push_back(x);
            t.push_back(y);
        }
        return t;
    }
    // Writes the steps between points already rounded to tenths, not rounded steps, so the errors
    // do not add up along the path. From x = 10.04 to 20.08 the rounded places are 10 and 20.1,
    // and the step is 10.1. Fewer than two points give an empty string, which poli does not draw.
    static std::string tracciato(const std::vector<double>& punti, double minimo = 0.1) {
        if (punti.size() < 4) return "";
        const auto t = tenuti(punti, minimo);
        double px = rnd(t[0] * 10), py = rnd(t[1] * 10);
        std::string s = "M" + testo(px / 10) + " " + testo(py / 10) + "l";
        for (size_t i = 2; i < t.size(); i += 2) {
            const double x = rnd(t[i] * 10), y = rnd(t[i + 1] * 10), dx = x - px, dy = y - py;
            // A minus sign separates numbers by itself, so a space is written just before a value
            // that is not negative: the steps (1, -2) and (3, 4) become "1-2 3 4".
            s += std::string(i > 2 && dx >= 0 ? " " : "") + testo(dx / 10) + (dy >= 0 ? " " : "") +
                 testo(dy / 10);
            px = x;
            py = y;
        }
        return s;
    }
    void tabella(double x, double y) {
        std::string p;
        for (double v : {x, y - 4, x + 4, y, x, y + 4, x - 4, y})
            p += (p.empty() ? "" : ",") + f1(v);
        add("<polygon points=\"" + p + "\" class=\"tabella\"/>");
    }
    void stazione(double x, double y) {
        add("<circle cx=\"" + f1(x) + "\" cy=\"" + f1(y) + "\" r=\"4.5\" class=\"stazione\"/>");
    }
    // The text waits in testi_ until the next flush. The "start" anchor is left out, being SVG's
    // default, and `rot` turns the text about its own anchor point, so x and y keep their meaning.
    void scrivi(double x, double y, const std::string& t, const std::string& c,
                const std::string& ancora = "", const std::string& rot = "") {
        testi_.push_back(
            "<text x=\"" + f1(x) + "\" y=\"" + f1(y) + "\" class=\"" + c + "\"" +
            (!ancora.empty() && ancora != "start" ? " text-anchor=\"" + ancora + "\"" : "") +
            (!rot.empty() ? " transform=\"rotate(" + rot + " " + f1(x) + " " + f1(y) + ")\"" : "") +
            ">" + esc(t) + "</text>");
    }
    // Writes the text where it is told, free or not, and then reserves its box so that later
    // labels keep off it. The box runs from 0.95 of the size above the baseline to 0.25 below: at
    // 11 px, 10.45 up and 2.75 down. Such texts are not counted as labels.
    void fisso(Disposizione& d, double x, double y, const std::string& t, double corpo,
               const std::string& c, const std::string& ancora = "", bool grassetto = false) {
        const double w = misure_.larghezza(t, corpo, grassetto);
        const double x0 = ancora == "end" ? x - w : ancora == "middle" ? x - w / 2 : x;
        d.occupa({x0 - 1, y - corpo * 0.95, x0 + w + 1, y + corpo * 0.25});
        scrivi(x, y, t, c, ancora);
    }
    // Looks for a free place near (x, y) and takes the first one, so calls made earlier get the
    // better places. `lato` is -1 to try above the point first and 1 to try below; `livelli` is
    // how many distances to try, with six places at each. An empty text returns false without
    // being counted as left out.
    bool etichetta(Disposizione& d, double x, double y, const std::string& t, double corpo,
                   const std::string& c, double lato, int livelli, bool grassetto = false) {
        if (t.empty()) return false;
        const double w = misure_.larghezza(t, corpo, grassetto), alto = corpo * 1.2;
        Scatola r{0, 0, 0, 0};
        for (int l = 0; l < livelli; ++l)
            for (int si = 0; si < 2; ++si)
                for (int ai = 0; ai < 3; ++ai) {
                    // At one distance the wanted side comes before the other, and on each side the
                    // centred place comes first, then right, then left of the point.
                    const double s = si ? -lato : lato, a = ai == 0 ? 0 : ai == 1 ? 1 : -1;
                    // The first level is 5 px from the point, and each further one adds the
                    // label's height and a pixel: at 9 px the height is 10.8, giving 5, 16.8 and
                    // 28.6.
                    const double dist = 5 + l * (alto + 1);
                    const double y0 = s < 0 ? y - dist - alto : y + dist;
                    const double x0 = a == 0 ? x - w / 2 : a > 0 ? x + 3 : x - 3 - w;
                    r = {x0 - 1, y0, x0 + w + 1, y0 + alto};
                    if (!d.libero(r)) continue;
                    d.occupa(r);
                    // The leader starts at the point and ends on the facing edge of the box, at
                    // the x nearest to the point. Labels at the first level end 5 to 6 px away and
                    // get none; from the second level on the gap is over 8 px at the sizes used
                    // here.
                    const double ex = std::min(std::max(x, r.x0), r.x1), ey = s < 0 ? r.y1 : r.y0;
                    if (ipotenusa(ex - x, ey - y) > 8) linea(x, y, ex, ey, "richiamo");
                    // The box has the same 1 px margin left and right, so centring the text in it
                    // is right for all three alignments.
                    scrivi((r.x0 + r.x1) / 2, y0 + corpo * 0.95, t, c, "middle");
                    ++collocate;
                    return true;
                }
        ++tralasciate;
        return false;
    }

private:
    Misure& misure_;
    std::string out_;
    std::vector<std::pair<std::string, std::string>> linee_;
    std::vector<std::string> testi_;
};

// ---- the data as the script holds it after reading it ----
struct Lista {
    double n = 0;
    // The value per cell as runs: `inizi` holds the first cell of each run in rising order,
    // `valori` its value at the same index, and n is the count of cells with cell 0 included. A
    // run's end is not stored; fine_tratto works it out.
    std::vector<double> inizi, valori;
};
// A feature: g is its kind as the word from lettera, e its label, m its metre along the line and v
// a board's speed as the data give it, 0 for the other kinds.
struct Segno {
    std::string g, e;
    double m = 0, v = 0;
};
struct Stazione {
    std::string n;
    double m = 0, da = 0, a = 0;
    std::optional<double> fine;
};
struct Dati {
    std::string linea, treno;
    double lunghezza = 1, celle = 0;
    Lista pendenza, limite, vigore, aderenza, montagna, curva;
    // `piano` holds x, y pairs in metres, one pair every 50 m. `quota` runs parallel to the runs
    // of `pendenza`: the sum of per mille over the cells before that run, which quota_cella turns
    // into metres.
    std::vector<double> piano, quota;
    std::vector<Stazione> stazioni;
    std::vector<Segno> segni;
};

// Reads the value, count pairs that lista_a_tratti writes. Cell 0 is left out, as it stands before
// the line's first 50 m: [0,1,5,3] gives one run of value 5 starting at cell 1, with n = 4, and a
// run that begins at cell 0 and goes on is made to start at 1.
Lista espandi(const ValoreJson& a) {
    Lista l;
    double k = 0;
    for (size_t i = 0; i + 1 < a.v.size(); i += 2) {
        const double n = a.v[i + 1].n;
        if (n > 0 && k + n > 1) {
            l.inizi.push_back(std::max(1.0, k));
            l.valori.push_back(a.v[i].n);
        }
        k += n;
    }
    l.n = k;
    return l;
}
// Binary search for the last run that starts at or before c: with starts 1, 4 and 9, cell 5 is in
// run 1. A c before the first start gives 0, and so does an empty list, so callers must not index
// an empty one.
size_t tratto_di(const std::vector<double>& s, double c) {
    size_t lo = 0, hi = s.empty() ? 0 : s.size() - 1;
    while (lo < hi) {
        // The middle is rounded up, since lo = h would make no progress with the lower middle when
        // two runs are left.
        const size_t h = (lo + hi + 1) >> 1;
        if (s[h] <= c)
            lo = h;
        else
            hi = h - 1;
    }
    return lo;
}
double valore(const Lista& l, double c) {
    return l.valori[tratto_di(l.inizi, c)];
}
// The run's last cell, itself included: the one before the next start, or the line's last cell for
// the final run.
double fine_tratto(const Lista& l, size_t r) {
    return r + 1 < l.inizi.size() ? l.inizi[r + 1] - 1 : l.n - 1;
}
// First and last cell, both included, of the stretch around c with one value. Neighbouring runs of
// equal value are taken together, so a value gets one label or one rectangle rather than one per
// run.
std::pair<double, double> tratto(const Lista& l, double c) {
    const size_t r = tratto_di(l.inizi, c);
    size_t a = r, b = r;
    while (a > 0 && l.valori[a - 1] == l.valori[r]) --a;
    while (b + 1 < l.valori.size() && l.valori[b + 1] == l.valori[r]) ++b;
    return {l.inizi[a], fine_tratto(l, b)};
}

// These words serve three ends at once: the keys of sottotitolo and corsie, the test for boards in
// velocita, and the class names of the marks on the plan. Changing one here means changing it
// there too.
std::string lettera(char g) {
    switch (g) {
        case 's':
            return "segnale";
        case 'c':
            return "cartello";
        case 't':
            return "tabella";
        case 'r':
            return "rallentamento";
        default:
            return "codice";
    }
}

// Rebuilds from the compact JSON what the drawing needs, or gives nothing where the lists cannot
// be used. Past this point the six run lists have at least one run and the line is at least 1 m
// long, and the drawing methods index and divide on that ground.
std::optional<Dati> prepara(const ValoreJson& j) {
    Dati D;
    D.linea = j["linea"].s;
    D.treno = j["treno"].s;
    D.lunghezza = std::max(1.0, j["lunghezza"].n);
    D.pendenza = espandi(j["pendenza"]);
    D.limite = espandi(j["limite"]);
    D.vigore = espandi(j["vigore"]);
    D.aderenza = espandi(j["aderenza"]);
    D.montagna = espandi(j["montagna"]);
    D.curva = espandi(j["curva"]);
    for (const Lista* l : {&D.pendenza, &D.limite, &D.vigore, &D.aderenza, &D.montagna, &D.curva})
        if (l->inizi.empty()) return std::nullopt;
    const auto& a = j["piano"].v;
    double x = 0, y = 0, dx = 0, dy = 0;
    // Undoes piano_ogni_50 by summing twice: dx and dy become the step, x and y the place, in
    // tenths of a metre. The x changes 0, 500, 0 give steps 0, 500, 500 and places 0, 50 and 100
    // m. The sums are of whole numbers and the division comes last, so no error builds up.
    for (size_t i = 0; i + 1 < a.size(); i += 2) {
        dx += a[i].n;
        dy += a[i + 1].n;
        x += dx;
        y += dy;
        D.piano.push_back(x / 10);
        D.piano.push_back(y / 10);
    }
    double somma = 0;
    const Lista& g = D.pendenza;
    for (size_t r = 0; r < g.inizi.size(); ++r) {
        // Stored before the run is added, so it is the height at the run's start. Starts 1 and 4
        // with gradients 10 and -5 give 0 and 30, the three cells of the first run having added 10
        // each.
        D.quota.push_back(somma);
        somma += (fine_tratto(g, r) + 1 - g.inizi[r]) * g.valori[r];
    }
    D.celle = g.n;
    for (const auto& s : j["stazioni"].v) {
        Stazione t{s["n"].s, s["m"].n, s["da"].n, s["a"].n, {}};
        if (s["fine"].tipo == ValoreJson::numero) t.fine = s["fine"].n;
        D.stazioni.push_back(t);
    }
    // The columns of the features, as long as their kinds say (else the script draws).
    const auto& c = j["segni"];
    const std::string& generi = c["g"].s;
    // The signals carry no label in the data and the boards alone carry a speed, so the label
    // column is shorter by the number of "s" and the speed column is as long as the number of "t".
    // The loop below indexes these columns by that rule and relies on this check.
    if (c["m"].v.size() != generi.size() ||
        c["e"].v.size() !=
            generi.size() - static_cast<size_t>(std::count(generi.begin(), generi.end(), 's')) ||
        c["v"].v.size() != static_cast<size_t>(std::count(generi.begin(), generi.end(), 't')))
        return std::nullopt;
    double m = 0;
    size_t e = 0, t = 0;
    for (size_t i = 0; i < c["g"].s.size(); ++i) {
        const char k = c["g"].s[i];
        // The metres come as steps from the feature before, so they are summed. e and t advance on
        // their own, each at the kinds that have an entry in its column.
        m += c["m"].v[i].n;
        Segno s{lettera(k), "", m, 0};
        s.e = k == 's' ? km(m) : c["e"].v[e++].s;
        if (k == 't') s.v = c["v"].v[t++].n;
        D.segni.push_back(s);
    }
    return D;
}

// ---- one drawing of the view ----
struct Pannello {
    // The frame of one chart: `cima` is its top in pixels, `alto` its height, and v0 and v1 the
    // values at its bottom and top, which must differ.
    double cima, alto, v0, v1, basso;
    // Larger values lie higher, so smaller in y: with top 100, height 120 and values 0 to 40, the
    // value 10 is drawn at 100 + 120 - 30 = 190.
    double y(double v) const { return cima + alto - (v - v0) / (v1 - v0) * alto; }
};

class Disegno {
public:
    // D and the reference inside T are kept, not copied: the Dati must outlive the drawing, and a
    // copy of a Disegno would go on measuring with the first one's `misure`.
    Disegno(const Dati& d, double larghezza, double da, double a)
        : D(d), larghezza(larghezza), da(da), a(a), destra(larghezza - DESTRA_MARGINE), T(misure) {}

    // Each panel draws itself from the top it is given and returns its bottom, and the 30 px
    // between them leave room for the next title. The calls also fix the painting order in T.
    // Meant to be called once, as T keeps its text and its counts.
    PrimoDisegno disegna() {
        double y = 4;
        y = piano(y);
        const double cima_lungo = y;
        y = nomi(y);
        const double cima_grafici = y;
        y = quota(y + 30);
        y = curve(y + 30);
        y = velocita(y + 30);
        y = aderenza(y + 30);
        y = corsie(y + 30);
        // The guides run through all the charts, so they wait until the bottom of the lanes is
        // known; they are therefore painted over the panels.
        for (const auto& s : D.stazioni)
            if (s.m >= da && s.m <= a) T.linea(x(s.m), cima_grafici, x(s.m), y, "guida");
        if (D.lunghezza >= da && D.lunghezza <= a)
            T.linea(x(D.lunghezza), cima_lungo, x(D.lunghezza), y, "fine-linea");
        y = asse(y + 4);
        PrimoDisegno p;
        p.larghezza = larghezza;
        p.viewbox = "0 0 " + testo(larghezza) + " " + testo(y + 6);
        p.svg = T.unisci();
        p.finestra = "km " + km(da) + " \u2013 " + km(a);
        // Must come after the panels, for it reports how many labels were placed.
        p.sottotitolo = sottotitolo();
        return p;
    }
    Misure misure;

private:
    const Dati& D;
    double larghezza, da, a, destra;
    Tela T;

    // Maps the view's metres linearly onto the plot area: `da` falls on SINISTRA and `a` on
    // `destra`. It needs a > da, and metres outside the view fall outside the plot, so callers
    // clamp them.
    double x(double m) const { return SINISTRA + (m - da) / (a - da) * (destra - SINISTRA); }
    // Cell c covers the metres from 50 (c - 1) to 50 c: metre 120 is in cell 3, from 100 to 150.
    // The result is kept between 1 and the last cell, so it can be used in any of the run lists.
    double cella_di(double m) const {
        return std::min(D.celle - 1, std::max(1.0, std::floor(m / 50) + 1));
    }
    // Index of the first feature at or after m, or the number of features if there is none. It
    // relies on their rising order, which the data have because `segni` sorts them by cell before
    // writing the steps.
    size_t primo_da(double m) const {
        size_t lo = 0, hi = D.segni.size();
        while (lo < hi) {
            const size_t h = (lo + hi) >> 1;
            if (D.segni[h].m < m)
                lo = h + 1;
            else
                hi = h;
        }
        return lo;
    }
    // Height in metres at the end of cell i, that is at metre 50 i. One per mille over 50 m is
    // 1/20 m, hence the division: with gradients 10 from cell 1 and -5 from cell 4, cell 5 gives
    // (30 - 10) / 20 = 1 m.
    double quota_cella(double i) const {
        const auto& t = D.pendenza.inizi;
        if (i <= 0 || t.empty()) return 0;
        i = std::min(i, D.celle - 1);
        const size_t r = tratto_di(t, i);
        return (D.quota[r] + (i - t[r] + 1) * D.pendenza.valori[r]) / 20;
    }
    // Height at any metre, interpolated within its cell: 125 lies halfway between the ends of
    // cells 2 and 3. Past the last cell the height stays at its final value, and before the line
    // it is 0.
    double quota_a(double m) const {
        const double i = std::floor(m / 50);
        if (i >= D.celle - 1) return quota_cella(D.celle - 1);
        if (i < 0) return 0;
        const double q = quota_cella(i);
        return q + (quota_cella(i + 1) - q) * (m - 50 * i) / 50;
    }
    // Calls f, in rising order, on the two ends and on the cells between them where a gradient run
    // ends. Between those the height changes evenly, so its highest and lowest values are among
    // them and a long line costs as many calls as it has runs.
    template <class F>
    void estremi_quota(double i0, double i1, F f) const {
        const auto& t = D.pendenza.inizi;
        f(i0);
        for (size_t r = t.empty() ? 0 : tratto_di(t, std::max(1.0, i0 + 1)); r < t.size(); ++r) {
            const double b = t[r] - 1;
            if (b <= i0) continue;
            if (b >= i1) break;
            f(b);
        }
        if (i1 > i0) f(i1);
    }
    // The plan's point at metre m, interpolated between the two nearest of its 50 m points and
    // held at the first or last one outside them. It gives nothing just for an empty plan, which
    // is why `piano` can dereference it after its check on n.
    std::optional<std::array<double, 2>> piano_a(double m) const {
        const auto& p = D.piano;
        const size_t n = p.size() / 2;
        if (!n) return std::nullopt;
        const double f = std::min(std::max(m / 50, 0.0), static_cast<double>(n - 1));
        const size_t i = static_cast<size_t>(std::floor(f));
        const double t = f - static_cast<double>(i);
        if (i >= n - 1) return std::array<double, 2>{p[2 * n - 2], p[2 * n - 1]};
        return std::array<double, 2>{p[2 * i] + (p[2 * i + 2] - p[2 * i]) * t,
                                     p[2 * i + 1] + (p[2 * i + 3] - p[2 * i + 1]) * t};
    }

    // Counts stations and features inside the view, both ends included, and then the labels from
    // T's counters. The singular and plural forms depend on the number being exactly 1.
    std::string sottotitolo() const {
        const auto dentro = [&](double m) { return m >= da && m <= a; };
        int stazioni = 0;
        for (const auto& s : D.stazioni) stazioni += dentro(s.m);
        const auto g = [&](const char* k) {
            int n = 0;
            for (const auto& s : D.segni) n += s.g == k && dentro(s.m);
            return n;
        };
        const auto plurale = [](int n, const std::string& uno, const std::string& molti) {
            return std::to_string(n) + " " + (n == 1 ? uno : molti);
        };
        std::string s = "percorso di " + km(D.lunghezza) + " km";
        if (da > 0 || a < D.lunghezza) s += ", mostrato dal km " + km(da) + " al km " + km(a);
        s += ": " + plurale(stazioni, "stazione", "stazioni") + ", " +
             plurale(g("segnale"), "segnale", "segnali") + ", " +
             plurale(g("cartello"), "cartello", "cartelli") + ", " +
             plurale(g("tabella"), "tabella di velocit\u00e0", "tabelle di velocit\u00e0") + ", " +
             plurale(g("rallentamento"), "cella di rallentamento", "celle di rallentamento") +
             ", " + plurale(g("codice"), "punto di codice", "punti di codice") + ". ";
        const int c = T.collocate, t = T.tralasciate;
        if (t)
            s += plurale(c, "etichetta collocata", "etichette collocate") + ", " +
                 std::to_string(t) + " non " + (t == 1 ? "trova" : "trovano") +
                 " posto a questa scala (avvicinare per vederle)";
        else
            s += c == 1 ? "1 etichetta collocata"
                        : "tutte le " + std::to_string(c) + " etichette collocate";
        return s;
    }

    // Opens the panel's group, which the caller has to close with its own "</g>". The invisible
    // "limite" rectangle has the same bounds as the area returned for the labels, from 22 px above
    // the chart to 8 px below. The title is placed first, so labels give way to it.
    Disposizione apri(const std::string& id, const std::string& nome, double cima, double basso) {
        const Scatola l{4, cima - 22, larghezza - 4, basso + 8};
        T.add("<g id=\"" + id + "\" class=\"pannello-grafico\"><rect class=\"limite\" x=\"" +
              testo(l.x0) + "\" y=\"" + testo(l.y0) + "\" width=\"" + testo(l.x1 - l.x0) +
              "\" height=\"" + testo(l.y1 - l.y0) + "\" style=\"fill:none;stroke:none\"/>");
        Disposizione d(l);
        T.fisso(d, SINISTRA, cima - 8, nome, 13, "pannello", "start", true);
        return d;
    }

    // Draws a chart's grid, ticks, frame and turned name, and returns its scale. Whatever the
    // values, v0 < v1 holds: non-finite bounds become 0, and a flat range is opened by 1 on both
    // sides so that Pannello::y does not divide by zero.
    Pannello pannello(Disposizione& d, double cima, double alto, double lo, double hi,
                      const std::string& nome, bool testa) {
        if (!std::isfinite(lo) || !std::isfinite(hi)) lo = hi = 0;
        if (hi - lo < 1e-9) {
            lo -= 1;
            hi += 1;
        }
        // Headroom for labels above the highest value. With 0 to 120 the top becomes 134.4, the
        // step for four intervals is 50, and the axis ends at 150.
        if (testa) hi += (hi - lo) * 0.12;
        const double passo = passo_tacche(hi - lo, 4);
        const double v0 = std::floor(lo / passo) * passo, v1 = std::ceil(hi / passo) * passo;
        const Pannello p{cima, alto, v0, v1, cima + alto};
        // The same step as the numbered ticks of `asse`, so the upright grid lines meet them.
        const double px = passo_tacche(a - da, 12);
        for (double m = std::ceil(da / px) * px; m <= a + 1e-6; m += px)
            T.linea(x(m), cima, x(m), p.basso, "griglia");
        double v = v0;
        // v gathers rounding errors as it is summed, so the tolerance keeps the top tick from
        // being lost; the limit on k ends the loop in any case.
        for (int k = 0; v <= v1 + passo * 1e-6 && k < 50; v += passo, ++k) {
            T.linea(SINISTRA, p.y(v), destra, p.y(v), "griglia");
            T.linea(SINISTRA - 4, p.y(v), SINISTRA, p.y(v), "tacca");
            T.fisso(d, SINISTRA - 7, p.y(v) + 4, num(v), 11, "asse", "end");
        }
        T.rett(SINISTRA, cima, destra - SINISTRA, alto, "cornice");
        const double ym = cima + alto / 2, w = misure.larghezza(nome, 11);
        T.scrivi(SINISTRA - 62, ym, nome, "asse", "middle", "-90");
        // The name is turned by 90 degrees, so its width counts along y in the box it reserves.
        d.occupa({SINISTRA - 74, ym - w / 2, SINISTRA - 58, ym + w / 2});
        return p;
    }

    // The step line of a per-cell value over the view, as x, y pairs for poli; empty if no cell is
    // in view. It goes on one cell past the view's end and clamps to the plot. `giu` chooses which
    // extreme comes first within a pixel column, when columns are used.
    std::vector<double> gradini(const Lista& v, const Pannello& p, bool giu = false) const {
        const double c0 = std::max(1.0, cella_di(da)), c1 = std::min(D.celle - 1, cella_di(a) + 1);
        std::vector<double> punti;
        if (c1 < c0) return punti;
        const double pixel = (a - da) / (destra - SINISTRA);
        const auto& s = v.inizi;
        size_t i = tratto_di(s, c0);
        // A cell wider than a pixel is drawn exactly: two points per run, and the upright steps
        // come from joining one run's end to the next one's start. Over 48 km on a plot of 960 px,
        // `pixel` is 50, and the columns below are used instead.
        if ((c1 - c0) * 50 < 2 * (a - da) && 50 > pixel) {
            for (; i < s.size() && s[i] <= c1; ++i) {
                const double ca = std::max(s[i], c0), cb = std::min(fine_tratto(v, i), c1);
                const double m0 = std::max(da, 50 * (ca - 1)), m1 = std::min(a, 50 * cb);
                if (m1 < m0) continue;
                const double y = p.y(v.valori[i]);
                punti.insert(punti.end(), {x(m0), y, x(m1), y});
            }
            return punti;
        }
        double col = -1, lo = 0, hi = 0, primo = 0, ultimo = 0;
        // A pixel column becomes four points, from the first value through both extremes to the
        // last. The drawn line thus shows short peaks while its length depends on the pixels and
        // not on the cells. A negative `col` means that nothing is open.
        const auto chiudi = [&] {
            if (col < 0) return;
            const double xx = SINISTRA + col;
            punti.insert(punti.end(), {xx, p.y(primo), xx, p.y(giu ? hi : lo), xx,
                                       p.y(giu ? lo : hi), xx + 1, p.y(ultimo)});
        };
        const auto colonna = [&](double c) { return std::floor(x(50 * (c - 1)) - SINISTRA); };
        for (; i < s.size() && s[i] <= c1; ++i) {
            const double ca = std::max(s[i], c0), cb = std::min(fine_tratto(v, i), c1),
                         val = v.valori[i];
            const double ka = colonna(ca), kb = colonna(cb);
            if (ka != col) {
                chiudi();
                col = ka;
                lo = hi = primo = val;
            }
            lo = std::min(lo, val);
            hi = std::max(hi, val);
            ultimo = val;
            // A run that reaches into another column closes the one it began in and opens its last
            // one; the columns between need no points, since a straight line at the run's value
            // joins the two.
            if (kb != col) {
                chiudi();
                col = kb;
                lo = hi = primo = ultimo = val;
            }
        }
        chiudi();
        return punti;
    }
    // The highest value of the runs in view, starting from 0, so it is never negative. The callers
    // raise it to a least height of their own for the axis.
    double massimo_nella_vista(const Lista& v) const {
        double m = 0;
        const double c0 = std::max(1.0, cella_di(da)), c1 = std::min(D.celle - 1, cella_di(a));
        if (c1 < c0) return m;
        const auto& s = v.inizi;
        for (size_t i = tratto_di(s, c0); i < s.size() && s[i] <= c1; ++i)
            m = std::max(m, v.valori[i]);
        return m;
    }

    double piano(double cima);
    double nomi(double cima);
    double quota(double cima);
    double curve(double cima);
    double velocita(double cima);
    double aderenza(double cima);
    double corsie(double cima);
    double asse(double cima);
};

// ---- the plan ----
double Disegno::piano(double cima) {
    const double banda_sopra = 64, banda_sotto = 64, altezza_massima = 240;
    const double basso = cima + 20 + banda_sopra + altezza_massima + banda_sotto;
    Disposizione d = apri("pianta", "Pianta della linea", cima + 22, basso - 8);
    const size_t n = D.piano.size() / 2;
    if (n < 2) {
        T.fisso(d, SINISTRA, cima + 40,
                "nessuna pianta: il profilo non ha punti con entrambe le coordinate", 11, "asse");
        T.add("</g>");
        return basso;
    }
    const double fine = std::min(a, 50 * static_cast<double>(n - 1));
    const auto pa = *piano_a(da), pb = *piano_a(fine);
    // The chord from the view's first to its last point gives the turn. From (0, 0) to (30, 40),
    // du is 40, dv 30 and the chord 50, so co = 0.8 and si = 0.6; the end lands at u = 32 + 18 =
    // 50 and v = -24 + 24 = 0. With a chord of 1 m or less, as on a closed loop, the direction
    // means nothing and the plan is not turned.
    const double du = pb[1] - pa[1], dv = pb[0] - pa[0], corda = ipotenusa(du, dv);
    const double co = corda > 1 ? du / corda : 1, si = corda > 1 ? dv / corda : 0;
    std::vector<double> metri;
    const double i0 = std::max(0.0, std::floor(da / 50)),
                 i1 = std::min(static_cast<double>(n - 1), std::ceil(fine / 50));
    // About two samples per pixel are enough: with 9600 steps of the plan on 960 px, one point in
    // five is taken.
    const double passo = std::max(1.0, std::floor((i1 - i0) / (2 * (destra - SINISTRA))));
    for (double i = i0; i <= i1; i += passo) metri.push_back(std::min(std::max(50 * i, da), fine));
    // A step over 1 can jump past the end, so the last metre is added if it is not there.
    if (metri.back() != fine) metri.push_back(fine);
    std::vector<double> punti(2 * metri.size());
    double lu = infinito, hu = -infinito, lv = infinito, hv = -infinito;
    for (size_t i = 0; i < metri.size(); ++i) {
        const auto q = *piano_a(metri[i]);
        const double u = q[1] * co + q[0] * si, v = -q[1] * si + q[0] * co;
        punti[2 * i] = u;
        punti[2 * i + 1] = v;
        if (u < lu) lu = u;
        if (u > hu) hu = u;
        if (v < lv) lv = v;
        if (v > hv) hv = v;
    }
    // The floors keep the scale finite: a dead straight stretch has no width across, and 1e-9 then
    // leaves the choice of the scale to the length.
    const double au = std::max(hu - lu, 1.0), av = std::max(hv - lv, 1e-9),
                 disp = destra - SINISTRA;
    // The smaller of the two ratios, so the plan fits both ways: 9600 m on 960 px ask for 0.1 px
    // per metre, 1200 m on 240 px would allow 0.2, and 0.1 is used. What is left over is shared
    // equally on both sides below.
    const double scala = std::min(disp / au, altezza_massima / av);
    const double ox = SINISTRA + (disp - au * scala) / 2,
                 oy = cima + 20 + banda_sopra + (altezza_massima - av * scala) / 2;
    // The same turn, scale and offset as for the line's points; a change in one has to be made in
    // the other, or the marks leave the line.
    const auto proietta = [&](double m) {
        const auto q = *piano_a(m);
        const double g0 = q[1] * co + q[0] * si, g1 = -q[1] * si + q[0] * co;
        return std::array<double, 2>{ox + (g0 - lu) * scala, oy + (g1 - lv) * scala};
    };
    for (size_t i = 0; i < punti.size(); i += 2) {
        punti[i] = ox + (punti[i] - lu) * scala;
        punti[i + 1] = oy + (punti[i + 1] - lv) * scala;
    }
    double ux = -1e9, uy = -1e9;
    for (size_t i = 0; i < punti.size(); i += 2) {
        const double px = punti[i], py = punti[i + 1];
        // The line keeps labels off with boxes of 6 px, set whenever it has moved 2 px on either
        // axis, so dense points do not fill the grid.
        if (std::abs(px - ux) < 2 && std::abs(py - uy) < 2) continue;
        d.occupa({px - 3, py - 3, px + 3, py + 3});
        ux = px;
        uy = py;
    }
    T.poli(punti, "linea", 0.7);
    const double mx = disp / scala / 5, pp = std::pow(10, std::floor(std::log10(mx)));
    // The scale bar is the longest of 1, 2 or 5 times a power of ten within a fifth of the plot.
    // On 960 px at 0.1 px per metre a fifth is 1920 m, so the bar stands for 1000 m and is 100 px
    // long.
    const double barra = 5 * pp <= mx ? 5 * pp : 2 * pp <= mx ? 2 * pp : pp;
    const double yb = basso - 16, x1b = destra, x0b = x1b - barra * scala;
    T.linea(x0b, yb, x1b, yb, "tacca");
    T.linea(x0b, yb - 4, x0b, yb + 4, "tacca");
    T.linea(x1b, yb - 4, x1b, yb + 4, "tacca");
    d.occupa({x0b - 1, yb - 5, x1b + 1, yb + 5});
    T.fisso(
        d, x1b, yb - 7,
        (barra >= 1000 ? km(barra) + " km" : num(barra) + " m") + " (stessa scala sui due assi)",
        11, "asse", "end");
    const auto dentro = [&](double m) { return m >= da && m <= fine; };
    for (const auto& s : D.stazioni) {
        const double z0 = std::max(s.da, da), z1 = std::min(s.a, fine);
        if (z1 <= z0) continue;
        std::vector<double> z;
        // A zone is traced along the line every 10 m, or every pixel if that is longer; its end is
        // added after the loop so that it falls on the exact metre.
        const double pz = std::max(10.0, (a - da) / disp);
        for (double m = z0; m < z1; m += pz) {
            const auto p = proietta(m);
            z.insert(z.end(), {p[0], p[1]});
        }
        const auto p = proietta(z1);
        z.insert(z.end(), {p[0], p[1]});
        T.poli(z, "zona");
    }
    for (const auto& s : D.stazioni)
        if (s.fine && dentro(*s.fine)) {
            const auto p = proietta(*s.fine);
            T.rett(p[0] - 2.5, p[1] - 2.5, 5, 5, "fine-stazione");
            d.occupa({p[0] - 3, p[1] - 3, p[0] + 3, p[1] + 3});
        }
    for (const auto& s : D.stazioni)
        if (dentro(s.m)) {
            const auto p = proietta(s.m);
            T.stazione(p[0], p[1]);
            d.occupa({p[0] - 5, p[1] - 5, p[0] + 5, p[1] + 5});
        }
    if (D.lunghezza <= fine && D.lunghezza >= da) {
        const auto p = proietta(D.lunghezza);
        T.linea(p[0], p[1] - 8, p[0], p[1] + 8, "fine-linea");
        d.occupa({p[0] - 2, p[1] - 8, p[0] + 2, p[1] + 8});
    }
    struct Marchio {
        std::array<double, 2> p;
        const Segno* primo;
    };
    // The index in this array is also the one in `marchi` and `sagome` and in the label loops
    // below, so the three orders must stay alike. Kinds not named here are not drawn on the plan.
    const std::array<std::string, 3> generi = {"tabella", "segnale", "cartello"};
    std::array<std::vector<Marchio>, 3> marchi;
    for (size_t i = primo_da(da); i < D.segni.size() && D.segni[i].m <= fine; ++i) {
        const Segno& s = D.segni[i];
        const auto k = std::find(generi.begin(), generi.end(), s.g);
        if (k == generi.end()) continue;
        auto& l = marchi[static_cast<size_t>(k - generi.begin())];
        const auto p = proietta(s.m);
        // Marks of a kind within 1.5 px of the last kept one on both axes are left out, and their
        // labels with them: the first of the group speaks for it.
        if (!l.empty() && std::abs(l.back().p[0] - p[0]) < 1.5 &&
            std::abs(l.back().p[1] - p[1]) < 1.5)
            continue;
        l.push_back({p, &s});
    }
    struct Sagoma {
        const char* forma;
        double ox, oy;
    };
    // ox and oy tell, in tenths of a pixel from the mark's centre, where the pen is after the
    // closing z, which is the shape's first point. For the diamond, starting at 0 -4, that is 0
    // and -40.
    const std::array<Sagoma, 3> sagome = {Sagoma{"m0 -4l4 4l-4 4l-4 -4z", 0, -40},
                                          Sagoma{"m0 -4.5l-3.5 7h7z", 0, -45},
                                          Sagoma{"m-2.5 -2.5h5v5h-5z", -25, -25}};
    for (size_t g = 0; g < 3; ++g) {
        std::string dd;
        double cx = 0, cy = 0;
        for (const auto& k : marchi[g]) {
            // All marks of a kind form one path with relative moves from where the pen was left.
            // After a diamond at (100, 50) the pen is at (100, 46), so the next one at (110, 50)
            // begins with "m10 4".
            const double X = rnd(k.p[0] * 10), Y = rnd(k.p[1] * 10);
            dd += (!dd.empty() ? "m" + testo((X - cx) / 10) + " " + testo((Y - cy) / 10)
                               : "M" + testo(X / 10) + " " + testo(Y / 10)) +
                  sagome[g].forma;
            cx = X + sagome[g].ox;
            cy = Y + sagome[g].oy;
            d.occupa({k.p[0] - 4, k.p[1] - 4, k.p[0] + 4, k.p[1] + 4});
        }
        if (!dd.empty()) T.add("<path d=\"" + dd + "\" class=\"" + generi[g] + "\"/>");
    }
    // Station names are placed before the boards, signals, signs and km marks, and so get the free
    // places first; changing the order of these loops changes which labels are dropped.
    for (const auto& s : D.stazioni)
        if (dentro(s.m)) {
            const auto p = proietta(s.m);
            T.etichetta(d, p[0], p[1], s.n, 12, "n-stazione", -1, 5, true);
        }
    for (const auto& k : marchi[0])
        T.etichetta(d, k.p[0], k.p[1], k.primo->e, 9, "n-tabella", -1, 4);
    for (const auto& k : marchi[1])
        T.etichetta(d, k.p[0], k.p[1], k.primo->e, 9, "n-segnale", -1, 4);
    for (const auto& k : marchi[2])
        T.etichetta(d, k.p[0], k.p[1], k.primo->e, 9, "n-cartello", 1, 4);
    // At least 1 km apart, and further if the view would hold more than twelve intervals.
    const double pk = std::max(1000.0, passo_tacche(a - da, 12));
    for (double m = std::ceil(da / pk) * pk; m <= fine; m += pk) {
        if (m <= 0) continue;
        const auto p = proietta(m);
        T.add("<circle cx=\"" + f1(p[0]) + "\" cy=\"" + f1(p[1]) + "\" r=\"1.8\" class=\"km\"/>");
        T.etichetta(d, p[0], p[1], "km " + km(m), 9, "n-km", 1, 2);
    }
    if (D.lunghezza <= fine && D.lunghezza >= da) {
        const auto p = proietta(D.lunghezza);
        T.etichetta(d, p[0], p[1], "fine linea", 9, "n-km", 1, 3);
    }
    T.add("</g>");
    return basso;
}

// ---- the station strip ----
double Disegno::nomi(double cima) {
    struct Posto {
        const Stazione* s;
        double cx;
        size_t r;
    };
    std::vector<std::vector<std::array<double, 2>>> righe;
    std::vector<Posto> posti;
    for (const auto& s : D.stazioni) {
        if (!(s.m >= da && s.m <= a)) continue;
        const double w = misure.larghezza(s.n, 10) + 6;
        // Centred on the station but pushed inwards at the plot's edges, so x(s.m) and cx can
        // differ.
        const double cx = std::min(std::max(x(s.m), SINISTRA + w / 2), destra - w / 2);
        size_t r = 0;
        // The name takes the lowest row in which it overlaps no other. With 60 px names centred at
        // 200 and 220, the spans 170 to 230 and 190 to 250 meet, so the second goes to row 1, 12
        // px higher.
        while (r < righe.size() &&
               std::any_of(righe[r].begin(), righe[r].end(),
                           [&](const auto& q) { return cx - w / 2 < q[1] && q[0] < cx + w / 2; }))
            ++r;
        if (r == righe.size()) righe.emplace_back();
        righe[r].push_back({cx - w / 2, cx + w / 2});
        posti.push_back({&s, cx, r});
    }
    const double alto = 12 * std::max<double>(1, static_cast<double>(righe.size())) + 6;
    const double basso = cima + 26 + alto;
    apri("nomi-stazioni", "Stazioni lungo il percorso", cima + 26, basso);
    for (const auto& p : posti) {
        const double yb = basso - 4 - 12 * static_cast<double>(p.r);
        T.scrivi(p.cx, yb, p.s->n, "n-stazione-piccolo", "middle");
        // A name not standing right above its station gets a line down to the station's place.
        if (p.r > 0 || std::abs(p.cx - x(p.s->m)) > 2)
            T.linea(x(p.s->m), basso, x(p.s->m), yb + 2, "richiamo");
        ++T.collocate;
    }
    T.add("</g>");
    return basso;
}

// ---- the heights ----
double Disegno::quota(double cima) {
    const double i0 = std::max(0.0, std::floor(da / 50)),
                 i1 = std::min(D.celle - 1, std::ceil(a / 50));
    double lo = infinito, hi = -infinito;
    estremi_quota(i0, i1, [&](double i) {
        const double v = quota_cella(i);
        if (v < lo) lo = v;
        if (v > hi) hi = v;
    });
    Disposizione d =
        apri("pannello-quota",
             "Quota dalle pendenze (m sopra l\u2019inizio della linea), pendenze in \u2030", cima,
             cima + 120);
    const Pannello p = pannello(d, cima, 120, lo, hi, "quota (m)", true);
    // The x of this first point is a placeholder: it takes that of the first real point once that
    // is known, so the area begins with an upright edge from the baseline.
    std::vector<double> punti = {0, p.basso};
    const double pixel = (a - da) / (destra - SINISTRA);
    // With more than two cells per pixel the line is drawn by pixel columns, each with its lowest
    // and highest height; otherwise there is one point per cell end.
    if (i1 - i0 > 2 * (destra - SINISTRA)) {
        double col = -1, qa = 0, qb = 0, prima = -1;
        // ax is the pixels per cell and bx the pixel of metre 0, so bx + i * ax equals x(50 * i)
        // without going through metres.
        const double ax = 50 * (destra - SINISTRA) / (a - da), bx = SINISTRA - da / 50 * ax;
        const auto colonna = [&](double i) { return std::floor(bx + i * ax); };
        const auto vedi = [&](double i) {
            const double k = colonna(i), v = quota_cella(i);
            if (k != col) {
                if (col >= 0) punti.insert(punti.end(), {col, p.y(qa), col, p.y(qb)});
                col = k;
                qa = qb = v;
            }
            if (v < qa) qa = v;
            if (v > qb) qb = v;
        };
        estremi_quota(i0, i1, [&](double i) {
            if (prima >= 0) {
                for (double k = colonna(prima) + 1; k <= colonna(i); ++k) {
                    // Between two corners of the profile the height changes evenly, so in each
                    // column just its first and last cell can be extremes. j is estimated by
                    // inverting `colonna`, then moved by the two loops to the first cell that
                    // really falls in column k, as rounding can put the estimate one off.
                    double j = std::max(prima + 1, std::ceil((k - bx) / ax));
                    while (j > prima + 1 && colonna(j - 1) >= k) --j;
                    while (j < i && colonna(j) < k) ++j;
                    if (j - 1 > prima) vedi(j - 1);
                    if (j < i) vedi(j);
                }
            }
            vedi(i);
            prima = i;
        });
        punti.insert(punti.end(), {col, p.y(qa), col, p.y(qb)});
    } else {
        for (double i = i0; i <= i1; ++i) {
            const double m = std::min(std::max(50 * i, da), a);
            punti.insert(punti.end(), {x(m), p.y(quota_a(m))});
        }
    }
    if (punti.size() >= 4) {
        punti[0] = punti[2];
        punti.insert(punti.end(), {punti[punti.size() - 2], p.basso});
    }
    // Four points are the least for an area: two on the baseline and two heights.
    if (punti.size() >= 8) {
        const std::string linea = Tela::tracciato(punti);
        // One path is defined and used twice, as the filled area and as the line. The clip takes a
        // pixel off each side, where the upright edges down to the baseline would otherwise show
        // as part of the line.
        T.add("<defs><clipPath id=\"quota-taglio\"><rect x=\"" + testo(SINISTRA + 1) + "\" y=\"" +
              testo(cima - 2) + "\" width=\"" + testo(destra - SINISTRA - 2) + "\" height=\"" +
              testo(p.alto + 4) + "\"/></clipPath><path id=\"quota-linea\" d=\"" + linea +
              "\"/></defs>" +
              "<use href=\"#quota-linea\" class=\"quota-area\"/><use href=\"#quota-linea\" "
              "class=\"quota\" "
              "clip-path=\"url(#quota-taglio)\"/>");
    }
    const double c0 = std::max(1.0, cella_di(da)), c1 = std::min(D.celle - 1, cella_di(a));
    if (pixel < 400) {
        for (double c = c0; c <= c1;) {
            // Goes stretch by stretch of one gradient, and tb + 1 is the first cell of the next.
            // The value is written if the stretch is over 8 px wider than its text.
            const auto [ta, tb] = tratto(D.pendenza, c);
            const double g = valore(D.pendenza, c);
            const double m0 = std::max(da, 50 * (ta - 1)), m1 = std::min(a, 50 * tb);
            const std::string t = (g > 0 ? "+" : "") + testo(g) + "\u2030";
            if (x(m1) - x(m0) > misure.larghezza(t, 9) + 8)
                T.etichetta(d, (x(m0) + x(m1)) / 2, p.basso - 2, t, 9, "n-valore", -1, 1);
            c = tb + 1;
        }
    }
    T.add("</g>");
    return p.basso;
}

// ---- the curvature ----
double Disegno::curve(double cima) {
    const Lista& k = D.curva;
    const double c0 = std::max(1.0, cella_di(da)), c1 = std::min(D.celle - 1, cella_di(a));
    // The axis reaches at least 0.5 and is the same both ways, so straight track lies on the
    // middle line and very gentle curves are not blown up.
    double lim = 0.5;
    const auto& tk = k.inizi;
    for (size_t i = tratto_di(tk, c0); i < tk.size() && tk[i] <= c1; ++i)
        lim = std::max(lim, std::abs(k.valori[i]));
    Disposizione d = apri("pannello-curve",
                          "Curvatura dalla pianta (1/km; curve a destra in alto), raggi in metri",
                          cima, cima + 70);
    const Pannello p = pannello(d, cima, 70, -lim, lim, "1/km", false);
    std::array<std::string, 2> barre;
    const std::string zero = f1(p.y(0));
    // No label can be narrower than "R 0", so this bound spares building and measuring the text
    // for the many bends that are too short.
    const double minima = misure.larghezza("R 0", 9) + 4;
    // Tries to label a bend with its radius and returns its left edge and width, at least 1 px.
    // Curvature is in 1/km, so 2.5 gives R 400. The label is tried first on the side to which the
    // bar points.
    const auto raggio = [&](double c, double b, double piu) {
        const double m0 = std::max(da, 50 * (c - 1)), m1 = std::min(a, 50 * b);
        const double x0 = x(m0), w = std::max(1.0, x(m1) - x0);
        if (w > minima) {
            const std::string t = "R " + testo(rnd(1000 / std::abs(piu)));
            if (w > misure.larghezza(t, 9) + 4)
                T.etichetta(d, x0 + w / 2, p.y(piu), t, 9, "n-raggio", piu > 0 ? -1 : 1, 2);
        }
        return std::array<double, 2>{x0, w};
    };
    // Every stretch that turns one way, run by run, with its sharpest turn.
    const auto della_vista = [&](auto f) {
        const auto& s = k.inizi;
        const auto& v = k.valori;
        for (size_t i = tratto_di(s, c0); i < s.size() && s[i] <= c1;) {
            if (!(v[i] != 0)) {
                ++i;
                continue;
            }
            // Runs of one sign are joined until a straight run or a turn the other way: 1.2, 2,
            // -0.8 call f twice, with 2 over the first two runs and then with -0.8.
            size_t j = i;
            double piu = v[i];
            while (j + 1 < s.size() && s[j + 1] <= c1 && v[j + 1] != 0 &&
                   (v[j + 1] > 0) == (v[i] > 0)) {
                ++j;
                if (std::abs(v[j]) > std::abs(piu)) piu = v[j];
            }
            f(std::max(s[i], c0), std::min(fine_tratto(k, j), c1), piu, i, j);
            i = j + 1;
        }
    };
    // With more than 50 m to a pixel several cells share a column, so the bars are merged into one
    // outline per side, holding the sharpest value of each column. Index 0 is for right turns,
    // index 1 for left ones.
    if ((a - da) / (destra - SINISTRA) > 50) {
        const double ax = 50 * (destra - SINISTRA) / (a - da), bx = SINISTRA - da / 50 * ax;
        std::array<std::vector<double>, 2> alto;
        alto[0].assign(static_cast<size_t>(larghezza + 2), 0);
        alto[1].assign(static_cast<size_t>(larghezza + 2), 0);
        double kmin = infinito, kmax = -infinito;
        const auto colonna = [&](double e) {
            return std::min(destra - 1, std::max(SINISTRA, std::floor(bx + (e - 1) * ax)));
        };
        della_vista([&](double c, double b, double piu, size_t i, size_t j) {
            raggio(c, b, piu);
            auto& h = alto[piu > 0 ? 0 : 1];
            for (size_t r = i; r <= j; ++r) {
                const double v = std::abs(k.valori[r]);
                const double ka = colonna(std::max(k.inizi[r], c)),
                             kb = colonna(std::min(fine_tratto(k, r), b));
                for (double col = ka; col <= kb; ++col)
                    if (v > h[static_cast<size_t>(col)]) h[static_cast<size_t>(col)] = v;
                if (ka < kmin) kmin = ka;
                if (kb > kmax) kmax = kb;
            }
        });
        for (size_t lato = 0; lato < 2; ++lato) {
            const auto& h = alto[lato];
            const double segno = lato ? -1 : 1;
            std::string dd;
            bool aperto = false;
            // Goes one column past the last filled one: it is empty, and so closes an outline
            // still open. With no bend in view kmin stays infinite and the loop does not run.
            for (double col = kmin; col <= kmax + 1; ++col) {
                const double hc = h[static_cast<size_t>(col)];
                if (hc > 0) {
                    if (!aperto) {
                        dd += "M" + testo(col) + " " + zero;
                        aperto = true;
                    }
                    dd += "V" + f1(p.y(segno * hc)) + "h1";
                } else if (aperto) {
                    dd += "V" + zero + "z";
                    aperto = false;
                }
            }
            if (aperto) dd += "V" + zero + "z";
            barre[lato] = dd;
        }
    } else {
        double ultima_x = -10;
        della_vista([&](double c, double b, double piu, size_t, size_t) {
            const auto [x0, w] = raggio(c, b, piu);
            // A bar 1 px wide is skipped unless it ends over half a pixel beyond the last one
            // drawn: after one from 200 to 201, a bar ending at 201.3 adds nothing to see.
            if (x0 + w > ultima_x + 0.5 || w > 1) {
                barre[piu > 0 ? 0 : 1] +=
                    "M" + f1(x0) + " " + zero + "V" + f1(p.y(piu)) + "h" + f1(w) + "V" + zero + "z";
                ultima_x = x0 + w;
            }
        });
    }
    if (!barre[0].empty()) T.add("<path class=\"curva-destra\" d=\"" + barre[0] + "\"/>");
    if (!barre[1].empty()) T.add("<path class=\"curva-sinistra\" d=\"" + barre[1] + "\"/>");
    T.add("</g>");
    return p.basso;
}

// ---- the speeds ----
double Disegno::velocita(double cima) {
    double hi = std::max(massimo_nella_vista(D.limite), 10.0);
    std::vector<const Segno*> tab;
    for (size_t i = primo_da(da); i < D.segni.size() && D.segni[i].m <= a; ++i)
        if (D.segni[i].g == "tabella") {
            tab.push_back(&D.segni[i]);
            // A board's v is in twentieths of a km/h, so 2000 stands at 100. The axis is raised to
            // the fastest board, so none is cut off at the top.
            hi = std::max(hi, std::floor(D.segni[i].v / 20));
        }
    Disposizione d =
        apri("pannello-velocita",
             "Velocit\u00e0 in vigore (km/h) con i rallentamenti, limite della linea e tabelle di "
             "velocit\u00e0",
             cima, cima + 100);
    const Pannello p = pannello(d, cima, 100, 0, hi, "km/h", true);
    T.poli(gradini(D.limite, p), "limite-linea");
    const auto passi = gradini(D.vigore, p, true);
    T.poli(passi, "velocita");
    struct Gruppo {
        double x, y;
        const Segno* primo;
    };
    std::vector<Gruppo> gruppi;
    for (const Segno* s : tab) {
        // Kept 4 px inside the chart, half the diamond's size, so a board at 0 is still drawn
        // whole.
        const double px = x(s->m),
                     py = std::min(std::max(p.y(std::floor(s->v / 20)), p.cima + 4), p.basso - 4);
        if (!gruppi.empty() && std::abs(gruppi.back().x - px) < 1.5 &&
            std::abs(gruppi.back().y - py) < 1.5)
            continue;
        gruppi.push_back({px, py, s});
    }
    for (const auto& g : gruppi) {
        T.tabella(g.x, g.y);
        d.occupa({g.x - 4, g.y - 4, g.x + 4, g.y + 4});
    }
    // The board labels use their own area, limited to the inside of the chart, so they cannot run
    // into the title or the axis numbers. It starts empty, and therefore the marks are entered
    // again.
    Disposizione dl({SINISTRA + 1, p.cima + 1, destra - 1, p.basso - 1});
    for (const auto& g : gruppi) dl.occupa({g.x - 4, g.y - 4, g.x + 4, g.y + 4});
    // Each piece of the speed line blocks a box with a small margin, flat and upright pieces
    // alike, so labels do not cover the steps.
    for (size_t i = 0; i + 3 < passi.size(); i += 2) {
        const double x0 = std::min(passi[i], passi[i + 2]), x1 = std::max(passi[i], passi[i + 2]);
        const double y0 = std::min(passi[i + 1], passi[i + 3]),
                     y1 = std::max(passi[i + 1], passi[i + 3]);
        dl.occupa({x0 - 1, y0 - 2, x1 + 1, y1 + 2});
    }
    for (const auto& g : gruppi) T.etichetta(dl, g.x, g.y, g.primo->e, 9, "n-tabella", -1, 3);
    T.add("</g>");
    return p.basso;
}

// The axis goes to at least 100 and has no headroom, so full adhesion lies on the top edge.
double Disegno::aderenza(double cima) {
    Disposizione d = apri("pannello-aderenza", "Aderenza (%)", cima, cima + 64);
    const Pannello p =
        pannello(d, cima, 64, 0, std::max(100.0, massimo_nella_vista(D.aderenza)), "%", false);
    T.poli(gradini(D.aderenza, p), "aderenza");
    T.add("</g>");
    return p.basso;
}

// ---- the lanes of the features ----
double Disegno::corsie(double cima) {
    // One row per lane from the top: the kind's word from lettera, the name shown, and the class
    // of its ticks. The mountain lane has no class here, since it is drawn as rectangles from a
    // per-cell value.
    static const std::array<std::array<const char*, 3>, 6> CORSIE = {
        {{"montagna", "montagna", ""},
         {"segnale", "segnali", "tacca-segnale"},
         {"cartello", "cartelli", "tacca-cartello"},
         {"tabella", "tabelle", "tacca-tabella"},
         {"rallentamento", "rallentamenti", "codice"},
         {"codice", "codici", "codice"}}};
    const double h = 14, basso = cima + static_cast<double>(CORSIE.size()) * h;
    Disposizione d = apri("pannello-corsie", "Elementi lungo il percorso", cima, basso);
    T.rett(SINISTRA, cima, destra - SINISTRA, basso - cima, "cornice");
    for (size_t i = 0; i < CORSIE.size(); ++i) {
        const double di = static_cast<double>(i);
        if (i) T.linea(SINISTRA, cima + di * h, destra, cima + di * h, "griglia");
        T.fisso(d, SINISTRA - 7, cima + di * h + h - 4, CORSIE[i][1], 11, "asse", "end");
    }
    const double c0 = std::max(1.0, cella_di(da)), c1 = std::min(D.celle - 1, cella_di(a));
    const auto& tm = D.montagna.inizi;
    double dopo = 0;
    for (size_t i = tratto_di(tm, c0); i < tm.size() && tm[i] <= c1; ++i) {
        const double c = std::max(tm[i], c0), v = D.montagna.valori[i];
        // tratto may reach over several runs of one value; `dopo` holds the last cell already
        // drawn, so the runs inside it are skipped.
        if (!(v != 0) || c <= dopo) continue;
        const double b = tratto(D.montagna, c).second;
        dopo = b;
        const double m0 = std::max(da, 50 * (c - 1)), m1 = std::min(a, 50 * std::min(b, c1));
        // At least 1.5 px wide, so a single cell is still seen on a long line. The class has a
        // number from 1 to 3: a value of 5 is drawn as montagna3.
        T.rett(x(m0), cima + 3, std::max(1.5, x(m1) - x(m0)), h - 6,
               "montagna" + testo(std::min(3.0, std::max(1.0, v))));
    }
    struct Tacche {
        std::string g, d;
        double X;
        std::optional<double> ultimo;
    };
    std::vector<Tacche> tacche;  // in the order of their first tick, as the script's object
    std::vector<std::pair<std::string, double>> ultimi;
    for (size_t i = primo_da(da); i < D.segni.size() && D.segni[i].m <= a; ++i) {
        const Segno& s = D.segni[i];
        const double px = x(s.m);
        auto u = std::find_if(ultimi.begin(), ultimi.end(),
                              [&](const auto& q) { return q.first == s.g; });
        // Ticks less than a pixel after the last drawn one of their kind are left out, so the
        // path's length is bound by the width and not by the number of features.
        if (u != ultimi.end() && px - u->second < 1) continue;
        if (u == ultimi.end())
            ultimi.emplace_back(s.g, px);
        else
            u->second = px;
        const double X = rnd(px * 10);
        auto t =
            std::find_if(tacche.begin(), tacche.end(), [&](const Tacche& q) { return q.g == s.g; });
        if (t != tacche.end()) {
            // The pen is at the foot of the last tick, h - 4 = 10 px down, so the move goes back
            // up by 10: from X = 1000 to 1125 it writes "m12.5 -10v10".
            t->d += "m" + testo((X - t->X) / 10) + " " + testo(4 - h) + "v" + testo(h - 4);
            t->X = X;
            continue;
        }
        size_t r = 0;
        while (r < CORSIE.size() && s.g != CORSIE[r][0]) ++r;
        tacche.push_back({s.g,
                          "M" + testo(X / 10) + " " + testo(cima + static_cast<double>(r) * h + 2) +
                              "v" + testo(h - 4),
                          X,
                          {}});
    }
    for (const auto& t : tacche) {
        // Every word lettera can return has a row in CORSIE, so the search stops inside it; a new
        // kind needs a row here as well.
        size_t r = 0;
        while (r < CORSIE.size() && t.g != CORSIE[r][0]) ++r;
        T.add("<path d=\"" + t.d + "\" class=\"" + CORSIE[r][2] + "\"/>");
    }
    T.add("</g>");
    return basso;
}

// ---- the km axis ----
double Disegno::asse(double cima) {
    T.add("<g id=\"asse-percorso\" class=\"pannello-grafico\"><rect class=\"limite\" x=\"4\" y=\"" +
          testo(cima) + "\" width=\"" + testo(larghezza - 8) +
          "\" height=\"42\" style=\"fill:none;stroke:none\"/>");
    Disposizione d({4, cima, larghezza - 4, cima + 42});
    // Over 10 km the numbered ticks come every 1000 m, for at most 12 intervals, and the small
    // ones every 200 m, for at most 60.
    const double passo = passo_tacche(a - da, 12), minore = passo_tacche(a - da, 60);
    for (double m = std::ceil(da / minore) * minore; m <= a + 1e-6; m += minore)
        T.linea(x(m), cima, x(m), cima + 3, "tacca");
    for (double m = std::ceil(da / passo) * passo; m <= a + 1e-6; m += passo) {
        T.linea(x(m), cima, x(m), cima + 6, "tacca");
        T.fisso(d, x(m), cima + 18, km(m), 11, "asse", "middle");
    }
    T.fisso(d, (SINISTRA + destra) / 2, cima + 34, "progressiva lungo il percorso (km)", 12, "asse",
            "middle");
    T.add("</g>");
    return cima + 42;
}

}  // namespace

// Draws the opening view of the page's data, or gives nothing where the text is not JSON, its
// lists do not fit together or a character cannot be measured. corpo_con_disegno then keeps the
// empty body for the script to fill.
std::optional<PrimoDisegno> primo_disegno(const std::string& dati, double larghezza) {
    const auto j = leggi_json(dati);
    if (!j) return std::nullopt;
    const auto D = prepara(*j);
    if (!D) return std::nullopt;
    // The opening view, as the script sets it: at least 200 m, within the line, whole metres.
    double da = 0, a = infinito;
    const auto& v = (*j)["vista"];
    // Data without a pair in `vista` keep 0 and infinity, which the lines below turn into the
    // whole line.
    if (v.tipo == ValoreJson::lista && v.v.size() == 2) {
        da = v.v[0].n;
        a = v.v[1].tipo == ValoreJson::nullo ? D->lunghezza : v.v[1].n;  // to the line's end
    }
    const double totale = D->lunghezza;
    // Widened to 200 m, then cut to the line, then moved back inside it: on a line of 5000 m, 900
    // to 950 opens as 900 to 1100, and 4900 to 4950 as 4800 to 5000.
    double w = std::max(MINIMO, std::min(a - da, totale));
    if (w > totale) w = totale;
    da = std::max(0.0, std::min(da, totale - w));
    Disegno disegno(*D, larghezza, rnd(da), rnd(da + w));
    PrimoDisegno p = disegno.disegna();
    p.titolo = D->linea + (D->treno.empty() ? "" : " \u2014 " + D->treno);
    // Can be tested only after disegna, since the flag is set while the labels are measured.
    if (disegno.misure.ignoto) return std::nullopt;
    return p;
}

}  // namespace scenario::strumenti
