/*
 * Checks the text of the two built-in descriptions, line and train, against expected values kept
 * here. The fixture turns each line list into file bytes and splits those bytes back into lines,
 * so the tests look at what a reader of the file would get. Small helpers then cut the lines into
 * sections, records, fields and numbers. One group of tests compares the content with the tables,
 * another checks that a record's key meets exactly one of the reader's key rules, modelled here as
 * predicates, and some compare whole lines to fix the column layout.
 */
#include "sources/descrizioni.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/testo.h"

namespace scenario {
namespace {

namespace fs = std::filesystem;

// ---- A splitter of the kind the readers apply: fields at commas, blanks trimmed. ----

std::string senza_blank(const std::string& s) {
    // Only the blank is trimmed; a tab would stay. A field of blanks alone, as in the
    // indicatori_vmax records, has no first character to start from and returns early, because
    // substr at npos would throw.
    const auto a = s.find_first_not_of(' ');
    if (a == std::string::npos) return "";
    return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

std::vector<std::string> campi(const std::string& riga) {
    std::vector<std::string> out;
    std::string campo;
    std::istringstream in(riga);
    while (std::getline(in, campo, ',')) out.push_back(senza_blank(campo));
    // getline yields nothing after a final comma, so "a,b," would give two fields instead of
    // three; the empty last one is added by hand. An empty line gives no field at all.
    if (!riga.empty() && riga.back() == ',') out.push_back("");
    return out;
}

// A numeric field must be one whole number: the reader ends a number at a blank, so
// "1 500" would be read as two fields.
std::optional<long> numero(const std::string& campo) {
    // Skips one sign, so "-28" is tested from the 2 onwards. An empty field or a lone sign leaves
    // no digit and is refused on the next line, before stol could throw on it.
    size_t i = (!campo.empty() && (campo[0] == '-' || campo[0] == '+')) ? 1 : 0;
    if (i == campo.size()) return std::nullopt;
    // isdigit is defined only for unsigned char values and EOF, hence the cast: a plain char may
    // be negative.
    for (size_t j = i; j < campo.size(); ++j)
        if (!std::isdigit(static_cast<unsigned char>(campo[j]))) return std::nullopt;
    return std::stol(campo);
}

// Reports a bad field as a test failure and goes on. It can't use an ASSERT macro, which returns
// without a value and so fits only void functions.
std::vector<long> numeri(const std::vector<std::string>& valori) {
    std::vector<long> out;
    for (const auto& v : valori) {
        auto n = numero(v);
        EXPECT_TRUE(n.has_value()) << "not a number: '" << v << "'";
        // The filler keeps the later values in their columns, so a caller's n.at(1) still means
        // the second field after a bad first one.
        out.push_back(n.value_or(-999999));
    }
    return out;
}

// One line cut at its commas: the first field is the key, the others follow in order, empty ones
// included.
struct Record {
    std::string chiave;
    std::vector<std::string> valori;
};

// The line must not be empty, because campi returns no fields for it and front() needs one. A line
// with a key alone gives an empty value list.
Record record(const std::string& riga) {
    auto c = campi(riga);
    return {c.front(), {c.begin() + 1, c.end()}};
}

// The lines of a text file; every line, the last included, must end with CR LF and no
// CR or LF may stand alone.
std::vector<std::string> righe_del_file(const std::string& byte) {
    // Cuts at each CR LF pair and leaves the pair out: "a\r\nb\r\n" gives "a" and "b". Text after
    // the last pair is reported as a failure and is not returned, so the line count drops as well.
    // Empty input gives no lines and no failure.
    std::vector<std::string> out;
    size_t inizio = 0;
    while (inizio < byte.size()) {
        const auto fine = byte.find("\r\n", inizio);
        if (fine == std::string::npos) {
            ADD_FAILURE() << "text after the last CR LF: '" << byte.substr(inizio) << "'";
            break;
        }
        out.push_back(byte.substr(inizio, fine - inizio));
        inizio = fine + 2;
    }
    // Only whole pairs were cut out, so a lone CR or LF is still inside its line: "a\r\r\n" leaves
    // "a\r" and is caught here.
    for (const auto& r : out)
        EXPECT_EQ(r.find_first_of("\r\n"), std::string::npos) << "stray CR or LF in '" << r << "'";
    return out;
}

// The file's lines grouped under their section headers, in file order.
struct Sezione {
    // Holds the header with its brackets, as in "[curve]"; lookups have to pass the same form.
    std::string nome;
    std::vector<std::string> righe;
};

// A line starting with '[' opens a new section, and the lines after it go to the section opened
// last. A header with nothing below it stays in the result with no lines, which the tests need for
// "[fine]" and "[rallentamenti]". A repeated header would give a second entry of the same name.
std::vector<Sezione> sezioni(const std::vector<std::string>& righe) {
    std::vector<Sezione> out;
    for (const auto& r : righe) {
        if (!r.empty() && r.front() == '[')
            out.push_back({r, {}});
        else if (!out.empty())
            out.back().righe.push_back(r);
        else
            ADD_FAILURE() << "record before the first section: " << r;
    }
    return out;
}

// Returns a copy of the first match. Callers often pass the temporary result of sezioni, so a
// reference into it would dangle once their statement ends. A missing section throws, which ends
// the test at once instead of letting it compare an empty list.
Sezione sezione(const std::vector<Sezione>& tutte, const std::string& nome) {
    for (const auto& s : tutte)
        if (s.nome == nome) return s;
    throw std::runtime_error("no section " + nome);
}

// Works on its own copy, so the caller's key keeps its case. The cast is needed because tolower is
// not defined for negative char values.
std::string minuscolo(std::string s) {
    for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Finds the word anywhere in the text and minds the case; rules that should ignore case pass the
// text through minuscolo first.
bool ha(const std::string& s, const char* parola) {
    return s.find(parola) != std::string::npos;
}

// The reader's key rules: a name, the test on the key field and the number of values taken.
struct Regola {
    // The name only labels the rule. The count covers the fields after the key, so a record of
    // three fields matches a rule with 2 values.
    const char* nome;
    std::function<bool(const std::string&)> prova;
    size_t valori;
};

// Collects every match instead of stopping at the first, so a test can see a key that meets two
// rules. The pointers lead into the vector passed in, which must therefore outlive the result; the
// callers pass the static rule tables.
std::vector<const Regola*> regole_che_prendono(const std::vector<Regola>& regole,
                                               const std::string& chiave) {
    std::vector<const Regola*> out;
    for (const auto& r : regole)
        if (r.prova(chiave)) out.push_back(&r);
    return out;
}

// Rules for the "[generale]" block of the line file. Apart from the first they mind the case, and
// they need two words at once: "progressiva chilometrica due" and "sfondo due" share "due" and are
// told apart by the other word.
const std::vector<Regola>& regole_generale() {
    static const std::vector<Regola> r = {
        {"lunghezza",
         [](const std::string& k) {
             auto m = minuscolo(k);
             return ha(m, "lunghezza") && ha(m, "percorso");
         },
         1},
        {"progressiva tre",
         [](const std::string& k) { return ha(k, "tre") && ha(k, "progressiva"); }, 3},
        {"progressiva due",
         [](const std::string& k) { return ha(k, "due") && ha(k, "progressiva"); }, 3},
        {"progressiva uno",
         [](const std::string& k) { return ha(k, "uno") && ha(k, "progressiva"); }, 3},
        {"sfondo uno", [](const std::string& k) { return ha(k, "sfondo") && ha(k, "uno"); }, 1},
        {"sfondo due", [](const std::string& k) { return ha(k, "sfondo") && ha(k, "due"); }, 1},
        {"sfondo tre", [](const std::string& k) { return ha(k, "sfondo") && ha(k, "tre"); }, 1},
        {"ripetizione",
         [](const std::string& k) { return ha(k, "segnali") && ha(k, "ripetizione"); }, 2},
    };
    return r;
}

// Rules for the other sections of the line file. The two sign keys are close:
// "cartello_indicatore" contains "indicat" but not "indicatori_v", and "indicatori_vmax" contains
// "indicat" but not "cartello", so each meets one rule. "curva" takes both curvad and curvas keys,
// whatever digit follows.
const std::vector<Regola>& regole_caratteristiche() {
    static const std::vector<Regola> r = {
        {"pendenza", [](const std::string& k) { return ha(minuscolo(k), "pendenza"); }, 2},
        {"curva", [](const std::string& k) { return ha(minuscolo(k), "curva"); }, 2},
        {"montagna", [](const std::string& k) { return ha(minuscolo(k), "montagna"); }, 3},
        {"indicatori", [](const std::string& k) { return ha(minuscolo(k), "indicatori_v"); }, 9},
        {"cartello",
         [](const std::string& k) {
             auto m = minuscolo(k);
             return ha(m, "cartello") && ha(m, "indicat");
         },
         2},
    };
    return r;
}

const std::vector<Regola>& regole_treno() {
    // Builds a predicate for one word. The pointer is captured by value, so the predicate may
    // outlive this call, and it points to a string literal, which lasts as long as the program.
    // That matters because the static table keeps the predicates.
    auto parola = [](const char* p) {
        return [p](const std::string& k) { return ha(minuscolo(k), p); };
    };
    static const std::vector<Regola> r = {
        {"massa frenata",
         [](const std::string& k) {
             auto m = minuscolo(k);
             return ha(m, "frenata") && ha(m, "massa");
         },
         1},
        {"vetture", parola("vetture"), 1},
        {"velocita", parola("velocit"), 2},
        {"aderenza", parola("aderenza"), 2},
        {"orologio", parola("orologio"), 1},  // one field holding three blank-separated numbers
        {"sabbia", parola("sabbia"), 1},
        {"segnale", parola("segnale"), 11},
        {"rallentamento", parola("rallentamento"), 6},
        {"abbattimento", parola("abbattimento"), 2},
        {"stazione", parola("stazione"), 17},
    };
    return r;
}

// ---- Expected content, held here apart from the writer's tables. ----

constexpr const char* curve_attese =
    "curvad5 1200 300; curvas6 2100 300; curvas4 2700 200; curvas3 3400 400; curvas5 4600 200; "
    "curvad5 4800 200; curvad6 5300 200; curvas6 5500 200; curvas4 5700 100; curvas6 6600 200; "
    "curvad5 6800 200; curvas4 7000 200; curvad6 7600 300; curvas6 7900 300; curvas4 9000 200; "
    "curvad4 9700 300; curvas3 10200 200; curvad4 10600 300; curvas6 11400 200; curvad6 12000 500; "
    "curvas6 12600 500; curvad5 13300 200; curvad4 13900 400; curvad4 14600 400; curvas6 15600 "
    "300; "
    "curvad5 16300 300; curvad5 18100 200; curvad6 19300 400; curvas6 19900 500; curvad5 20600 "
    "350; "
    "curvas6 20950 250; curvad4 21400 400; curvad4 21800 150; curvas4 22200 400; curvad5 22700 "
    "200; "
    "curvas6 22900 200; curvad6 23100 200; curvad4 23500 300; curvad4 24000 300; curvas5 24800 "
    "500; "
    "curvad6 25500 400; curvas5 26300 400; curvas4 26700 300; curvad4 27000 400; curvas4 27800 "
    "200; "
    "curvas6 28200 300; curvad6 29000 300; curvas5 29350 200; curvad4 29600 300; curvas4 30000 "
    "300; "
    "curvad4 30300 300; curvad3 30700 150; curvad5 30850 300; curvas3 31300 400; curvas5 32200 "
    "300; "
    "curvad6 32600 400; curvas6 32900 250; curvad6 33100 150; curvas5 33350 200; curvad6 33800 "
    "200; "
    "curvas4 34400 400; curvad4 34800 200; curvas5 35200 200; curvas5 35700 300; curvad5 36100 "
    "500; "
    "curvas5 36600 300; curvas6 36900 200; curvas6 37200 200; curvad5 37500 500; curvas6 38000 "
    "500; "
    "curvad6 38800 700; curvas6 39500 400; curvad6 41000 700; curvas6 41700 200; curvad6 41900 "
    "200; "
    "curvas4 42100 500; curvas6 43400 500; curvad5 43900 300; curvas6 44200 400; curvad5 44600 "
    "200; "
    "curvad6 45200 400; curvad3 46600 500; curvas5 48000 400";

// Position and gradient in pairs, with a colon inside a pair and a semicolon between pairs.
// Neighbouring literals join into one string, so a source line may break even between a position
// and its gradient, as at 7800.
constexpr const char* pendenze_attese =
    "0: 0; 500: 6; 1500: 0; 1800: 2; 3700: 9; 4500: 7; 5400: 2; 6000: 0; 6600: 13; 7000: 7; 7800: "
    "0; "
    "9700: 8; 10100: 4; 10900: -5; 11600: 7; 12300: 3; 13400: 13; 15000: 0; 15400: -20; 16000: 4; "
    "16800: 15; 17800: 0; 18100: -14; 19200: 0; 20600: 3; 22100: 2; 23200: -5; 24400: 5; 28600: 0; "
    "29000: -10; 29200: -16; 30000: -17; 31900: -13; 33000: -20; 34100: -22; 34700: -28; 35300: "
    "-20; "
    "36000: -14; 37400: -21; 38200: -13; 40500: 0; 40900: -22; 42000: -15; 43600: -20; 44600: -13; "
    "45400: -6; 46400: 0";

// One expected sign. The text includes its inner blanks, which often pad a part to the width of
// its neighbour: "PONTE SUL" plus three blanks is as long as "FIUME BRENTA", 12 characters.
struct CartelloAtteso {
    long posizione;
    const char* testo;
};

// In file order: 27750 after 19400, 41150 before 36150, 45450 before 44900.
const CartelloAtteso cartelli_attesi[] = {
    {3600, "(SOVRAPPASSO)(S.S. 47    )"},
    {6150, "(PASSAGGIO)(A LIVELLO)"},
    {6800, "(PONTE SUL   )(FIUME BRENTA)"},
    {7000, "(PASSAGGIO)(A LIVELLO)"},
    {7800, "(PONTE SUL   )(FIUME BRENTA)"},
    {8100, "(PASSAGGIO)(A LIVELLO)"},
    {9150, "(PASSAGGIO)(A LIVELLO)"},
    {9950, "(LOCALITA')(NOVALEDO )"},
    {10100, "(PASSAGGIO)(A LIVELLO)"},
    {11900, "(PASSAGGIO)(A LIVELLO)"},
    {12000, "(SOVRAPPASSO)(S.S. 47    )"},
    {13000, "(PASSAGGIO)(A LIVELLO)"},
    {14950, "(PASSAGGIO)(A LIVELLO)"},
    {15500, "(PASSAGGIO)(A LIVELLO)"},
    {16250, "(SOVRAPPASSO)(S.S. 47    )"},
    {16300, "(PONTE SUL   )(FIUME BRENTA)"},
    {16450, "(SOVRAPPASSO)(S.P. 1     )"},
    {16750, "(PASSAGGIO)(A LIVELLO)"},
    {17700, "(PASSAGGIO)(A LIVELLO)"},
    {18250, "(PASSAGGIO)(A LIVELLO)"},
    {18450, "(PASSAGGIO)(A LIVELLO)"},
    {19000, "(INIZIO TRATTO  )(LUNGOLAGO    )(DI CALDONAZZO)"},
    {19400, "(PASSAGGIO)(A LIVELLO)"},
    {27750, "(PASSAGGIO)(A LIVELLO)"},
    {19600, "(PONTE SUL       )(TORRENTE MANDOLA)"},
    {25700, "(PASSAGGIO)(A LIVELLO)"},
    {25750, "(FINE TRATTO  )(LUNGOLAGO    )(DI CALDONAZZO)"},
    {25800, "(SOVRAPPASSO)(S.P. 1     )"},
    {26650, "(PASSAGGIO)(A LIVELLO)"},
    {27000, "(PASSAGGIO)(A LIVELLO)"},
    {27250, "(SOVRAPPASSO)(S.S. 47    )"},
    {28300, "(PASSAGGIO)(A LIVELLO)"},
    {28450, "(SOVRAPPASSO     )(RACCORDO S.S. 47)"},
    {29050, "(PASSAGGIO)(A LIVELLO)"},
    {29250, "(PASSAGGIO)(A LIVELLO)"},
    {29500, "(SOVRAPPASSO)(S.S. 47    )"},
    {33500, "(USCITA DALLA)(MORLACENA   )"},
    {33750, "(GALLERIE DI)(PONTE ALTO )"},
    {41150, "(GALLERIA      )(VILLAZZANO TRE)"},
    {36150, "(SOTTOPASSO      )(VIA ALLA CASCATA)"},
    {37500, "(SOTTOPASSO )(VIA MESIANO)"},
    {40450, "(PASSAGGIO)(A LIVELLO)"},
    {40950, "(PASSAGGIO)(A LIVELLO)"},
    {41800, "(SOTTOPASSO)(VIA CONCI )"},
    {43100, "(SOVRAPPASSO     )(VIA S.BARTOLAMEO)"},
    {43550, "(SOVRAPPASSO   )(VIA GOCCIADORO)"},
    {43600, "(INIZIO VIADOTTO)"},
    {43900, "(SOTTOPASSO    )(VIA GOCCIADORO)"},
    {44350, "(SOTTOPASSO  )(VIALE VERONA)"},
    {44850, "(PASSAGGIO)(A LIVELLO)"},
    {45450, "(FINE VIADOTTO)"},
    {44900, "(PONTE SUL       )(TORRENTE FERSINA)"},
    {45100, "(SOTTOPASSO  )(VIA S. PIO X)"},
    {45350, "(SOTTOPASSO     )(VIA DEI MUREDEI)"},
    {45500, "(INSERIMENTO     )(LINEA           )(BOLZANO - VERONA)"},
    {45750, "(SOTTOPASSO     )(VIA MONTE BALDO)"},
    {46700, "(SOTTOPASSO)(VIA VERDI )"},
    {47100, "(CAVALCAFERROVIA)(S. LORENZO     )"},
    {48100, "(SOTTOPASSO )(VIA FONTANA)"},
};

// Sixteen numbers in the order of the record's fields, then the name, which is the seventeenth
// field. Together they make the 17 values of the station rule.
struct StazioneAttesa {
    std::array<long, 16> valori;
    const char* nome;
};

const StazioneAttesa stazioni_attese[] = {
    {{250, 23, 500, 0, 0, 1, 0, 0, 0, 5, 1, 1, 1, 16, 0, 0}, "RACCORDO ACCIAIERIA"},
    {{1650, 12, 300, 0, 0, 0, 1, 1, 0, 4, 1, 1, 90, 16, 7, 0}, "BORGO MORLACENA"},
    {{6400, 12, 400, 1, 0, 0, 4, 1, 0, 2, 1, 1, 90, 16, 17, 0}, "RONCEGNO - BAGNI DI MARTER"},
    {{15200, 22, 400, 0, 0, 0, 0, 0, 0, 4, 1, 1, 0, 0, 0, 0}, "LEVICO TERME"},
    {{17950, 12, 300, 1, 0, 0, 4, 1, 0, 2, 1, 1, 60, 16, 35, 0}, "CALDONAZZO"},
    {{20500, 23, 200, 0, 0, 0, 0, 0, 0, 4, 1, 1, 0, 0, 0, 0}, "CALCERANICA AL LAGO"},
    {{26500, 27, 200, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, "S. CRISTOFORO"},
    {{28800, 12, 400, 0, 0, 0, 1, 1, 0, 4, 1, 1, 0, 0, 0, 0}, "PERGINE MORLACENA"},
    {{31700, 27, 200, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, "RONCOGNO"},
    {{37200, 27, 200, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, "POVO - MESIANO"},
    {{40700, 11, 400, 1, 0, 1, 4, 1, 0, 2, 1, 1, 90, 17, 21, 0}, "VILLAZZANO"},
    {{47550, 4, 700, 1, 1, 1, 3, 1, 0, 2, 1, 1, 255, 0, 0, 0}, "LURNIO"},
    {{48800, 3, 600, 1, 0, 1, 1, 1, 0, 2, 1, 1, 0, 17, 39, 0}, "LURNIO SCALO"},
};

// The eleven values of a segnale record, in field order and in file order, since the test compares
// row i with line i. A row written with fewer values would still compile and be filled up with
// zeros.
const std::array<long, 11> segnali_attesi[] = {
    {1100, 2, 3, 0, 0, 0, 0, 0, 0, 0, 0},    {3500, 1, 4, 0, 0, 0, 0, 0, 0, 0, 0},
    {4700, 2, 3, 4, 0, 0, 0, 0, 0, 0, 0},    {5800, 2, 2, 3, 0, 0, 0, 0, 0, 0, 0},
    {7900, 1, 4, 0, 0, 0, 0, 0, 0, 0, 0},    {9100, 2, 4, 0, 0, 0, 0, 0, 0, 0, 0},
    {10300, 1, 4, 0, 0, 0, 0, 0, 0, 0, 0},   {11500, 2, 4, 0, 0, 0, 0, 0, 0, 0, 0},
    {13400, 1, 4, 1, 0, 0, 0, 0, 0, 0, 0},   {14600, 2, 4, 1, 0, 0, 0, 0, 0, 0, 0},
    {16400, 2, 3, 4, 0, 0, 0, 0, 0, 0, 0},   {17300, 2, 2, 3, 0, 0, 0, 0, 0, 0, 0},
    {19450, 2, 4, 0, 0, 0, 0, 0, 0, 0, 0},   {21800, 1, 4, 0, 0, 0, 0, 0, 0, 0, 0},
    {23000, 2, 4, 0, 0, 0, 0, 0, 0, 0, 0},   {24200, 1, 4, 0, 0, 0, 0, 0, 0, 0, 0},
    {25200, 2, 4, 0, 0, 0, 0, 0, 0, 0, 0},   {26200, 1, 3, 0, 0, 0, 0, 0, 0, 0, 0},
    {27200, 2, 3, 1, 0, 0, 0, 0, 0, 0, 255}, {28200, 2, 4, 1, 0, 0, 0, 0, 0, 0, 255},
    {30200, 1, 4, 0, 0, 0, 0, 0, 0, 0, 0},   {31400, 2, 4, 0, 0, 0, 0, 0, 0, 0, 0},
    {32600, 1, 4, 0, 0, 0, 0, 0, 0, 0, 0},   {33800, 2, 4, 0, 0, 0, 0, 0, 0, 0, 0},
    {35000, 1, 4, 0, 0, 0, 0, 0, 0, 0, 0},   {36000, 2, 4, 0, 0, 0, 0, 0, 0, 0, 0},
    {37000, 1, 4, 0, 0, 0, 0, 0, 0, 0, 0},   {38150, 2, 4, 0, 0, 0, 0, 0, 0, 0, 0},
    {39150, 1, 3, 4, 0, 0, 0, 0, 0, 0, 0},   {40150, 2, 2, 3, 0, 0, 0, 0, 0, 0, 0},
    {42100, 1, 4, 0, 0, 0, 0, 0, 0, 0, 0},   {43300, 2, 4, 0, 0, 0, 0, 0, 0, 0, 0},
    {44500, 1, 4, 0, 0, 0, 0, 0, 0, 0, 0},   {45700, 2, 3, 4, 0, 0, 0, 0, 0, 0, 0},
    {46900, 2, 2, 3, 1, 0, 0, 0, 0, 0, 0},
};

// ---- Fixture: the bytes of both files as their writers produce them. ----

class Descrizioni : public ::testing::Test {
protected:
    // Runs before each test on a fresh fixture, so no test sees changes made by another. The lines
    // come from the bytes and not straight from the lists, so the line tests also cover the
    // joining. A malformed line end is reported here and thus fails every test that uses the
    // fixture.
    void SetUp() override {
        byte_linea_ = testo_da_righe(righe_linea());
        byte_treno_ = testo_da_righe(righe_treno());
        linea_ = righe_del_file(byte_linea_);
        treno_ = righe_del_file(byte_treno_);
    }
    std::string byte_linea_, byte_treno_;
    std::vector<std::string> linea_, treno_;
};

TEST_F(Descrizioni, BothFilesAreWholeCrLfAsciiFilesWithoutTheEndMarker) {
    struct Caso {
        const char* nome;
        // References to the fixture's members, which live for the whole test, so nothing is copied
        // and none can dangle.
        const std::string& byte;
        const std::vector<std::string>& righe;
        size_t numero;
    };
    // The counts are headers plus records. For the line: 7 headers, 8 general records, 83 curves,
    // 47 gradients, 5 mountains, 9 speed indicators and 59 signs make 218. For the train: 8
    // headers and 4 + 9 + 7 + 13 + 35 records make 76. Adding a record means changing the count
    // here, in the list test and in the matching table.
    for (const Caso& c :
         {Caso{"line", byte_linea_, linea_, 218}, Caso{"train", byte_treno_, treno_, 76}}) {
        SCOPED_TRACE(c.nome);
        ASSERT_GE(c.byte.size(), 2u);
        // "[fine]" has six characters and CR LF two, so the last 8 bytes are the whole closing
        // line, and no empty line can follow it.
        EXPECT_EQ(c.byte.substr(c.byte.size() - 8), "[fine]\r\n");
        EXPECT_EQ(c.righe.size(), c.numero);
        EXPECT_EQ(c.righe.front(), "[generale]");
        EXPECT_EQ(c.righe.back(), "[fine]");
        // The marker ends the list in memory only; its text must not get into the file.
        EXPECT_EQ(c.byte.find(fine_del_file), std::string::npos);
        EXPECT_EQ(c.byte.find("riferimento"), std::string::npos);
        // Apart from CR and LF only the printable range 0x20 to 0x7e passes, so tabs and accented
        // letters fail. The loop variable is unsigned, as a negative char would slip past a
        // comparison meant for bytes; int(b) prints the code and not the character.
        for (unsigned char b : c.byte)
            EXPECT_TRUE(b == '\r' || b == '\n' || (b >= 0x20 && b < 0x7f)) << int(b);
        for (const auto& r : c.righe) EXPECT_FALSE(r.empty());
    }
}

// The lists are one longer than the files, 219 against 218 and 77 against 76, because the end
// marker is an element of the list but not a line of the file. The functions are called again
// here, so the last two checks also show that repeated calls give the same lines.
TEST_F(Descrizioni, LineListsEndWithTheMarkerAndMatchTheFiles) {
    auto l = righe_linea();
    auto t = righe_treno();
    ASSERT_EQ(l.size(), 219u);
    ASSERT_EQ(t.size(), 77u);
    EXPECT_EQ(l.back(), fine_del_file);
    EXPECT_EQ(t.back(), fine_del_file);
    EXPECT_EQ(testo_da_righe(l), byte_linea_);
    EXPECT_EQ(testo_da_righe(t), byte_treno_);
}

// Compares the names as a whole vector, so a missing, repeated or swapped section fails. The
// general records are compared as raw lines, blanks included.
TEST_F(Descrizioni, LineSectionsComeInOrderAndTheGeneralBlockIsExact) {
    auto sez = sezioni(linea_);
    std::vector<std::string> nomi;
    for (const auto& s : sez) nomi.push_back(s.nome);
    EXPECT_EQ(nomi, (std::vector<std::string>{"[generale]", "[curve]", "[pendenze]", "[montagne]",
                                              "[cartelli]", "[indicazioni]", "[fine]"}));
    EXPECT_EQ(sezione(sez, "[generale]").righe,
              (std::vector<std::string>{
                  "lunghezza percorso,    51000",
                  "progressiva chilometrica uno,    0,    1500,    1",
                  "progressiva chilometrica due,    1500,    51000,    1",
                  "progressiva chilometrica tre,    0,    0,    0",
                  "sfondo uno,    0",
                  "sfondo due,    0",
                  "sfondo tre,    1",
                  "ripetizione segnali 9 codici,    2000,    47000",
              }));
    EXPECT_TRUE(sezione(sez, "[fine]").righe.empty());
}

// Every record meets exactly the one rule meant for it, with exactly its number of values
// on its own line; no key carries a hyphen (the reader would pass over it) and no section
// header meets a rule. The general block must hold no bracketed field before "[curve]".
TEST_F(Descrizioni, EveryLineRecordMeetsOnlyItsOwnRuleWithItsValueCount) {
    auto sez = sezioni(linea_);
    for (const auto& s : sez) {
        // The general block has its own rule set and the remaining sections share the other.
        // Headers are tested against both sets, since none of them may be taken for a record in
        // either.
        const bool generale = s.nome == "[generale]";
        const auto& regole = generale ? regole_generale() : regole_caratteristiche();
        EXPECT_TRUE(regole_che_prendono(regole_generale(), s.nome).empty()) << s.nome;
        EXPECT_TRUE(regole_che_prendono(regole_caratteristiche(), s.nome).empty()) << s.nome;
        EXPECT_FALSE(ha(s.nome, "-"));
        for (const auto& r : s.righe) {
            auto rec = record(r);
            auto prese = regole_che_prendono(regole, rec.chiave);
            // Has to be an ASSERT, because the next check reads prese[0], which does not exist
            // when no rule matched.
            ASSERT_EQ(prese.size(), 1u) << r;
            EXPECT_EQ(rec.valori.size(), prese[0]->valori) << r;
            EXPECT_FALSE(ha(rec.chiave, "-")) << r;
            if (generale) {
                EXPECT_FALSE(ha(r, "[") || ha(r, "]")) << r;
            }
        }
    }
}

// Both sides are brought to the form "curvad5|1200|300" and compared as lists, so the order counts
// and a failure prints the whole entry.
TEST_F(Descrizioni, EveryCurveKeyPositionAndLength) {
    std::vector<std::string> attese;
    std::istringstream in(curve_attese);
    std::string voce;
    while (std::getline(in, voce, ';')) {
        // Extraction with >> skips the blank left after the semicolon and splits the entry into
        // key, position and length.
        std::istringstream v(voce);
        std::string k, p, l;
        v >> k >> p >> l;
        attese.push_back(k + "|" + p + "|" + l);
    }
    // Guards the expected text itself: a lost semicolon would merge two entries and shorten the
    // list.
    ASSERT_EQ(attese.size(), 83u);
    std::vector<std::string> lette;
    for (const auto& r : sezione(sezioni(linea_), "[curve]").righe) {
        auto rec = record(r);
        // Going through numbers drops the padding, so only the values are compared here. The
        // column layout of selected records is checked in QuotedLineRecordsAreExact.
        auto n = numeri(rec.valori);
        lette.push_back(rec.chiave + "|" + std::to_string(n.at(0)) + "|" + std::to_string(n.at(1)));
    }
    EXPECT_EQ(lette, attese);
}

// Compares pairs of position and gradient in file order, after checking that the expected list
// itself has 47 entries.
TEST_F(Descrizioni, EveryGradientInOrder) {
    std::vector<std::pair<long, long>> attese;
    std::istringstream in(pendenze_attese);
    std::string voce;
    while (std::getline(in, voce, ';')) {
        // Splits " 500: 6" into " 500" and " 6"; stol skips the leading blank and accepts a minus
        // sign, as in -28.
        auto due_punti = voce.find(':');
        attese.emplace_back(std::stol(voce.substr(0, due_punti)),
                            std::stol(voce.substr(due_punti + 1)));
    }
    ASSERT_EQ(attese.size(), 47u);
    std::vector<std::pair<long, long>> lette;
    for (const auto& r : sezione(sezioni(linea_), "[pendenze]").righe) {
        auto rec = record(r);
        EXPECT_EQ(rec.chiave, "pendenza");
        auto n = numeri(rec.valori);
        lette.emplace_back(n.at(0), n.at(1));
        // stored as gradient + 100 in one byte
        EXPECT_GE(n.at(1), -100);
        // 155 + 100 is 255, the largest value of a byte, and -100 + 100 is 0. The listed gradients
        // run from -28 to 15 and so are stored as 72 to 115.
        EXPECT_LE(n.at(1), 155);
    }
    EXPECT_EQ(lette, attese);
}

// The mountain records are compared as raw lines with their blanks, the speed indicators field by
// field after trimming. Both comparisons keep the file order, in which 4400 comes before 4200 and
// 4000.
TEST_F(Descrizioni, MountainsAndSpeedIndicatorsAreExact) {
    auto sez = sezioni(linea_);
    EXPECT_EQ(sezione(sez, "[montagne]").righe, (std::vector<std::string>{
                                                    "montagna,   33800,  33900,  12",
                                                    "montagna,   34000,  34300,  12",
                                                    "montagna,   34500,  34900,  12",
                                                    "montagna,   35100,  35400,  12",
                                                    "montagna,   41200,  41600,  12",
                                                }));
    // Nine values each, three of them empty. They are compared as text because an empty field is
    // not a number and numeri would report it.
    std::vector<std::vector<std::string>> attesi = {
        {"2000", "75", "90", "90", "0", "", "", "", "0"},
        {"4400", "50", "60", "60", "0", "", "", "", "0"},
        {"4200", "50", "60", "60", "1", "", "", "", "0"},
        {"4000", "50", "60", "60", "2", "", "", "", "0"},
        {"8150", "75", "90", "90", "0", "", "", "", "0"},
        {"18500", "50", "60", "60", "0", "", "", "", "0"},
        {"18300", "50", "60", "60", "1", "", "", "", "0"},
        {"18100", "50", "60", "60", "2", "", "", "", "0"},
        {"45000", "60", "70", "70", "0", "", "", "", "0"},
    };
    std::vector<std::vector<std::string>> letti;
    for (const auto& r : sezione(sez, "[cartelli]").righe) {
        auto rec = record(r);
        EXPECT_EQ(rec.chiave, "indicatori_vmax");
        letti.push_back(rec.valori);
    }
    EXPECT_EQ(letti, attesi);
    const auto righe = sezione(sez, "[cartelli]").righe;
    // Makes sure there is a first and a last line before they are read.
    ASSERT_EQ(righe.size(), 9u);
    // The first record has no blanks before its position and the last has two; trimming hides that
    // difference, so both are compared as whole lines.
    EXPECT_EQ(righe.front(), "indicatori_vmax,2000,  75,  90,  90,  0,  ,  ,  ,  0");
    EXPECT_EQ(righe.back(), "indicatori_vmax,  45000,  60,  70,  70,  0,  ,  ,  ,  0");
}

// The sign texts go byte for byte into the entry table, and the reader hands out the
// entries in file order: both the texts (inner blanks included) and the order count.
TEST_F(Descrizioni, EverySignTextPositionAndOrder) {
    const auto righe = sezione(sezioni(linea_), "[indicazioni]").righe;
    // Also protects the loop below, which reads cartelli_attesi at the same index.
    ASSERT_EQ(righe.size(), std::size(cartelli_attesi));
    ASSERT_EQ(righe.size(), 59u);
    // Cell numbers for the check after the loop: position 3600 gives 3600 / 50 + 1 = 73, and 6150
    // gives 124. The listed positions are multiples of 50, so the rounding has no halves to settle
    // here.
    std::vector<long> celle;
    int passaggi = 0;
    for (size_t i = 0; i < righe.size(); ++i) {
        SCOPED_TRACE(righe[i]);
        // The text runs to the next comma: a comma inside it would cut it.
        auto c = campi(righe[i]);
        // Key, position and text make three fields. A comma inside a text would raise the count to
        // four, and c[2] would hold only its first piece.
        ASSERT_EQ(c.size(), 3u);
        EXPECT_EQ(c[0], "cartello_indicatore");
        EXPECT_EQ(numero(c[1]), cartelli_attesi[i].posizione);
        EXPECT_EQ(c[2], cartelli_attesi[i].testo);
        // Leading blanks go, the text itself starts and ends with its parentheses.
        EXPECT_EQ(righe[i].substr(righe[i].size() - c[2].size()), c[2]);
        // cell of a point feature, half to even
        celle.push_back(static_cast<long>(std::nearbyint(cartelli_attesi[i].posizione / 50.0 + 1)));
        // The comparison is a bool and adds 1 for a level crossing sign, 0 otherwise.
        passaggi += c[2] == "(PASSAGGIO)(A LIVELLO)";
    }
    EXPECT_EQ(passaggi, 24);
    // The signs are not in ascending order, for example 27750 stands before 19600. Sorting a list
    // of cells brings equal ones side by side, which is what adjacent_find needs to detect them.
    std::sort(celle.begin(), celle.end());
    EXPECT_EQ(std::adjacent_find(celle.begin(), celle.end()), celle.end())
        << "two signs in one cell";
}

// Whole lines with their blanks, taken from different sections. The last checks pick sign records
// by index, 10 for the first and 15 for the last, so a line inserted above them in this array
// shifts those numbers.
TEST_F(Descrizioni, QuotedLineRecordsAreExact) {
    const char* citate[] = {
        "curvad5,1200,  300",
        "curvas5,48000,  400",
        "curvad6,38800,  700",
        "curvad6,32600,  400",
        "curvas6,32900,  250",
        "curvad6,33100,  150",
        "pendenza,0,0",
        "pendenza,  500,   6",
        "pendenza,  34700,   -28",
        "pendenza,  46400,   0",
        "cartello_indicatore,3600,   (SOVRAPPASSO)(S.S. 47    )",
        "cartello_indicatore,  9950,   (LOCALITA')(NOVALEDO )",
        "cartello_indicatore,19000,   (INIZIO TRATTO  )(LUNGOLAGO    )(DI CALDONAZZO)",
        "cartello_indicatore,  33500,   (USCITA DALLA)(MORLACENA   )",
        "cartello_indicatore,  45500,   (INSERIMENTO     )(LINEA           )(BOLZANO - VERONA)",
        "cartello_indicatore,  48100,   (SOTTOPASSO )(VIA FONTANA)",
    };
    // A count of exactly 1 catches a missing line and a doubled one. The comparison is between
    // std::string and a C string, hence by content.
    for (const char* c : citate) EXPECT_EQ(std::count(linea_.begin(), linea_.end(), c), 1) << c;
    auto sez = sezioni(linea_);
    EXPECT_EQ(sezione(sez, "[curve]").righe.front(), "curvad5,1200,  300");
    EXPECT_EQ(sezione(sez, "[curve]").righe.back(), "curvas5,48000,  400");
    EXPECT_EQ(sezione(sez, "[pendenze]").righe.front(), "pendenza,0,0");
    EXPECT_EQ(sezione(sez, "[pendenze]").righe.at(1), "pendenza,  500,   6");
    EXPECT_EQ(sezione(sez, "[pendenze]").righe.back(), "pendenza,  46400,   0");
    EXPECT_EQ(sezione(sez, "[indicazioni]").righe.front(), citate[10]);
    EXPECT_EQ(sezione(sez, "[indicazioni]").righe.back(), citate[15]);
}

TEST_F(Descrizioni, TrainSectionsAndHeaderAreExact) {
    auto sez = sezioni(treno_);
    std::vector<std::string> nomi;
    std::vector<size_t> quante;
    for (const auto& s : sez) {
        nomi.push_back(s.nome);
        quante.push_back(s.righe.size());
    }
    EXPECT_EQ(nomi,
              (std::vector<std::string>{"[generale]", "[aderenze]", "[vel_limite]", "[stazioni]",
                                        "[rallentamenti]", "[segnali]", "[codici]", "[fine]"}));
    // Records per section, headers not counted. The slowdown and code sections are present but
    // empty, like the closing one, so an empty section must keep its header.
    EXPECT_EQ(quante, (std::vector<size_t>{4, 9, 7, 13, 0, 35, 0, 0}));
    EXPECT_EQ(sezione(sez, "[generale]").righe,
              (std::vector<std::string>{
                  "numero vetture,    15",
                  "percentuale massa frenata,    80",
                  "sabbia,    150",
                  "orologio,    15              59            30 ",
              }));
    // Blanks alone separate the clock's numbers.
    auto orologio = record(treno_.at(4));
    ASSERT_EQ(orologio.valori.size(), 1u);
    std::istringstream in(orologio.valori[0]);
    std::vector<long> hms;
    for (long n; in >> n;) hms.push_back(n);
    // The loop ends at the first failed read. Being at the end of the text shows that it failed
    // for want of input and not on a character that is no digit.
    EXPECT_TRUE(in.eof());
    EXPECT_EQ(hms, (std::vector<long>{15, 59, 30}));
}

// The train reader tests every key word on every key field: each record must meet only
// its own, and no section name may hold one ("[aderenze]" is not "aderenza" and so on).
TEST_F(Descrizioni, EveryTrainRecordMeetsOnlyItsOwnRuleWithItsValueCount) {
    // Unlike the line file, one rule set serves all sections, "[generale]" included. Section names
    // use plurals or short forms that just miss the key words: "[segnali]" does not contain
    // "segnale", nor "[vel_limite]" the word "velocit".
    for (const auto& s : sezioni(treno_)) {
        EXPECT_TRUE(regole_che_prendono(regole_treno(), s.nome).empty()) << s.nome;
        EXPECT_FALSE(ha(s.nome, "-")) << s.nome;
        for (const auto& r : s.righe) {
            auto rec = record(r);
            auto prese = regole_che_prendono(regole_treno(), rec.chiave);
            ASSERT_EQ(prese.size(), 1u) << r;
            EXPECT_EQ(rec.valori.size(), prese[0]->valori) << r;
            EXPECT_FALSE(ha(rec.chiave, "-")) << r;
        }
    }
}

TEST_F(Descrizioni, AdhesionAndSpeedRecords) {
    using Tratti = std::vector<std::pair<long, long>>;
    // Reads a section of two-number records into pairs, checking the key and the exact layout of
    // each line on the way. Both sections share it because they use the same columns.
    auto leggi = [&](const char* nome, const char* chiave) {
        Tratti out;
        for (const auto& r : sezione(sezioni(treno_), nome).righe) {
            auto rec = record(r);
            EXPECT_EQ(rec.chiave, chiave);
            auto n = numeri(rec.valori);
            out.emplace_back(n.at(0), n.at(1));
            char atteso[64];
            // Rebuilds the line from its own numbers: position right-aligned in 8 places, value in
            // 6, so 19000 and 90 give "aderenza,   19000,    90". The comparison after it fails on
            // a wrong blank even if the numbers are right.
            std::snprintf(atteso, sizeof atteso, "%s,%8ld,%6ld", chiave, n.at(0), n.at(1));
            EXPECT_EQ(r, atteso);
        }
        return out;
    };
    EXPECT_EQ(leggi("[aderenze]", "aderenza"), (Tratti{{0, 100},
                                                       {19000, 90},
                                                       {25800, 100},
                                                       {31000, 90},
                                                       {33800, 80},
                                                       {35400, 90},
                                                       {36700, 100},
                                                       {41200, 80},
                                                       {41600, 100}}));
    EXPECT_EQ(
        leggi("[vel_limite]", "velocita"),
        (Tratti{
            {0, 30}, {2000, 75}, {5200, 50}, {8150, 75}, {19300, 50}, {45000, 60}, {47900, 30}}));
    // Two lines written out by hand, so the layout does not rest on the format string alone.
    EXPECT_EQ(std::count(treno_.begin(), treno_.end(), "aderenza,   19000,    90"), 1);
    EXPECT_EQ(std::count(treno_.begin(), treno_.end(), "velocita,       0,    30"), 1);
}

TEST_F(Descrizioni, EveryStationAllValuesAndExactLines) {
    const auto righe = sezione(sezioni(treno_), "[stazioni]").righe;
    // The tables are read at the same index as the lines, so the sizes must agree before the loop
    // starts.
    ASSERT_EQ(righe.size(), std::size(stazioni_attese));
    for (size_t i = 0; i < righe.size(); ++i) {
        SCOPED_TRACE(righe[i]);
        auto rec = record(righe[i]);
        // Must hold before the next line, which takes iterators up to begin() + 16 and then reads
        // element 16.
        ASSERT_EQ(rec.valori.size(), 17u);
        // Leaves out the last field, the name, which numero would reject.
        auto n = numeri({rec.valori.begin(), rec.valori.begin() + 16});
        // This form of std::equal takes the length from the first range and does not check the
        // second. Here both have 16 elements, as numeri returns one number per field.
        EXPECT_TRUE(std::equal(n.begin(), n.end(), stazioni_attese[i].valori.begin()));
        EXPECT_EQ(rec.valori[16], stazioni_attese[i].nome);
    }
    // The blanks between station columns are uneven, so the lines are written out whole. Where an
    // entry is spread over two literals they join into one string; a comma put between them would
    // make two entries.
    const std::vector<std::string> citate = {
        "stazione,     250, 23,  500,  0, 0, 1,  0,0,0,  5,1,1,    1,  16,0, 0, RACCORDO "
        "ACCIAIERIA",
        "stazione,    1650, 12,  300,  0, 0, 0,  1,1,0,  4,1,1,   90,  16, 7, 0, BORGO MORLACENA",
        "stazione,    6400, 12,  400,  1, 0, 0,  4,1,0,  2,1,1,   90,  16,17, 0, RONCEGNO - BAGNI "
        "DI MARTER",
        "stazione,   15200, 22,  400,  0, 0, 0,  0,0,0,  4,1,1,    0,   0, 0, 0, LEVICO TERME",
        "stazione,   17950, 12,  300,  1, 0, 0,  4,1,0,  2,1,1,   60,  16,35, 0, CALDONAZZO",
        "stazione,   20500, 23,  200,  0, 0, 0,  0,0,0,  4,1,1,    0,   0, 0, 0, CALCERANICA AL "
        "LAGO",
        "stazione,   26500, 27,  200,  0, 0, 0,  0,0,0,  0,0,0,    0,   0, 0, 0, S. CRISTOFORO",
        "stazione,   28800, 12,  400,  0, 0, 0,  1,1,0,  4,1,1,    0,   0, 0, 0, PERGINE MORLACENA",
        "stazione,   31700, 27,  200,  0, 0, 0,  0,0,0,  0,0,0,    0,   0, 0, 0, RONCOGNO",
        "stazione,   37200, 27,  200,  0, 0, 0,  0,0,0,  0,0,0,    0,   0, 0, 0, POVO - MESIANO",
        "stazione,   40700, 11,  400,  1, 0, 1,  4,1,0,  2,1,1,   90,  17,21, 0, VILLAZZANO",
        "stazione,   47550,  4,  700,  1, 1, 1,  3,1,0,  2,1,1,  255,   0, 0, 0, LURNIO",
        "stazione,   48800,  3,  600,  1, 0, 1,  1,1,0,  2,1,1,    0,  17,39, 0, LURNIO SCALO",
    };
    EXPECT_EQ(righe, citate);
}

// Each line is checked twice, first by its numbers against the table, then as text rebuilt from
// the table, so a failure shows whether a value or only the spacing is wrong.
TEST_F(Descrizioni, EverySignalAllValuesInTheirColumns) {
    const auto righe = sezione(sezioni(treno_), "[segnali]").righe;
    ASSERT_EQ(righe.size(), std::size(segnali_attesi));
    for (size_t i = 0; i < righe.size(); ++i) {
        SCOPED_TRACE(righe[i]);
        auto rec = record(righe[i]);
        EXPECT_EQ(rec.chiave, "segnale");
        auto n = numeri(rec.valori);
        // numeri gives as many numbers as the line has fields, and equal would read past the
        // expected array if there were more than eleven.
        ASSERT_EQ(n.size(), 11u);
        EXPECT_TRUE(std::equal(n.begin(), n.end(), segnali_attesi[i].begin()));
        const auto& v = segnali_attesi[i];
        char atteso[128];
        // The widths fix the columns, for example 8 places for the position and 4 for the next
        // value. The last value has a blank before it and no width, so 0 and 255 both start in the
        // same column.
        std::snprintf(atteso, sizeof atteso,
                      "segnale,%8ld,%4ld,%2ld,%2ld,%3ld,%2ld,%5ld,%3ld,%1ld,%1ld, %ld", v[0], v[1],
                      v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9], v[10]);
        EXPECT_EQ(righe[i], atteso);
    }
    // One line spelled out in full, as a check on the format string above.
    EXPECT_EQ(righe.front(), "segnale,    1100,   2, 3, 0,  0, 0,    0,  0,0,0, 0");
}

}  // namespace
}  // namespace scenario
