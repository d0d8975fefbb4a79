// libFuzzer target: one input is one pair of description files compiled as the program
// compiles them, with the binary files encoded in memory and read back instead of
// written to disk.
//
// Input layout:
//   byte 0        options: low three bits all 0 -> con_profilo 0, otherwise 1;
//                 bit 3 -> the reader deletes the descriptions (elimina);
//                 bit 6 -> no train description at all (the reader's missing-file path)
//   bytes 1..     the line description, up to the first separator "\n@@@@\n";
//                 after it, the train description. Without a separator the built-in
//                 train description is used, so every line input drives both readers.
//
// After every input the status must be one the status table holds, the encoders must
// produce files of exactly the documented length, and decoding them must give back the
// tables. A failure of any check aborts, which libFuzzer reports as a crash.
#include <stdlib.h>
#include <unistd.h>

#include <bit>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "model/codici.h"
#include "app/nomi_file.h"
#include "model/arrotonda.h"
#include "model/codifica_cella.h"
#include "model/lettore.h"
#include "model/stato.h"
#include "output/formato.h"
#include "output/lettura.h"
#include "output/scrittura.h"
#include "output/timbro.h"
#include "platform/testo.h"
#include "route/completamento.h"
#include "sources/descrizioni.h"

namespace fs = std::filesystem;
using namespace scenario;

