// libFuzzer target: one input is one pair of descriptions compiled by the program's own
// compile core, in memory with no file, and the binary files encoded and read back.
//
// Input layout:
//   byte 0        options: low three bits all 0 -> con_profilo 0, otherwise 1;
//                 bit 3 -> not used: the line description must come back consumed
//                          whatever the bit says (seeds that set it stay valid);
//                 bits 3, 4 and 5 all set -> the pair also goes through scenario-watch's
//                          round, written into a folder of the fuzzer's own;
//                 bit 6 -> no train description at all (the reader's missing-file path)
//   bytes 1..     the line description, up to the first separator "\n@@@@\n";
//                 after it, the train description. Without a separator the built-in
//                 train description is used, so every line input drives both readers.
//
// After every input the status must be one the status table holds, the encoders must
// produce files of exactly the documented length, and decoding them must give back the
// tables. Then the author's checker runs on the same pair, handed this compile as
// scenario-compile hands it its own, and every finding must point at a line and column
// of the file it names. With bits 3 to 5 set, scenario-watch's round runs on the pair
// as the program runs it on a save, and what it sends the pages must read as JSON.
// A failure of any check aborts, which libFuzzer reports as a crash.
#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "app/compila.h"
#include "app/controllo.h"
#include "documenti.h"
#include "model/arrotonda.h"
#include "model/codici.h"
#include "osserva.h"
#include "output/formato.h"
#include "output/lettura.h"
#include "output/scrittura.h"
#include "platform/testo.h"
#include "sources/descrizioni.h"

using namespace scenario;

