#include "output/scrittura.h"

#include <bit>
#include <cstring>
#include <stdexcept>

#include "output/formato.h"
#include "platform/file.h"

namespace scenario {

namespace {

using namespace formato;

// Writes the fields of a visit into a buffer sized beforehand, little-endian byte by
// byte whatever the host's byte order.
class Scrittore {
public:
    explicit Scrittore(char* inizio) : p_(inizio) {}
    char* posizione() const { return p_; }

    void operator()(size_t, uint8_t x) { *p_++ = static_cast<char>(x); }
    void operator()(size_t, int16_t x) { piccolo_primo(static_cast<uint16_t>(x)); }
    void operator()(size_t, int32_t x) { piccolo_primo(static_cast<uint32_t>(x)); }
    void operator()(size_t, double x) { piccolo_primo(std::bit_cast<uint64_t>(x)); }
    void operator()(size_t, TagProfilo t) {
        if (!tag_noto(t)) throw std::logic_error("profilo: tag sconosciuto nel modello");
        piccolo_primo(static_cast<uint16_t>(t));
    }
    void operator()(size_t, const std::string& t) {
        piccolo_primo(static_cast<uint16_t>(t.size()));
        std::memcpy(p_, t.data(), t.size());
        p_ += t.size();
    }

private:
    // On a little-endian host the bytes in memory are already the file's: one copy.
    template <class U>
    void piccolo_primo(U x) {
        if constexpr (std::endian::native == std::endian::little) {
            std::memcpy(p_, &x, sizeof x);
            p_ += sizeof x;
        } else {
            for (size_t i = 0; i < sizeof x; ++i) *p_++ = static_cast<char>((x >> (8 * i)) & 0xFF);
        }
    }
    char* p_;
};

// The buffer may be larger than what the visit writes (the profile reserves the widest
// element for each one): it is cut to the bytes written.
template <class T, class Visita>
std::string codifica(const T& tabella, size_t massimo, Visita visita) {
    std::string out(massimo, '\0');
    Scrittore w(out.data());
    visita(tabella, w);
    out.resize(static_cast<size_t>(w.posizione() - out.data()));
    return out;
}

}  // namespace

std::string codifica_profilo(const Profilo& p) {
    const size_t elementi = p.dimensionato() ? 2 * (static_cast<size_t>(p.ultimo_punto()) + 1) : 0;
    return codifica(p, elementi * campi_valore::dimensione_massima,
                    [](const Profilo& t, Scrittore& w) { visita_profilo(t, w); });
}

std::string codifica_voci(const Voci& v) {
    size_t totale = 0;
    for (const Voce& e : v) {
        // A longer text would not fit its u16 count and would corrupt every later record.
        if (e.nome.size() > testo_massimo)
            throw std::length_error("voce: nome di " + std::to_string(e.nome.size()) +
                                    " byte, oltre il massimo di 65535");
        totale += campi_voce::dimensione_fissa + e.nome.size();
    }
    return codifica(v, totale, [](const Voci& t, Scrittore& w) { visita_voci(t, w); });
}

std::string codifica_percorso(const std::vector<Cella>& percorso) {
    return codifica(percorso, percorso.size() * campi_cella::dimensione,
                    [](const std::vector<Cella>& t, Scrittore& w) { visita_percorso(t, w); });
}

void scrivi_file_profilo(const std::filesystem::path& file, const Profilo& p) {
    sostituisci_file(file, codifica_profilo(p));
}

void scrivi_file_voci(const std::filesystem::path& file, const Voci& v) {
    sostituisci_file(file, codifica_voci(v));
}

void scrivi_file_percorso(const std::filesystem::path& file, const std::vector<Cella>& percorso) {
    sostituisci_file(file, codifica_percorso(percorso));
}

}  // namespace scenario
