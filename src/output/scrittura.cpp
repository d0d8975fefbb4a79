#include "output/scrittura.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <memory>
#include <stdexcept>

#include "output/formato.h"
#include "platform/file.h"

namespace scenario {

namespace {

using namespace formato;

// Bytes encoded before they are handed on: small enough to stay in the processor's
// cache, large enough that the 20 MB profile of the longest line is some twenty writes.
constexpr size_t capienza_pezzo = size_t{1} << 20;
static_assert(capienza_pezzo >= larghezza_conteggio_testo + testo_massimo,
              "a whole text fits in a piece");

// Writes the fields of a visit little-endian, whatever the host's byte order, into
// memory known to have room for them.
struct ScrittoreDiretto {
    char* p;

    void operator()(size_t, uint8_t x) { piccolo_primo(x); }
    void operator()(size_t, int16_t x) { piccolo_primo(static_cast<uint16_t>(x)); }
    void operator()(size_t, int32_t x) { piccolo_primo(static_cast<uint32_t>(x)); }
    void operator()(size_t, double x) { piccolo_primo(std::bit_cast<uint64_t>(x)); }
    void operator()(size_t, TagProfilo t) {
        if (!tag_noto(t)) throw std::logic_error("profilo: tag sconosciuto nel modello");
        piccolo_primo(static_cast<uint16_t>(t));
    }
    void operator()(size_t, const std::string& t) {
        piccolo_primo(static_cast<uint16_t>(t.size()));
        std::memcpy(p, t.data(), t.size());
        p += t.size();
    }

    // On a little-endian host the bytes in memory are already the file's: one copy.
    template <class U>
    void piccolo_primo(U x) {
        if constexpr (std::endian::native == std::endian::little) {
            std::memcpy(p, &x, sizeof x);
            p += sizeof x;
        } else {
            for (size_t i = 0; i < sizeof x; ++i) *p++ = static_cast<char>((x >> (8 * i)) & 0xFF);
        }
    }
};

// The same into a buffer of fixed size that is handed on to `consegna` whenever the next
// field might not fit, and once more at the end.
class Scrittore {
public:
    explicit Scrittore(const ScriviPezzo& consegna)
        : consegna_(consegna), inizio_(new char[capienza_pezzo]), p_(inizio_.get()) {}

    template <class T>
    void operator()(size_t offset, const T& x) {
        riserva(larghezza_massima(x));
        ScrittoreDiretto d{p_};
        d(offset, x);
        p_ = d.p;
    }

    // Room for `n` more bytes, handing on what the buffer holds when they would not fit;
    // n is at most capienza_pezzo. The caller writes from the cursor and then moves it.
    char* riserva(size_t n) {
        if (static_cast<size_t>(inizio_.get() + capienza_pezzo - p_) < n) consegna_resto();
        return p_;
    }
    void sposta(char* cursore) { p_ = cursore; }

    void consegna_resto() {
        if (p_ != inizio_.get())
            consegna_(std::string_view(inizio_.get(), static_cast<size_t>(p_ - inizio_.get())));
        p_ = inizio_.get();
    }

private:
    template <class T>
    static size_t larghezza_massima(const T&) {
        return larghezza<T>;
    }
    static size_t larghezza_massima(const std::string& t) {
        return larghezza_conteggio_testo + t.size();
    }

