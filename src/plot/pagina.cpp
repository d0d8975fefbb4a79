#include "plot/pagina.h"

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
    p += corpo_pagina;
    p += "<script id=\"dati\" type=\"application/json\">" + json_in_script(dati) + "</script>\n";
    p += std::string("<script>window.OSSERVA = ") + (osserva ? "true" : "false") + ";\n";
    p += script_pagina;
    p += "</script>\n</body></html>\n";
    return p;
}

}  // namespace scenario::strumenti
