// Writes the seed corpus of the fuzz target into the folder given as argument: the
// built-in scenario, and small descriptions at the edges of the formats. Each seed is
// the options byte, the line description and, when it has one, the separator and the
// train description (layout in bersaglio.cpp).
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "platform/stati_uscita.h"
#include "platform/testo.h"
#include "prova/descrizioni_di_prova.h"
#include "sources/descrizioni.h"

namespace {

using scenario::prova::Righe;
using scenario::prova::ripeti;
using scenario::prova::testo;
using scenario::prova::treno_con;

// Options bytes, printable: '1' profile; '0' no profile; '9' profile and deletion;
// 'A' profile and no train description.

struct Seme {
    // Takes descriptions as lists of lines and joins them with testo. An absent train stays
    // absent, but an empty list is still a train: "vuoto" passes Righe{} and so gets a separator
    // in its file, while "senza_treno" passes std::nullopt and gets none.
    Seme(const char* n, char o, const Righe& l, std::optional<Righe> t)
        : nome(n),
          opzioni(o),
          linea(testo(l)),
          treno(t ? std::optional(testo(*t)) : std::nullopt) {}
    // Takes finished text as it stands, for the built-in scenario. A braced line description such
    // as {} or {"[generale]"} could start either constructor, so the type of the last argument
    // decides: Righe{} or the result of treno() fits only the one above.
    Seme(const char* n, char o, std::string l, std::optional<std::string> t)
        : nome(n), opzioni(o), linea(std::move(l)), treno(std::move(t)) {}
    // Also the name of the seed's file, so two seeds with one name would leave only the later. The
    // pointer is kept without a copy; the table passes string literals, which outlive every Seme.
    const char* nome;
    // Written unchanged as byte 0 of the seed. '0' is 0x30 and '1' is 0x31, so they differ in bit
    // 0 alone; '9' is 0x39, which is '1' with bit 3 added.
    char opzioni;
    // Must not contain the separator itself, since main puts one right after this text to mark
    // where the train begins.
    std::string linea;
    std::optional<std::string> treno;  // none: the built-in train description
};

// A short line: 2000 m unless told.
Righe linea_corta(const Righe& caratteristiche, const std::string& lunghezza = "2000") {
    // The length is passed as text, so a seed can try any spelling of it. Seeds that need other
    // lines under [generale], such as "ripetizione", write out the whole description instead.
    return scenario::prova::linea_con(caratteristiche, {}, lunghezza);
}

// treno({}) is a train without records of its own, not a missing one: the seed still carries a
// separator and whatever treno_con puts around an empty list.
Righe treno(const Righe& record) {
    return treno_con(record);
}

std::vector<Seme> semi() {
    // The bytes the program itself writes for the built-in scenario.
    const std::string linea_incorporata = scenario::testo_da_righe(scenario::righe_linea());
    // The first three seeds pair this text with the built-in line and differ only in their options
    // byte; the fourth leaves it out.
    const std::string treno_incorporato = scenario::testo_da_righe(scenario::righe_treno());
    // Many entries sit on or just past a limit. In "curva_oltre_la_fine" the line is 2000 m long:
    // the first curve starts at 1500 and runs 100000, and the second starts at 2100, already past
    // the end. "numeri_enormi" has 2147483647 beside 2147483648, the last value of a signed 32-bit
    // integer and the first beyond it. "fine_riga_diverse" keeps its mixed CR and LF inside a
    // single list element, so the breaks within it are the seed's own.
    std::vector<Seme> v{
        {"incorporato", '1', linea_incorporata, treno_incorporato},
        {"incorporato_senza_profilo", '0', linea_incorporata, treno_incorporato},
        {"incorporato_eliminati", '9', linea_incorporata, treno_incorporato},
        {"solo_linea_incorporata", '1', linea_incorporata, std::optional<std::string>{}},
        {"senza_treno", 'A', linea_corta({"pendenza, 0, 5"}), std::nullopt},
        {"vuoto", '1', {}, Righe{}},
        {"solo_generale", '1', {"[generale]"}, Righe{"[generale]"}},
        {"trattini",
         '1',
         {"[generale]", "lunghezza-percorso, 3000", "-", "--", "lunghezza percorso, 3000", "[-]",
          "[curve]", "-", "-", "-pendenza, 100, 5", "cartello_indicatore, 500, (A - B)", "[fine]"},
         treno(
             {"---", "----", "velocita-, 100, 50", "segnale, 300, 1, 4, 0, 0, 0, 0, 0, 0, 0, 0"})},
        {"curva_oltre_la_fine", '1', linea_corta({"curvad6, 1500, 100000", "curvas1, 2100, 10"}),
         treno({})},
        {"curve_senza_cifra_e_sovrapposte", '1',
         linea_corta({"curvad5, 100, 300", "curvas6, 200, 300", "curvadestra5, 900, 50",
                      "curva, 1000, 10"}),
         treno({})},
        {"posizioni_negative", '1',
         linea_corta({"pendenza, -100, 3", "cartello_indicatore, -25, (X)",
                      "indicatori_vmax, -50, 50, 60, 60, 1, , , , 0", "montagna, -500, 200, 12"}),
         treno({"abbattimento, -100, 180", "abbattimento, -1000, 0", "velocita, -30, 30",
                "aderenza, -25, 90", "segnale, -50, 2, 3, 0, 0, 0, 0, 0, 0, 0, 0",
                "rallentamento, -200, 30, 400, 1, 1, 1"})},
        {"numeri_enormi",
         '1',
         {"[generale]", "lunghezza percorso, 1000000",
          "progressiva chilometrica uno, 2147483647, -2147483648, 0", "sfondo uno, -2147483648",
          "sfondo tre, 99999999999999999999", "[curve]", "[fine]"},
         treno({"numero vetture, 2147483648", "sabbia, 32768", "orologio, -32768 32767 0",
                "stazione, 1000, 256, 400, 0,0,0, 0,0,0, 0,0,0, 0, 596523, 14, 8, X"})},
        {"lunghezza_massima", '1',
         linea_corta({"curvad6, 10, 999000", "pendenza, 1006900, -100"}, "1000000"),
         treno({"velocita, 1006900, 1275"})},
        {"numeri_enormi_caratteristiche", '1',
         linea_corta({"pendenza, 2147483647, 2147483647", "curvad4, 8000, 2147483647",
                      "indicatori_vmax, 100, 2147483647, -2147483648, 0, 7, 99999, , , 0"}),
         treno({"sabbia, 32767", "orologio, -32768 32767 0", "abbattimento, 500, 2147483647"})},
        {"lunghezze_due_volte",
         '1',
         {"[generale]", "lunghezza percorso, 40000", "lunghezza percorso, 1000001", "[curve]",
          "[fine]"},
         treno({})},
        {"lunghezza_minima",
         '1',
         {"[generale]", "lunghezza percorso, -6974", "[curve]", "pendenza, 0, 1", "[fine]"},
         treno({"segnale, 0, 1, 4, 0, 0, 0, 0, 0, 0, 0, 0"})},
        {"ripetizione",
         '1',
         {"[generale]", "lunghezza percorso, 5000", "ripetizione segnali 4 e 9, -50, 0",
          "ripetizione segnali, 100, 200", "[curve]", "[fine]"},
         treno({})},
        {"progressive_fuori_passo",
         '1',
         {"[generale]", "lunghezza percorso, 5000",
          "progressiva chilometrica uno due tre, 10, 20, 1",
          "progressiva chilometrica due, 0, 1525, 1", "[curve]", "[fine]"},
         treno({"velocita, 20000, 50"})},
        {"pendenze_sovrapposte", '1',
         linea_corta({"pendenza, 1000, 155", "pendenza, 1010, -100", "pendenza, 500, 200",
                      "pendenza, 1020, -101", "pendenza, 8000, 1", "pendenza, 8900, 2"}),
         treno({})},
        {"montagne_troppe", '1', linea_corta(ripeti("montagna", 0, 100, 82, ", 50, 12"), "9000"),
         treno({})},
        {"cartelli_troppi", '1',
         linea_corta(ripeti("cartello_indicatore", 0, 50, 82, ", (C)"), "9000"),
         treno({"stazione, 2000, 12, 300, 0,0,0, 0,0,0, 0,0,0, 0, 0,0,0, S"})},
        {"molti_segnali", '1', linea_corta({}, "3000"),
         treno(ripeti("segnale", 0, 50, 200, ", 2, 3, 4, 1, 9, 1, 1, 1, 1, 50"))},
        {"molte_stazioni", '1', linea_corta({}, "60000"),
         treno(ripeti("stazione", 500, 1000, 82,
                      ", 12, 400, 1,1,1, 1,1,1, 1,1,1, 1, 1,2,3, NOME - X"))},
        {"stazioni_lunghe_alla_fine", '1', linea_corta({}, "3000"),
         treno({"stazione, 9150, 12, 2000, 0,0,1, 0,0,0, 0,0,0, 0, 0,0,0, A",
                "stazione, 8400, 7, 1000, 0,0,0, 0,0,0, 0,0,0, 0, 0,0,0, B",
                "stazione, 0, 5, 100, 0,0,0, 0,0,0, 0,0,0, 0, 0,0,0, C"})},
        {"rallentamenti_alla_fine", '1', linea_corta({}, "3000"),
         treno({"segnale, 8000, 2, 3, 0, 0, 0, 0, 0, 0, 0, 0",
                "rallentamento, 9850, 30, 50, 1, 1, 0", "rallentamento, 9600, 200, -500, 1, 1, 1",
                "rallentamento, 9700, 30, 100000, 1, 1, 1"})},
        {"rallentamenti_e_codici", '1', linea_corta({}, "20000"),
         treno({"segnale, 2000, 2, 3, 0, 0, 0, 0, 0, 0, 0, 0", "abbattimento, 2000, 270",
                "abbattimento, 1950, 0", "segnale, 2950, 1, 4, 0, 0, 0, 0, 0, 0, 0, 0",
                "abbattimento, 3800, 270", "abbattimento, 3750, 0", "abbattimento, 3700, 180",
                "rallentamento, 4000, 30, 2000, 1, 1, 5",
                "segnale, 6200, 1, 4, 0, 0, 0, 0, 0, 0, 0, 0",
                "rallentamento, 9000, 120, 400, 0, 0, 0",
                "rallentamento, 1000, 30, 300, 1, 0, 0"})},
        {"timbro_occupato", '1', linea_corta({}),
         treno({"segnale, 0, 1, 4, 0, 0, 0, 0, 0, 0, 0, 0"})},
        {"timbro_secondo", '1', linea_corta({}), treno({"rallentamento, 0, 30, 100, 1, 1, 7"})},
        {"fine_riga_diverse",
         '1',
         {"[generale]\rlunghezza percorso, 4000\n[curve]\rpendenza,50,1\n\n\n,,,\"x\",[fine]"},
         Righe{"[GENERALE]\nsegnale,500,1,4\r0,0,0,0,0,0,0,0\rorologio,1 2 3\n[fine]"}},
    };
    return v;
}

}  // namespace

