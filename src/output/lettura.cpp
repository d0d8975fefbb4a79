/*
 * Decodes the three binary layouts from bytes already in memory. A Lettore keeps a position in the
 * bytes and is passed as the visitor to the layout functions of formato, which call it once a
 * field in file order, so the order and widths are not repeated here. Cells and entries are read
 * straight into containers of known size, while profile elements are first collected in a vector
 * and then split into two halves. Each refusal is an ErroreDecodifica carrying a byte offset.
 */
#include "output/lettura.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "output/formato.h"
#include "output/lettore_campi.h"

namespace scenario {

namespace {

using namespace formato;
using Difetto = ErroreDecodifica::Difetto;

const char* descrizione(Difetto d) {
    switch (d) {
        case Difetto::troncato:
            return "file troncato";
        case Difetto::lunghezza_non_intera:
            return "lunghezza non multipla del record";
        case Difetto::tag_sconosciuto:
            return "tag sconosciuto";
        case Difetto::testo_oltre_fine:
            return "testo oltre la fine del file";
        case Difetto::byte_in_avanzo:
            return "byte in avanzo dopo l'ultimo elemento";
        case Difetto::elementi_dispari:
            return "numero dispari di elementi del profilo";
        case Difetto::valore_fuori_scala:
            return "valore del profilo non finito o fuori scala";
        case Difetto::meta_diverse:
            return "coordinate di un punto di tipo diverso";
    }
    return "difetto sconosciuto";
}

// Reads the fields of a visit from the bytes of a whole file, checking the room left
// before every read.
class Lettore : public LettoreCampi<Lettore> {
public:
    // Keeps a view, not a copy: the bytes must outlive the reader.
    explicit Lettore(std::string_view b) : b_(b) {}
    size_t posizione() const { return pos_; }
    bool alla_fine() const { return pos_ == b_.size(); }

    using LettoreCampi<Lettore>::operator();
    // The offset argument is ignored because the position already accounts for earlier texts. A
    // count that is too large is reported at the count itself: a count of 5 with 3 bytes left
    // gives testo_oltre_fine at inizio.
    void operator()(size_t, std::string& t) {
        const size_t inizio = pos_;
        const size_t n = numero<larghezza_conteggio_testo>();
        if (b_.size() - pos_ < n) throw ErroreDecodifica(Difetto::testo_oltre_fine, inizio);
        t.assign(b_.substr(pos_, n));
        pos_ += n;
    }

