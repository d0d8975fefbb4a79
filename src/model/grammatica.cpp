#include "model/grammatica.h"

namespace scenario {

namespace {

bool contiene(std::string_view t, std::string_view p) {
    return contiene_parola(t, p);
}

std::string_view senza_blank_finali(std::string_view t) {
    while (!t.empty() && (t.back() == ' ' || t.back() == '\t')) t.remove_suffix(1);
    return t;
}

// Every curve key as written: right or left, then the curve's digit.
constexpr std::string_view curve[2][6] = {
    {"curvad1", "curvad2", "curvad3", "curvad4", "curvad5", "curvad6"},
    {"curvas1", "curvas2", "curvas3", "curvas4", "curvas5", "curvas6"},
};
constexpr std::string_view ripetizione_4 = "ripetizione segnali 4 codici";

}  // namespace

std::string_view chiave_canonica(const Regola& r, std::string_view chiave,
                                 std::string_view minuscola) {
    const std::string_view k = senza_blank_finali(r.senza_maiuscole ? minuscola : chiave);
    if (r.genere == Genere::curva) {
        // The side the reader takes (an "s" anywhere turns left) and the first digit it
        // finds; a key with no digit is an error of its own.
        const bool forma = k.size() == 7 && k.starts_with("curva") &&
                           (k[5] == 'd' || k[5] == 's') && k[6] >= '1' && k[6] <= '6';
        if (forma) return curve[k[5] == 's'][k[6] - '1'];
        const int lato = contiene(k, "s") ? 1 : 0;
        for (char d = '1'; d <= '6'; ++d)
            if (contiene(k, std::string_view(&d, 1))) return curve[lato][d - '1'];
        return curve[lato][0];
    }
    if (r.genere == Genere::ripetizione) return k == ripetizione_4 ? ripetizione_4 : r.canonica;
    return r.canonica;
}

bool chiude_blocco_generale(std::string_view riga) {
    const size_t primo = riga.find_first_not_of(" \t");
    const std::string_view resto =
        primo == std::string_view::npos ? std::string_view{} : riga.substr(primo);
    return !resto.starts_with("-") && contiene(resto, "[") && contiene(resto, "]");
}

double svolta_della_chiave(std::string_view chiave) {
    static constexpr std::array<double, 6> svolte{0.0001, 0.0002, 0.0004, 0.001, 0.002, 0.003};
    for (size_t i = 0; i < svolte.size(); ++i) {
        const char cifra = static_cast<char>('1' + i);
        if (contiene(chiave, std::string_view(&cifra, 1))) return svolte[i];
    }
    return 0.0;
}

}  // namespace scenario