// Writes one file per seed and stops at the first that fails, leaving those already written in
// place. Misuse returns uscita_uso, a failed write 1.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "uso: scenario_fuzz_semi <cartella>\n";
        return scenario::uscita_uso;
    }
    // The folder has to exist already: opening a file for output does not create it.
    const std::string cartella = argv[1];
    for (const Seme& s : semi()) {
        // The parentheses matter: they ask for one copy of the character, whereas braces would
        // make a two-character string starting with byte 1.
        std::string byte(1, s.opzioni);
        byte += s.linea;
        // The separator depends on whether a train is present, not on whether its text is empty.
        // Without one the file ends with the line description.
        if (s.treno) byte += "\n@@@@\n" + *s.treno;
        // Binary mode keeps each CR and LF as the seed has it, on platforms that would translate
        // line ends too. Truncating replaces a seed from an earlier run, but the file of a seed
        // since renamed or dropped stays in the folder.
        std::ofstream f(cartella + "/" + s.nome, std::ios::binary | std::ios::trunc);
        f.write(byte.data(), static_cast<std::streamsize>(byte.size()));
        // A failed open leaves the stream in a failed state that the write does not clear, so a
        // missing folder is caught here.
        if (!f) {
            std::cerr << "non scritto: " << s.nome << "\n";
            return 1;
        }
    }
    return 0;
}
