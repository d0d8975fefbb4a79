/*
 * Builds an SVG drawing as one growing string. Each shape method appends a finished element to
 * corpo_, with its numbers passed through num and its class and title through xml. The order of
 * the calls is the order of painting, so later shapes cover earlier ones. A group stays open until
 * chiudi_gruppo, and nothing counts the open ones: the caller must pair the calls before documento
 * wraps the body. documento leaves corpo_ unchanged, so it can be called again.
 */
#include "plot/svg.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace scenario::strumenti {
namespace {

// The leading blank is part of the result, so callers can append it straight after the tag name or
// the last attribute; without a class nothing is added.
std::string attributo_classe(const std::string& classe) {
    return classe.empty() ? "" : " class=\"" + xml(classe) + "\"";
}

// "/>" or, with a title, ">...</tag>".
std::string chiusura(const char* tag, std::string_view titolo) {
    if (titolo.empty()) return "/>\n";
    return "><title>" + xml(titolo) + "</title></" + tag + ">\n";
}

// Points are written as "x,y" with one blank between them: (0, 1.5) and (50, 2) give "0,1.5 50,2".
// An empty list gives an empty string.
std::string punti(const std::vector<PuntoSvg>& p) {
    std::string s;
    for (size_t i = 0; i < p.size(); ++i) {
        if (i) s += ' ';
        s.append(num(p[i].x)).append(",").append(num(p[i].y));
    }
    return s;
}

}  // namespace

std::string xml(std::string_view testo) {
    std::string out;
    for (char c : testo) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&apos;";
                break;
            // The cast matters where char is signed: without it the bytes of 0x80 and above, which
            // make up the non-ASCII letters in UTF-8, would compare as negative and be dropped.
            default:
                // Control characters are not allowed in XML 1.0 text; DEL is, but it
                // steers a terminal that shows the file, and no name means it.
                if ((static_cast<unsigned char>(c) >= 0x20 && c != 0x7f) || c == '\t' || c == '\n')
                    out += c;
        }
    }
    return out;
}

std::string num(double v) {
    // Neither NaN nor an infinity can be written as an SVG number.
    if (!std::isfinite(v)) return "0";
    char b[64];
    // to_chars ignores the locale, so the decimal separator is a point on every host; a comma
    // would break the lists of points.
    const auto r = std::to_chars(b, b + sizeof b, v, std::chars_format::fixed, 2);
    // A coordinate that does not fit 64 characters comes only from damaged figures.
    if (r.ec != std::errc()) return v < 0 ? "-1e15" : "1e15";
    // With two decimals there is always a point, which stops the loop below before the whole part:
    // 100.00 becomes "100." and then "100", 12.50 becomes "12.5".
    std::string s(b, r.ptr);
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
    // A small negative value such as -0.001 is rounded to "-0.00" and stripped to "-0".
    return s == "-0" ? "0" : s;
}

void Svg::linea(double x0, double y0, double x1, double y1, const std::string& classe,
                std::string_view titolo) {
    corpo_ += "<line x1=\"" + num(x0) + "\" y1=\"" + num(y0) + "\" x2=\"" + num(x1) + "\" y2=\"" +
              num(y1) + "\"" + attributo_classe(classe) + chiusura("line", titolo);
}

void Svg::polilinea(const std::vector<PuntoSvg>& p, const std::string& classe,
                    const std::string& id, std::string_view titolo) {
    corpo_ += "<polyline" + (id.empty() ? std::string() : " id=\"" + xml(id) + "\"") +
              attributo_classe(classe) + " points=\"" + punti(p) + "\"" +
              chiusura("polyline", titolo);
}

void Svg::rettangolo(double x, double y, double w, double h, const std::string& classe,
                     std::string_view titolo) {
    corpo_ += "<rect x=\"" + num(x) + "\" y=\"" + num(y) + "\" width=\"" + num(w) + "\" height=\"" +
              num(h) + "\"" + attributo_classe(classe) + chiusura("rect", titolo);
}

void Svg::cerchio(double x, double y, double r, const std::string& classe,
                  std::string_view titolo) {
    corpo_ += "<circle cx=\"" + num(x) + "\" cy=\"" + num(y) + "\" r=\"" + num(r) + "\"" +
              attributo_classe(classe) + chiusura("circle", titolo);
}

void Svg::poligono(const std::vector<PuntoSvg>& p, const std::string& classe,
                   std::string_view titolo) {
    corpo_ += "<polygon" + attributo_classe(classe) + " points=\"" + punti(p) + "\"" +
              chiusura("polygon", titolo);
}

void Svg::testo(double x, double y, std::string_view t, const std::string& classe,
                const std::string& ancora, double ruota) {
    corpo_ += "<text x=\"" + num(x) + "\" y=\"" + num(y) + "\"" + attributo_classe(classe);
    if (ancora != "start") corpo_ += " text-anchor=\"" + ancora + "\"";
    // The rotation is around the text's own anchor point, so the text turns in place and not
    // around the corner of the page.
    if (ruota != 0.0)
        corpo_ += " transform=\"rotate(" + num(ruota) + " " + num(x) + " " + num(y) + ")\"";
    corpo_.append(">").append(xml(t)).append("</text>\n");
}

void Svg::apri_gruppo(const std::string& id, const std::string& classe) {
    corpo_ += "<g id=\"" + xml(id) + "\"" + attributo_classe(classe) + ">\n";
}

void Svg::chiudi_gruppo() {
    corpo_ += "</g>\n";
}

// The viewBox has the same size as the page, so one unit of the drawing is one pixel. The white
// rectangle comes before corpo_ and so lies under everything. stile goes in as it is, while titolo
// is escaped.
std::string Svg::documento(double larghezza, double altezza, const std::string& stile,
                           std::string_view titolo) const {
    const std::string w = num(larghezza), h = num(altezza);
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
           w + "\" height=\"" + h + "\" viewBox=\"0 0 " + w + " " + h + "\">\n<title>" +
           xml(titolo) + "</title>\n<style>\n" + stile + "</style>\n" +
           "<rect x=\"0\" y=\"0\" width=\"" + w + "\" height=\"" + h + "\" fill=\"#ffffff\"/>\n" +
           corpo_ + "</svg>\n";
}

}  // namespace scenario::strumenti
