// Writes the seed corpus of the tools' fuzz target into the folder given as argument:
// small scenarios compiled by the compile core and encoded by the output step, each
// seed the options byte and the three files (layout in strumenti.cpp). The routes are
// shorter than 0 m (the reader takes any length whose track has a cell 1), so that a
// whole set stays within the few kilobytes of an input.
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "app/compila.h"
#include "output/scrittura.h"
#include "platform/stati_uscita.h"
#include "platform/testo.h"
#include "prova/descrizioni_di_prova.h"
#include "sources/descrizioni.h"

namespace {

using namespace scenario;
using prova::Righe;
using prova::testo;

struct Seme {
    const char* nome;
    char opzioni;  // '0' together and whole, '1' a stretch, '4' one file at a time
    Righe linea, treno;
};

std::string insieme(const Seme& s) {
    IngressoCompilazione ingresso{linea_incorporata, treno_incorporato, 1, {}};
    ingresso.descrizioni.linea =
        TestoDescrizione::letta("Borgo Morlacena - Lurnio_linea.txt", testo(s.linea));
    ingresso.descrizioni.treno =
        TestoDescrizione::letta("Borgo Morlacena - Lurnio_Merci-.txt", testo(s.treno));
    const Compilato c = compila(ingresso);
    if (!c.tabelle) return {};
    const std::string separatore = "\n@@@@\n";
    return std::string(1, s.opzioni) + codifica_profilo(c.profilo) + separatore +
           codifica_percorso(c.percorso) + separatore + codifica_voci(c.voci);
}

const Righe linea_corta = {"[generale]",
                           "lunghezza percorso, -6500",
                           "progressiva chilometrica uno, 0, 400, 1",
                           "[curve]",
                           "curvad5, 50, 100",
                           "curvas6, 250, 80",
                           "pendenza, 0, 5",
                           "pendenza, 200, -3",
                           "cartello_indicatore, 120, (PONTE)(SUL PO)",
                           "indicatori_vmax, 300, 60, 60, 60, 1, , , , 0",
                           "montagna, 100, 200, 12",
                           "[fine]"};
const Righe treno_corto = {"[generale]",
                           "velocita, 0, 60",
                           "aderenza, 0, 90",
                           "stazione, 100, 12, 100, 0,0,0, 0,0,0, 0,0,0, 0, 1,2,3, NORD",
                           "segnale, 200, 2, 3, 0, 0, 0, 0, 0, 0, 0, 0",
                           "rallentamento, 300, 30, 100, 1, 1, 1",
                           "abbattimento, 250, 180",
                           "[fine]"};

std::vector<Seme> semi() {
    Righe linea_controlli = linea_corta;
    linea_controlli[8] = "cartello_indicatore, 120, (A\x1b[2J\x07 B)";
    return {
        {"corta", '0', linea_corta, treno_corto},
        {"corta_tratto", '1', linea_corta, treno_corto},
        {"corta_un_file_alla_volta", '4', linea_corta, treno_corto},
        {"nomi_con_controlli", '0', linea_controlli, treno_corto},
        {"lunghezza_minima",
         '0',
         {"[generale]", "lunghezza percorso, -6974", "[curve]", "pendenza, 0, 1", "[fine]"},
         {"[generale]", "segnale, 0, 1, 4, 0, 0, 0, 0, 0, 0, 0, 0", "[fine]"}},
        // The reader stops inside the curves: a profile with its tail left empty.
        {"profilo_incompleto",
         '2',
         {"[generale]", "lunghezza percorso, -6600", "[curve]", "curvad4, 10, 50",
          "curvad4, 1000010, 50", "[fine]"},
         {"[generale]", "[fine]"}},
    };
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "uso: scenario_fuzz_strumenti_semi <cartella>\n";
        return scenario::uscita_uso;
    }
    const std::string cartella = argv[1];
    for (const Seme& s : semi()) {
        const std::string byte = insieme(s);
        if (byte.empty()) {
            std::cerr << "nessuna tabella: " << s.nome << "\n";
            return 1;
        }
        std::ofstream f(cartella + "/" + s.nome, std::ios::binary | std::ios::trunc);
        f.write(byte.data(), static_cast<std::streamsize>(byte.size()));
        if (!f) {
            std::cerr << "non scritto: " << s.nome << "\n";
            return 1;
        }
    }
    return 0;
}