    const unsigned char* prendi(size_t byte) {
        // pos_ never passes the size, so the subtraction cannot wrap. The throw comes before the
        // move, so the offset is the start of the field that did not fit.
        if (b_.size() - pos_ < byte) throw ErroreDecodifica(Difetto::troncato, pos_);
        const auto* b = reinterpret_cast<const unsigned char*>(b_.data()) + pos_;
        pos_ += byte;
        return b;
    }

private:
    std::string_view b_;
    size_t pos_ = 0;
};

void fine_del_file(const Lettore& r) {
    if (!r.alla_fine()) throw ErroreDecodifica(Difetto::byte_in_avanzo, r.posizione());
}

// Elements up to `massimo` or to the end of the file, whichever comes first; never
// reserves more than the file can hold, whatever the caller expects.
std::vector<ValoreProfilo> leggi_elementi(Lettore& r, std::string_view file, size_t massimo,
                                          size_t& ultimo) {
    std::vector<ValoreProfilo> elementi;
    // The shortest element is a tag with no value, 2 bytes, so a file of N bytes holds at most N /
    // 2 elements.
    const size_t minimo_elemento = campi_valore::valore;
    elementi.reserve(std::min(massimo, file.size() / minimo_elemento));
    while (elementi.size() < massimo && !r.alla_fine()) {
        // Start of the element about to be read; after the loop it is that of the last one, and it
        // is unchanged if none was read.
        ultimo = r.posizione();
        visita_valore(elementi.emplace_back(), r);
    }
    return elementi;
}

// Coordinate 0 is the first half of the elements, coordinate 1 the second.
Profilo da_due_meta(const std::vector<ValoreProfilo>& elementi) {
    Profilo p;
    const size_t meta = elementi.size() / 2;
    p.dimensiona(static_cast<int32_t>(meta) - 1);
    for (size_t m = 0; m < meta; ++m) {
        p.imposta(static_cast<int32_t>(m), 0, elementi[m]);
        p.imposta(static_cast<int32_t>(m), 1, elementi[meta + m]);
    }
    return p;
}

}  // namespace

ErroreDecodifica::ErroreDecodifica(Difetto difetto, size_t offset)
    : std::runtime_error(std::string(descrizione(difetto)) + " al byte " + std::to_string(offset)),
      difetto_(difetto),
      offset_(offset) {}

Profilo decodifica_profilo(std::string_view file, int32_t L) {
    // L = 2 expects 6 elements. The cast comes before the + 1 so that the largest int32_t does not
    // overflow.
    const size_t attesi = L < 0 ? 0 : 2 * (static_cast<size_t>(L) + 1);
    Lettore r(file);
    size_t ultimo = 0;
    const auto elementi = leggi_elementi(r, file, attesi, ultimo);
    // Reached when the file ends exactly between two elements; an end inside one has already
    // thrown in prendi.
    if (elementi.size() < attesi) throw ErroreDecodifica(Difetto::troncato, r.posizione());
    fine_del_file(r);
    return da_due_meta(elementi);
}

Profilo decodifica_profilo(std::string_view file) {
    Lettore r(file);
    size_t ultimo = 0;
    // With no limit on the count the loop stops only at the end of the file, so no check for
    // leftover bytes is needed.
    const auto elementi = leggi_elementi(r, file, SIZE_MAX, ultimo);
    if (elementi.size() % 2 != 0) throw ErroreDecodifica(Difetto::elementi_dispari, ultimo);
    return da_due_meta(elementi);
}

// The profile does not give file positions, so they are rebuilt by adding up element widths in
// file order. Values of both halves are checked first, so a bad double is reported even when a
// type mismatch lies earlier in the file.
void verifica_profilo_compilato(const Profilo& p) {
    if (!p.dimensionato()) return;
    const size_t punti = static_cast<size_t>(p.ultimo_punto()) + 1;
    size_t offset = 0;
    for (int j = 0; j < 2; ++j) {
        const auto tag = p.tag(j);
        const auto numeri = p.numeri(j);
        for (size_t m = 0; m < punti; ++m) {
            // Only doubles are tested: a 16-bit integer cannot leave the admitted range.
            if (tag[m] == TagProfilo::doppio && !coordinata_ammessa(numeri[m]))
                throw ErroreDecodifica(Difetto::valore_fuori_scala, offset + campi_valore::valore);
            offset += campi_valore::valore + larghezza_valore(tag[m]);
        }
    }
    // Sums the first half to find where the second begins: an integer, a double and an empty
    // element take 4 + 10 + 2 = 16 bytes, so point 0 of coordinate 1 starts at byte 16.
    offset = 0;
    for (size_t m = 0; m < punti; ++m)
        offset += campi_valore::valore + larghezza_valore(p.tag(0)[m]);
    for (size_t m = 0; m < punti; ++m) {
        if (p.tag(0)[m] != p.tag(1)[m]) throw ErroreDecodifica(Difetto::meta_diverse, offset);
        offset += campi_valore::valore + larghezza_valore(p.tag(1)[m]);
    }
}

Voci decodifica_voci(std::string_view file) {
    Voci v{};
    Lettore r(file);
    // The visit covers every entry of v, so a short file throws during it and a long one at the
    // check that follows.
    visita_voci(v, r);
    fine_del_file(r);
    return v;
}

std::vector<Cella> decodifica_percorso(std::string_view file) {
    const size_t resto = file.size() % campi_cella::dimensione;
    if (resto != 0) throw ErroreDecodifica(Difetto::lunghezza_non_intera, file.size() - resto);
    // The size is now a whole number of records, so the visit uses up every byte; an empty file
    // gives an empty vector.
    std::vector<Cella> percorso(file.size() / campi_cella::dimensione);
    Lettore r(file);
    visita_percorso(percorso, r);
    return percorso;
}

}  // namespace scenario
