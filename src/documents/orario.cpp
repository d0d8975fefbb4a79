#include "documents/orario.h"

#include <stdexcept>

namespace scenario {
namespace {

// Whether a value too long for its cell is refused or cut there.
enum class Eccesso { rifiutato, tagliato };

std::string adatta(std::string_view testo, std::size_t larghezza, Eccesso e) {
    if (testo.size() <= larghezza) return std::string(testo);
    if (e == Eccesso::tagliato) return std::string(testo.substr(0, larghezza));
    throw std::length_error("valore troppo lungo per la colonna: " + std::string(testo));
}

// `testo` left-aligned in a cell of `larghezza` characters, closed by "|".
std::string cella(std::string_view testo, std::size_t larghezza, Eccesso e) {
    std::string out = adatta(testo, larghezza, e);
    out.append(larghezza - out.size(), ' ');
    out += '|';
    return out;
}

std::string rientrato(std::string_view margine, std::string_view valore) {
    return valore.empty() ? std::string() : std::string(margine) + std::string(valore);
}

// The progressive sits right-aligned in the first 8 of its 10 characters.
std::string progressiva(std::string_view km, Eccesso e) {
    const std::string v = adatta(km, 8, e);
    return std::string(8 - v.size(), ' ') + v + "  ";
}

// One time: five blanks, the time, six blanks. Two times: "  a - b ".
std::string orario(std::string_view arrivo, std::string_view partenza) {
    if (arrivo.empty()) return {};
    if (partenza.empty()) return "     " + std::string(arrivo) + "      ";
    return "  " + std::string(arrivo) + " - " + std::string(partenza) + " ";
}

std::string riga(const RigaOrario& r, Eccesso e) {
    return " |" + cella(rientrato(" ", r.vel_limite), 5, e) +
           cella(rientrato(" ", r.vel_marcia), 5, e) + cella(progressiva(r.progressiva, e), 10, e) +
           cella("", 5, e) + cella(rientrato("  ", r.localita), 28, e) +
           cella(orario(r.ora_arrivo, r.ora_partenza), 16, e) + cella("", 5, e);
}

}  // namespace

std::string riga_orario(const RigaOrario& r) {
    return riga(r, Eccesso::rifiutato);
}

std::string riga_orario_tagliata(const RigaOrario& r) {
    return riga(r, Eccesso::tagliato);
}

}  // namespace scenario
