#include "plot/pagina.h"

#include "plot/pagina_numeri.h"
#include "plot/pagina_primo.h"
#include "plot/pagina_risorse.h"
#include "plot/svg.h"

namespace scenario::strumenti {
namespace {

// JSON inside a script element: a "<" (only ever inside a string) written as \u003c, so
// that no name can close the element.
std::string json_in_script(const std::string& json) {
    std::string out;
    out.reserve(json.size());
    for (char c : json) {
        if (c == '<')
            out += "\\u003c";
        else
            out += c;
    }
    return out;
}

// `testo` in place of the first `vuoto` of `corpo` (an element of the page's body that the
// script fills).
void riempi(std::string& corpo, const std::string& vuoto, const std::string& testo) {
    const size_t i = corpo.find(vuoto);
    if (i != std::string::npos) corpo.replace(i, vuoto.size(), testo);
}

// The body with the first picture in it: the browser paints the opened page without
// running the script. The picture is drawn at the script's default width and shown at
// most that wide, its height from its proportions (narrower in a narrower window), until
// the script takes over and draws it at the page's width.
std::string corpo_con_disegno(const std::string& dati) {
    std::string corpo = corpo_pagina;
    const auto d = primo_disegno(dati, larghezza_primo_disegno);
    if (!d) return corpo;
    riempi(corpo, "<h1 id=\"titolo\"></h1>", "<h1 id=\"titolo\">" + xml(d->titolo) + "</h1>");
    riempi(corpo, "<div id=\"sottotitolo\"></div>",
           "<div id=\"sottotitolo\">" + xml(d->sottotitolo) + "</div>");
    riempi(corpo, "<span id=\"finestra\"></span>",
           "<span id=\"finestra\">" + xml(d->finestra) + "</span>");
    riempi(corpo, "<svg id=\"svg\" xmlns=\"http://www.w3.org/2000/svg\"></svg>",
           "<svg id=\"svg\" xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"" + d->viewbox +
               "\" style=\"max-width:" + js::testo(d->larghezza) + "px\">" + d->svg + "</svg>");
    return corpo;
}

}  // namespace

std::string pagina_html(const std::string& titolo, const std::string& dati, bool osserva) {
    std::string p =
        "<!DOCTYPE html>\n<html lang=\"it\"><head><meta charset=\"utf-8\">\n"
        "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; "
        "script-src 'unsafe-inline'; style-src 'unsafe-inline'; img-src data:";
    p += osserva ? "; connect-src 'self'" : "";
    p += "\">\n<title>" + xml(titolo) + "</title>\n<style>\n";
    p += stile_pagina;
    p += "</style></head>\n<body>\n";
    // The watch's page is drawn by its script at once: its data change on every save.
    p += osserva ? std::string(corpo_pagina) : corpo_con_disegno(dati);
    p += "<script id=\"dati\" type=\"application/json\">" + json_in_script(dati) + "</script>\n";
    p += std::string("<script>window.OSSERVA = ") + (osserva ? "true" : "false") + ";\n";
    p += script_pagina;
    p += "</script>\n</body></html>\n";
    return p;
}

}  // namespace scenario::strumenti