    const ScriviPezzo& consegna_;
    std::unique_ptr<char[]> inizio_;  // not cleared: every byte handed on is written first
    char* p_;
};

template <class T, class Visita>
void codifica(const T& tabella, const ScriviPezzo& consegna, Visita visita) {
    Scrittore w(consegna);
    visita(tabella, w);
    w.consegna_resto();
}

// The pieces of one table gathered into its whole file.
template <class T, class Visita>
std::string codifica_intera(const T& tabella, size_t byte, Visita visita) {
    std::string out;
    out.reserve(byte);
    codifica(
        tabella, [&out](std::string_view pezzo) { out.append(pezzo); }, visita);
    return out;
}

size_t byte_profilo(const Profilo& p) {
    size_t n = 0;
    for (int j = 0; j < 2; ++j)
        for (TagProfilo t : p.tag(j)) n += campi_valore::valore + larghezza_valore(t);
    return n;
}

// A longer text would not fit its u16 count and would corrupt every later record.
size_t byte_voci(const Voci& v) {
    size_t totale = 0;
    for (const Voce& e : v) {
        if (e.nome.size() > testo_massimo)
            throw std::length_error("voce: nome di " + std::to_string(e.nome.size()) +
                                    " byte, oltre il massimo di 65535");
        totale += campi_voce::dimensione_fissa + e.nome.size();
    }
    return totale;
}

// A block of elements at a time, with room made for the widest element each: the
// cursor of the direct writer stays in a register through the block.
void visita_p(const Profilo& t, Scrittore& w) {
    constexpr size_t passo = capienza_pezzo / campi_valore::dimensione_massima;
    visita_profilo_a_blocchi(t, passo, [&t, &w](int j, size_t da, size_t a) {
        const auto tag = t.tag(j);
        const auto numeri = t.numeri(j);
        ScrittoreDiretto d{w.riserva((a - da) * campi_valore::dimensione_massima)};
        for (size_t m = da; m < a; ++m) {
            const ValoreProfilo e = Profilo::elemento(tag[m], numeri[m]);
            visita_valore(e, d);
        }
        w.sposta(d.p);
    });
}
// Points computed at a time: a block of each coordinate stays in the processor's cache
// between the generator and the encoder.
constexpr size_t punti_per_blocco = 4096;
static_assert(punti_per_blocco * campi_valore::dimensione_massima <= capienza_pezzo);

// The elements m = da..a-1 of coordinate j that are all `v`, a block at a time.
void visita_uguali(const ValoreProfilo& v, size_t da, size_t a, Scrittore& w) {
    while (da < a) {
        const size_t n = std::min(a - da, punti_per_blocco);
        ScrittoreDiretto d{w.riserva(n * campi_valore::dimensione_massima)};
        for (size_t i = 0; i < n; ++i) visita_valore(v, d);
        w.sposta(d.p);
        da += n;
    }
}

void visita_doppi(const double* v, size_t n, Scrittore& w) {
    ScrittoreDiretto d{w.riserva(n * campi_valore::dimensione_massima)};
    for (size_t i = 0; i < n; ++i) {
        const ValoreProfilo e{TagProfilo::doppio, 0, v[i]};
        visita_valore(e, d);
    }
    w.sposta(d.p);
}

// Coordinate 0 block by block, keeping the generator as it stood at each block; then
// coordinate 1, whose points need those of coordinate 0 too, computed again two blocks
// at a time from those places, side by side (the same operations for every point).
void visita_punti(const TracciatoProfilo& t, Scrittore& w, std::vector<GeneratoreProfilo>& riprese,
                  int j) {
    std::vector<double> x(2 * punti_per_blocco), y(2 * punti_per_blocco);
    if (j == 0) {
        GeneratoreProfilo g(t);
        for (;;) {
            riprese.push_back(g);
            const size_t n = g.prossimi(x.data(), y.data(), punti_per_blocco);
            if (n == 0) break;
            visita_doppi(x.data(), n, w);
        }
        return;
    }
    double* const ya = y.data();
    double* const yb = y.data() + punti_per_blocco;
    size_t b = 0;
    for (; b + 2 < riprese.size() && riprese[b + 1].rimasti() >= punti_per_blocco; b += 2) {
        GeneratoreProfilo a = riprese[b], c = riprese[b + 1];
        GeneratoreProfilo::a_coppie(a, c, punti_per_blocco, x.data(), ya,
                                    x.data() + punti_per_blocco, yb);
        visita_doppi(ya, punti_per_blocco, w);
        visita_doppi(yb, punti_per_blocco, w);
    }
    GeneratoreProfilo g = riprese[b];
    for (size_t n; (n = g.prossimi(x.data(), y.data(), punti_per_blocco)) > 0;)
        visita_doppi(y.data(), n, w);
}

// The same bytes as the table these runs make, encoded as the points are computed:
// coordinate 0 whole, then coordinate 1.
void visita_t(const TracciatoProfilo& t, Scrittore& w) {
    if (!t.dimensionato()) return;
    const size_t punti = static_cast<size_t>(t.ultimo_punto()) + 1;
    const size_t disegnati = static_cast<size_t>(t.ultimo_calcolato()) - 1;  // points 2 up
    std::vector<GeneratoreProfilo> riprese;
    for (int j = 0; j < 2; ++j) {
        const size_t iniziali = std::min<size_t>(2, punti);
        for (size_t m = 0; m < iniziali; ++m)
            visita_uguali(t.at(static_cast<int32_t>(m), j), m, m + 1, w);
        visita_punti(t, w, riprese, j);
        const ValoreProfilo vuoto{};
        visita_uguali(vuoto, iniziali + disegnati, punti, w);
    }
}

size_t byte_tracciato(const TracciatoProfilo& t) {
    if (!t.dimensionato()) return 0;
    const size_t punti = static_cast<size_t>(t.ultimo_punto()) + 1;
    const size_t iniziali = std::min<size_t>(2, punti);
    const size_t disegnati = static_cast<size_t>(t.ultimo_calcolato()) - 1;
    const size_t intero = campi_valore::valore + larghezza_valore(TagProfilo::intero);
    const size_t doppio = campi_valore::valore + larghezza_valore(TagProfilo::doppio);
    const size_t vuoto = campi_valore::valore + larghezza_valore(TagProfilo::vuoto);
    return 2 * (iniziali * (t.avviato() ? intero : vuoto) + disegnati * doppio +
                (punti - iniziali - disegnati) * vuoto);
}

void visita_v(const Voci& t, Scrittore& w) {
    visita_voci(t, w);
}
void visita_c(const std::vector<Cella>& t, Scrittore& w) {
    visita_percorso(t, w);
}

}  // namespace

std::string codifica_profilo(const Profilo& p) {
    return codifica_intera(p, byte_profilo(p), visita_p);
}

std::string codifica_profilo(const TracciatoProfilo& t) {
    return codifica_intera(t, byte_tracciato(t), visita_t);
}

std::string codifica_voci(const Voci& v) {
    return codifica_intera(v, byte_voci(v), visita_v);
}

std::string codifica_percorso(const std::vector<Cella>& percorso) {
    return codifica_intera(percorso, percorso.size() * campi_cella::dimensione, visita_c);
}

void codifica_profilo(const Profilo& p, const ScriviPezzo& consegna) {
    codifica(p, consegna, visita_p);
}

void codifica_profilo(const TracciatoProfilo& t, const ScriviPezzo& consegna) {
    codifica(t, consegna, visita_t);
}

void codifica_voci(const Voci& v, const ScriviPezzo& consegna) {
    byte_voci(v);  // a text too long is refused before any byte is handed on
    codifica(v, consegna, visita_v);
}

void codifica_percorso(const std::vector<Cella>& percorso, const ScriviPezzo& consegna) {
    codifica(percorso, consegna, visita_c);
}

// The files are encoded piece by piece straight into the file being written: the
// profile of the longest line never exists whole in memory a second time.
void scrivi_file_profilo(SostituzioneInsieme& gruppo, const std::filesystem::path& file,
                         const Profilo& p) {
    gruppo.aggiungi(file, [&p](const ScriviPezzo& scrivi) { codifica_profilo(p, scrivi); });
}

// The plan's points are computed as the pieces go out: the disk starts on the first
// megabyte while the rest is still being computed.
void scrivi_file_profilo(SostituzioneInsieme& gruppo, const std::filesystem::path& file,
                         const TracciatoProfilo& t) {
    gruppo.aggiungi(file, [&t](const ScriviPezzo& scrivi) { codifica_profilo(t, scrivi); });
}

void scrivi_file_voci(SostituzioneInsieme& gruppo, const std::filesystem::path& file,
                      const Voci& v) {
    byte_voci(v);  // refused before the file is touched
    gruppo.aggiungi(file, [&v](const ScriviPezzo& scrivi) { codifica_voci(v, scrivi); });
}

void scrivi_file_percorso(SostituzioneInsieme& gruppo, const std::filesystem::path& file,
                          const std::vector<Cella>& percorso) {
    gruppo.aggiungi(
        file, [&percorso](const ScriviPezzo& scrivi) { codifica_percorso(percorso, scrivi); });
}

void scrivi_file_profilo(const std::filesystem::path& file, const Profilo& p) {
    SostituzioneInsieme gruppo;
    scrivi_file_profilo(gruppo, file, p);
    gruppo.conferma();
}

void scrivi_file_voci(const std::filesystem::path& file, const Voci& v) {
    SostituzioneInsieme gruppo;
    scrivi_file_voci(gruppo, file, v);
    gruppo.conferma();
}

void scrivi_file_percorso(const std::filesystem::path& file, const std::vector<Cella>& percorso) {
    SostituzioneInsieme gruppo;
    scrivi_file_percorso(gruppo, file, percorso);
    gruppo.conferma();
}

}  // namespace scenario