namespace {

constexpr std::string_view separatore = "\n@@@@\n";
constexpr int32_t profilo_riletto_massimo = 200000;

// Remembers the error box instead of showing it.
[[noreturn]] void difetto(const char* cosa, long valore = 0) {
    std::fprintf(stderr, "scenario_fuzz: %s (%ld)\n", cosa, valore);
    std::abort();
}

void esigi(bool condizione, const char* cosa, long valore = 0) {
    if (!condizione) difetto(cosa, valore);
}

// The private folder of this process, created on first use and removed at exit.
const fs::path& cartella() {
    static const fs::path dir = [] {
        const char* base = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
        std::string modello = std::string(base) + "/scenario_fuzz.XXXXXX";
        if (mkdtemp(modello.data()) == nullptr) difetto("cartella temporanea non creata");
        return fs::path(modello);
    }();
    return dir;
}

void rimuovi_cartella() {
    std::error_code ec;
    fs::remove_all(cartella(), ec);
}

void scrivi(const fs::path& file, std::string_view byte) {
    std::ofstream f(file, std::ios::binary | std::ios::trunc);
    f.write(byte.data(), static_cast<std::streamsize>(byte.size()));
    esigi(static_cast<bool>(f), "descrizione non scritta");
}

struct Ingresso {
    int32_t con_profilo = 1;
    bool elimina = false;
    bool senza_treno = false;
    std::string_view linea;
    std::string_view treno;
};

Ingresso dividi(const uint8_t* data, size_t size, const std::string& treno_incorporato_testo) {
    Ingresso in;
    if (size == 0) {
        in.treno = treno_incorporato_testo;
        return in;
    }
    const uint8_t opzioni = data[0];
    in.con_profilo = (opzioni & 0x07) == 0 ? 0 : 1;
    in.elimina = (opzioni & 0x08) != 0;
    in.senza_treno = (opzioni & 0x40) != 0;
    const std::string_view resto(reinterpret_cast<const char*>(data) + 1, size - 1);
    const size_t at = resto.find(separatore);
    if (at == std::string_view::npos) {
        in.linea = resto;
        in.treno = treno_incorporato_testo;
    } else {
        in.linea = resto.substr(0, at);
        in.treno = resto.substr(at + separatore.size());
    }
    return in;
}

// The sizes the route length fixes, unless a later length record was refused (status
// 1 keeps the tables of the record before it).
void verifica_dimensioni(const Stato& s) {
    if (s.codice_errore == codice_lunghezza_eccessiva) return;
    const int64_t L = int64_t{s.voci[voce_treno_percorso].fine_zona} + 7000;
    esigi(s.numero_celle() == arrotonda(static_cast<double>(L) / 50.0), "numero_celle", s.numero_celle());
    if (s.con_profilo != 0)
        esigi(s.profilo.dimensionato() && s.profilo.ultimo_punto() == L, "punti del profilo", s.profilo.ultimo_punto());
}

bool stesso_profilo(const Profilo& a, const Profilo& b) {
    for (int k = 0; k < 2; ++k) {
        const auto& x = a.coordinata(k);
        const auto& y = b.coordinata(k);
        if (x.size() != y.size()) return false;
        for (size_t i = 0; i < x.size(); ++i) {
            if (x[i].tag != y[i].tag) return false;
            if (x[i].tag == TagProfilo::intero && x[i].intero != y[i].intero) return false;
            if (x[i].tag == TagProfilo::doppio &&
                std::bit_cast<uint64_t>(x[i].doppio) != std::bit_cast<uint64_t>(y[i].doppio))
                return false;
        }
    }
    return true;
}

size_t byte_del_profilo(const Profilo& p) {
    size_t n = 0;
    for (int k = 0; k < 2; ++k)
        for (const auto& v : p.coordinata(k))
            n += 2 + (v.tag == TagProfilo::intero ? 2 : v.tag == TagProfilo::doppio ? 8 : 0);
    return n;
}

// The output step, in memory: each file has its documented length and reads back as
// the table it was made from.
void verifica_uscita(const Stato& s) {
    if (s.con_profilo != 0) {
        const std::string p = codifica_profilo(s.profilo);
        esigi(p.size() == byte_del_profilo(s.profilo), "lunghezza del file del profilo", static_cast<long>(p.size()));
        // Reading back a profile of a million metres proves nothing a shorter one does
        // not, and would double the cost of the longest legal routes.
        if (s.profilo.ultimo_punto() <= profilo_riletto_massimo)
            esigi(stesso_profilo(decodifica_profilo(p, s.profilo.ultimo_punto()), s.profilo),
                  "profilo riletto diverso");
    }
    const std::string v = codifica_voci(s.voci);
    size_t testi = 0;
    for (const Voce& e : s.voci) testi += e.nome.size();
    esigi(v.size() == 2958 + testi, "lunghezza del file delle voci", static_cast<long>(v.size()));
    esigi(decodifica_voci(v) == s.voci, "voci rilette diverse");
    const std::string c = codifica_percorso(s.percorso);
    esigi(c.size() == 15 * s.percorso.size(), "lunghezza del file delle celle", static_cast<long>(c.size()));
    esigi(decodifica_percorso(c) == s.percorso, "celle rilette diverse");
}

// The compile step of the program, with the stops of the stamp taken as outcomes.
void compila(Stato& s, const Descrizioni& d) {
    memorizza_dati(s, d);
    esigi(codice_valido(s.codice_errore), "stato dopo la lettura", s.codice_errore);
    if (d.elimina) esigi(!fs::exists(d.linea), "descrizione della linea rimasta");
    if (!s.percorso_dimensionato()) return;
    verifica_dimensioni(s);
    completa_codici(s);
    esigi(codice_valido(s.codice_errore), "stato dopo il completamento", s.codice_errore);
    if (const PostoOccupato posto = timbra(s); posto != PostoOccupato::nessuno) {
        esigi(numero_errore(posto) == "1250" || numero_errore(posto) == "1251", "numero dell'errore");
        return;
    }
    esigi(s.voci[voce_linea].dato_d == 610 && s.percorso[1].par1 == 5121, "valori riservati");
    verifica_uscita(s);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    cartella();
    std::atexit(rimuovi_cartella);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string treno_base = testo_da_righe(righe_treno());
    const Ingresso in = dividi(data, size, treno_base);

    Stato s;
    s.nome_linea = linea_incorporata;
    s.nome_treno = treno_incorporato;
    s.con_profilo = in.con_profilo;
    const Descrizioni d{cartella() / nome_descrizione_linea(s.nome_linea),
                        cartella() / nome_descrizione_treno(s.nome_linea, s.nome_treno), in.elimina};
    scrivi(d.linea, in.linea);
    std::error_code ec;
    if (in.senza_treno)
        fs::remove(d.treno, ec);
    else
        scrivi(d.treno, in.treno);
    compila(s, d);
    // For a look at what a seed does: SCENARIO_FUZZ_STATO=1 scenario_fuzz <file>...
    static const bool mostra = std::getenv("SCENARIO_FUZZ_STATO") != nullptr;
    if (mostra)
        std::fprintf(stderr, "stato %d posizione %d fonte %s:%d celle %d\n", s.codice_errore, s.posizione_errore, s.sorgente_errore.file.c_str(), s.sorgente_errore.linea,
                     s.percorso_dimensionato() ? s.numero_celle() : -1);
    return 0;
}