namespace {

constexpr std::string_view separatore = "\n@@@@\n";
constexpr int32_t profilo_riletto_massimo = 200000;

[[noreturn]] void difetto(const char* cosa, long valore = 0) {
    std::fprintf(stderr, "scenario_fuzz: %s (%ld)\n", cosa, valore);
    std::abort();
}

void esigi(bool condizione, const char* cosa, long valore = 0) {
    if (!condizione) difetto(cosa, valore);
}

struct Ingresso {
    int32_t con_profilo = 1;
    bool senza_treno = false;
    bool osserva = false;  // one input in eight also goes through scenario-watch's round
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
    in.senza_treno = (opzioni & 0x40) != 0;
    in.osserva = (opzioni & 0x38) == 0x38;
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

// The sizes the route length fixes, unless a later length record was refused (it is
// stored as read, and the tables of the record before it stay).
void verifica_dimensioni(const Compilato& s) {
    const int64_t L = int64_t{s.voci[voce_treno_percorso].fine_zona} + 7000;
    const int32_t n = static_cast<int32_t>(s.percorso.size()) - 1;
    if (L - 7000 > 1000000 || arrotonda(static_cast<double>(L) / 50.0) < 1) return;
    esigi(n == arrotonda(static_cast<double>(L) / 50.0), "numero_celle", n);
    if (s.con_profilo != 0)
        esigi(s.profilo.dimensionato() && s.profilo.ultimo_punto() == L, "punti del profilo",
              s.profilo.ultimo_punto());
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
void verifica_uscita(const Compilato& s) {
    if (s.con_profilo != 0) {
        // The file is encoded from the plan's runs; the table those runs make, point by
        // point, must encode to the same bytes.
        const Profilo tabella = s.profilo.tabella();
        const std::string p = codifica_profilo(s.profilo);
        esigi(p == codifica_profilo(tabella), "profilo diverso dalla sua tabella",
              static_cast<long>(p.size()));
        esigi(p.size() == byte_del_profilo(tabella), "lunghezza del file del profilo",
              static_cast<long>(p.size()));
        // Reading back a profile of a million metres proves nothing a shorter one does
        // not, and would double the cost of the longest legal routes.
        if (tabella.ultimo_punto() <= profilo_riletto_massimo)
            esigi(stesso_profilo(decodifica_profilo(p, tabella.ultimo_punto()), tabella),
                  "profilo riletto diverso");
    }
    const std::string v = codifica_voci(s.voci);
    size_t testi = 0;
    for (const Voce& e : s.voci) testi += e.nome.size();
    esigi(v.size() == 2958 + testi, "lunghezza del file delle voci", static_cast<long>(v.size()));
    esigi(decodifica_voci(v) == s.voci, "voci rilette diverse");
    const std::string c = codifica_percorso(s.percorso);
    esigi(c.size() == 15 * s.percorso.size(), "lunghezza del file delle celle",
          static_cast<long>(c.size()));
    esigi(decodifica_percorso(c) == s.percorso, "celle rilette diverse");
}

// The compile core of the programs, with the stops of the stamp taken as outcomes.
void verifica_compilazione(const Compilato& c) {
    esigi(codice_valido(c.rapporto.codice), "stato dopo la compilazione", c.rapporto.codice);
    // Either the line half ran or the reader failed: the line description is consumed.
    esigi(c.consumo.linea, "descrizione della linea non consumata");
    if (!c.tabelle) return;
    verifica_dimensioni(c);
    if (c.posto_occupato != PostoOccupato::nessuno) {
        esigi(
            numero_errore(c.posto_occupato) == "1250" || numero_errore(c.posto_occupato) == "1251",
            "numero dell'errore");
        return;
    }
    esigi(c.voci[voce_linea].dato_d == 610 && c.percorso[1].par1 == 5121, "valori riservati");
    verifica_uscita(c);
}

// The length of every line of `t`, the line ends cut as the field stream cuts them
// (CR LF, LF, a lone CR): a text with n line ends has n + 1 lines.
std::vector<size_t> lunghezze_righe(std::string_view t) {
    std::vector<size_t> righe;
    size_t inizio = 0;
    for (size_t i = 0; i < t.size(); ++i) {
        if (t[i] != '\r' && t[i] != '\n') continue;
        righe.push_back(i - inizio);
        if (t[i] == '\r' && i + 1 < t.size() && t[i + 1] == '\n') ++i;
        inizio = i + 1;
    }
    righe.push_back(t.size() - inizio);
    return righe;
}

// Every finding names one of the two files and a place in it: a line the file has and a
// column on that line or just past its end (a value missing at the end of the line). A
// file with no bytes has only its first line's first column.
void verifica_segnalazioni(const IngressoCompilazione& ingresso,
                           const std::vector<verifica::Segnalazione>& tutte) {
    const TestoDescrizione* file[2] = {&ingresso.descrizioni.linea, &ingresso.descrizioni.treno};
    std::vector<size_t> righe[2];
    for (int f = 0; f < 2; ++f)
        righe[f] = lunghezze_righe(file[f]->byte ? std::string_view(*file[f]->byte) : "");
    for (const verifica::Segnalazione& s : tutte) {
        const int f = s.file == file[0]->nome ? 0 : s.file == file[1]->nome ? 1 : -1;
        esigi(f >= 0, "segnalazione su un file che non e' dato");
        esigi(s.linea >= 1 && static_cast<size_t>(s.linea) <= righe[f].size(),
              "segnalazione su una riga che non c'e'", s.linea);
        const size_t lunghezza = righe[f][static_cast<size_t>(s.linea) - 1];
        esigi(s.colonna >= 1 && static_cast<size_t>(s.colonna) <= lunghezza + 1,
              "segnalazione su una colonna che non c'e'", s.colonna);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string treno_base = testo_da_righe(righe_treno());
    const Ingresso in = dividi(data, size, treno_base);

    IngressoCompilazione ingresso{linea_incorporata, treno_incorporato, in.con_profilo, {}};
    ingresso.descrizioni.linea =
        TestoDescrizione::letta("Borgo Morlacena - Lurnio_linea.txt", std::string(in.linea));
    if (!in.senza_treno)
        ingresso.descrizioni.treno =
            TestoDescrizione::letta("Borgo Morlacena - Lurnio_Merci-.txt", std::string(in.treno));
    const Compilato c = compila(ingresso);
    verifica_compilazione(c);
    if (c.tabelle) fuzz::verifica_documenti(c);
    fuzz::verifica_note(in.treno);
    if (in.osserva) fuzz::verifica_osserva(in.linea, in.treno, in.senza_treno);
    const OpzioniVerifica o{in.con_profilo != 0,
                            false,
                            false,
                            ingresso.nome_linea,
                            ingresso.nome_treno,
                            ingresso.descrizioni.linea.nome,
                            ingresso.descrizioni.treno.nome};
    verifica_segnalazioni(ingresso, verifica_compilato(o, ingresso, c));
    // For a look at what a seed does: SCENARIO_FUZZ_STATO=1 scenario_fuzz <file>...
    static const bool mostra = std::getenv("SCENARIO_FUZZ_STATO") != nullptr;
    if (mostra)
        std::fprintf(stderr, "stato %d posizione %d fonte %s:%d celle %d\n", c.rapporto.codice,
                     c.rapporto.posizione, c.rapporto.sorgente.file.c_str(),
                     c.rapporto.sorgente.linea,
                     c.tabelle ? static_cast<int>(c.percorso.size()) - 1 : -1);
    return 0;
}
