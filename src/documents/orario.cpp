#include "documents/orario.h"

#include <stdexcept>
#include <string_view>

namespace scenario {
namespace {

void controlla_larghezza(std::string_view testo, std::size_t larghezza) {
    if (testo.size() > larghezza) {
        throw std::length_error("valore troppo lungo per la colonna: " + std::string(testo));
    }
}

// `testo` left-aligned in a cell of `larghezza` characters, closed by "|".
std::string cella(std::string_view testo, std::size_t larghezza) {
    controlla_larghezza(testo, larghezza);
    std::string out(testo);
    out.append(larghezza - testo.size(), ' ');
    out += '|';
    return out;
}

std::string rientrato(std::string_view margine, std::string_view valore) {
    return valore.empty() ? std::string() : std::string(margine) + std::string(valore);
}

// The progressive sits right-aligned in the first 8 of its 10 characters.
std::string progressiva(std::string_view km) {
    controlla_larghezza(km, 8);
    return std::string(8 - km.size(), ' ') + std::string(km) + "  ";
}

// One time: five blanks, the time, six blanks. Two times: "  a - b ".
std::string orario(std::string_view arrivo, std::string_view partenza) {
    if (arrivo.empty()) return {};
    if (partenza.empty()) return "     " + std::string(arrivo) + "      ";
    return "  " + std::string(arrivo) + " - " + std::string(partenza) + " ";
}

}  // namespace

std::string riga_orario(const RigaOrario& r) {
    return " |" + cella(rientrato(" ", r.vel_limite), 5) + cella(rientrato(" ", r.vel_marcia), 5) +
           cella(progressiva(r.progressiva), 10) + cella("", 5) +
           cella(rientrato("  ", r.localita), 28) +
           cella(orario(r.ora_arrivo, r.ora_partenza), 16) + cella("", 5);
}

}  // namespace scenario
