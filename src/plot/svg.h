#pragma once
// A minimal SVG writer: elements appended to a string, text escaped for XML.
#include <string>
#include <string_view>
#include <vector>

namespace scenario::strumenti {

// &, <, >, " and ' as entities.
std::string xml(std::string_view testo);

// A coordinate with at most two decimals and no trailing zeros.
std::string num(double v);

struct PuntoSvg {
    double x, y;
};

class Svg {
public:
    // A non-empty `titolo` becomes the element's <title>, which a browser shows on hover.
    void linea(double x0, double y0, double x1, double y1, const std::string& classe,
               std::string_view titolo = {});
    void polilinea(const std::vector<PuntoSvg>& punti, const std::string& classe,
                   const std::string& id = "", std::string_view titolo = {});
    void rettangolo(double x, double y, double w, double h, const std::string& classe,
                    std::string_view titolo = {});
    void cerchio(double x, double y, double r, const std::string& classe,
                 std::string_view titolo = {});
    void poligono(const std::vector<PuntoSvg>& punti, const std::string& classe,
                  std::string_view titolo = {});
    // ancora: "start", "middle" or "end"; ruota: degrees around (x, y).
    void testo(double x, double y, std::string_view t, const std::string& classe,
               const std::string& ancora = "start", double ruota = 0.0);
    void apri_gruppo(const std::string& id, const std::string& classe = "");
    // Appends what another writer holds.
    void accoda(const Svg& altro) { corpo_ += altro.corpo_; }
    void chiudi_gruppo();

    // The whole document, with the style sheet and a white background.
    std::string documento(double larghezza, double altezza, const std::string& stile,
                          std::string_view titolo) const;

private:
    std::string corpo_;
};

}  // namespace scenario::strumenti
