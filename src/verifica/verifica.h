#pragma once
// The author's checker: the two descriptions in, every problem found in them out, as
// plain findings. It reads the texts it is given and touches no file. The compile it
// asks about is handed in, so an error is exactly what the compile would set, and the
// checker never changes what the compile does or writes.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "model/lettore.h"
#include "model/stato.h"

namespace scenario::verifica {

enum class Gravita { errore, avviso };

// One problem: where, what was read, what was expected and how to mend it.
struct Segnalazione {
    std::string file;
    int32_t linea = 0;    // 1-based
    int32_t colonna = 0;  // 1-based byte column
    Gravita gravita = Gravita::avviso;
    std::string cosa;
    std::string letto;
    std::string atteso;
    std::string rimedio;
    bool non_numerico = false;  // a value not written as a number, which reads as 0
    // When it stands for several findings of one kind (raccolta.h): the last line of the
    // run of lines and how many findings; with `resto`, those not shown one by one.
    int32_t ultima_linea = 0;
    int32_t volte = 1;
    bool resto = false;
    bool altri_tipi = false;  // the rest of every kind past the report's size
    size_t byte_letto = 0;    // the length of `letto` before it was cut; 0: not cut
    // The one fix, when the finding has exactly one: the `byte_sostituiti` bytes from
    // linea and colonna become `sostituto`. None when byte_sostituiti is 0.
    std::string sostituto{};
    uint32_t byte_sostituiti = 0;
};

// What a compile of a pair of descriptions ends with.
struct EsitoCompilazione {
    int32_t codice = 0;
    int32_t posizione = 0;
    SorgenteErrore sorgente;
    int32_t numero_riquadro = 0;  // the error box's number (1250, 1251); 0 for none
    ElencoPerdite perdite;        // the records whose marks the compiled tables lack
};
using Compilatore = std::function<EsitoCompilazione(const Descrizioni&)>;

struct IngressoVerifica {
    Descrizioni descrizioni;  // both texts, named as the author knows them
    int32_t con_profilo = 1;  // as the compile will be run: 0 reads no curve
    Compilatore compila;
};

// Every error (what sets a status or stops the run) and every warning (what the compile
// takes in silence and an author almost never means), by file and line.
std::vector<Segnalazione> verifica(const IngressoVerifica& in);

// "FILE:LINE:COLUMN: errore: ..." / "...: avviso: ...", one line without its end; a
// finding that stands for several says how many and on which lines.
std::string riga(const Segnalazione& s);
// The one closing line: how many errors and warnings, each finding a group stands for
// counted.
std::string riepilogo(const std::vector<Segnalazione>& tutte);
int32_t conta(const std::vector<Segnalazione>& tutte, Gravita g);

}  // namespace scenario::verifica
