/*
 * Folds a stream of findings into a bounded set of groups while they arrive. push_back tries the
 * group touched last, then the last group of the same kind, then a new group, and past the limits
 * a counter that stands for the rest. The index in ultimo_ and those in tipi_ point into tenute_,
 * which therefore only grows until risultato() empties it.
 */
#include "verifica/raccolta.h"

#include <algorithm>
#include <utility>

#include "platform/cp1252.h"
#include "verifica/testi.h"

namespace scenario::verifica {

namespace {

// The larger of the two, so a finding not yet merged ends on its own first line.
int32_t fine(const Segnalazione& s) {
    return std::max(s.linea, s.ultima_linea);
}

void conta_ancora(Segnalazione& insieme, const Segnalazione& s) {
    ++insieme.volte;
    insieme.ultima_linea = std::max(fine(insieme), s.linea);
}

}  // namespace

// The full length is noted before the cut loses it, and the limit applies to the raw bytes, before
// leggibile can change their number: a value of 200 bytes keeps 200 in byte_letto.
void taglia_citazione(Segnalazione& s) {
    if (s.letto.size() > byte_citati) {
        const size_t n = taglio_utf8(s.letto, byte_citati);
        s.byte_letto = s.letto.size();
        s.letto.resize(n);
        s.letto.shrink_to_fit();
        s.letto = leggibile(s.letto) + "...";
        return;
    }
    s.letto = leggibile(s.letto);
}

void Raccolta::push_back(Segnalazione s) {
    // A flood of one kind comes line after line: the group it extends is the last one
    // touched, found without building a key.
    if (ultimo_ < tenute_.size()) {
        Segnalazione& gruppo = tenute_[ultimo_];
        if (gruppo.gravita == s.gravita && s.linea >= gruppo.linea && s.linea <= fine(gruppo) + 1 &&
            gruppo.cosa == s.cosa && gruppo.file == s.file) {
            conta_ancora(gruppo, s);
            return;
        }
    }
    taglia_citazione(s);
    Chiave chiave{s.file, s.gravita, s.cosa};
    // Reached when kinds alternate line by line, so the last group touched is of another kind.
    if (const auto t = tipi_.find(chiave); t != tipi_.end()) {
        Tipo& tipo = t->second;
        Segnalazione& gruppo = tenute_[tipo.ultimo];
        // The same line or the next: one run of lines.
        if (s.linea >= gruppo.linea && s.linea <= fine(gruppo) + 1) {
            conta_ancora(gruppo, s);
            ultimo_ = tipo.ultimo;
            return;
        }
        if (tipo.gruppi < gruppi_per_tipo) {
            tipo.ultimo = ultimo_ = tenute_.size();
            ++tipo.gruppi;
            tenute_.push_back(std::move(s));
            return;
        }
        // resto is an index plus one, which leaves 0 free to mean that no rest exists yet.
        if (tipo.resto != 0) {
            conta_ancora(resti_[tipo.resto - 1], s);
            return;
        }
        s.resto = true;
        resti_.push_back(std::move(s));
        tipo.resto = resti_.size();
        return;
    }
    // Limits new kinds only: a known kind may still open groups past it, up to its own limit.
    if (tenute_.size() < gruppi_massimi) {
        ultimo_ = tenute_.size();
        tipi_.emplace(std::move(chiave), Tipo{tenute_.size(), 1, 0});
        tenute_.push_back(std::move(s));
        return;
    }
    // The key leaves out what is wrong, so all late kinds of one file and severity share a single
    // counter, begun by the first of them.
    const auto [oltre, nuovo] = oltre_.try_emplace({s.file, s.gravita});
    if (!nuovo) {
        conta_ancora(oltre->second, s);
        return;
    }
    s.altri_tipi = true;
    oltre->second = std::move(s);
}

// Moves the groups out and leaves the indices stale, so the collection is spent afterwards.
std::vector<Segnalazione> Raccolta::risultato() && {
    std::vector<Segnalazione> tutte = std::move(tenute_);
    for (Segnalazione& r : resti_) tutte.push_back(std::move(r));
    for (auto& [dove, s] : oltre_) tutte.push_back(std::move(s));
    return tutte;
}

}  // namespace scenario::verifica
