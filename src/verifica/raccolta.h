#pragma once
// The findings as they are found, kept short whatever the input: findings of one kind
// (file, severity and what is wrong) on consecutive lines become one finding naming the
// range and the count; past a few of a kind the rest are only counted, and told in one
// line; a quoted value is cut to a readable length. So a description of a million
// unmatched lines costs a few lines of report and a few kilobytes, not a million of each.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "verifica/verifica.h"

namespace scenario::verifica {

// Past this many groups of one kind, the rest of that kind are counted.
inline constexpr int32_t gruppi_per_tipo = 10;
// Past this many groups in all, a finding of a kind not yet seen is counted.
inline constexpr size_t gruppi_massimi = 500;
// The bytes of a quoted value shown; the rest is cut and its length told.
inline constexpr size_t byte_citati = 60;

// `letto` cut to byte_citati bytes, at a character's boundary, its full length noted; and
// quoted as the author sees it (UTF-8 as it is, else Windows-1252: the findings quote the
// bytes of the file, and every report of them is UTF-8).
void taglia_citazione(Segnalazione& s);

class Raccolta {
public:
    void push_back(Segnalazione s);
    // The groups in the order they began, then one finding for each kind with a rest and
    // one for each file with findings of kinds past gruppi_massimi.
    std::vector<Segnalazione> risultato() &&;

private:
    using Chiave = std::tuple<std::string, Gravita, std::string>;  // file, severity, what
    struct Tipo {
        size_t ultimo = 0;   // its last group, in tenute_
        int32_t gruppi = 0;  // its groups kept
        size_t resto = 0;    // index in resti_ + 1 of its rest; 0 for none
    };
    void aggiungi_al_resto(Segnalazione& resto, const Segnalazione& s);

    std::map<Chiave, Tipo> tipi_;
    std::vector<Segnalazione> tenute_;
    size_t ultimo_ = SIZE_MAX;         // the group the last finding went to, in tenute_
    std::vector<Segnalazione> resti_;  // the first of each rest, counting it
    std::map<std::pair<std::string, Gravita>, Segnalazione> oltre_;  // past gruppi_massimi
};

}  // namespace scenario::verifica
