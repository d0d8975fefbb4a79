/*
 * Builds the line description of the built-in scenario as a list of text lines, from constant
 * tables compiled into the program. Records with fields pass through a small formatter that sets
 * the commas and blanks; tables of ready-made text are copied unchanged. One template walks each
 * table in its stored order, so the order of the records is the order of the output. The sections
 * follow in a fixed sequence, and the only state is the vector being filled and returned.
 */
#include "sources/descrizioni.h"

#include <cstdint>

#include "platform/testo.h"
#include "sources/formato.h"

namespace scenario {
namespace {

// A curve begins at `posizione` and runs for `lunghezza` metres; its key carries the
// side letter and the sharpness digit.
struct Curva {
    const char* chiave;
    int32_t posizione;
    int32_t lunghezza;
};

// The gradient from `posizione` up to the next record. The blanks before the two values
// only keep the layout of the built-in text; the first record stands without them.
struct Pendenza {
    // Without a length field, a record ends only where the next begins: the 6 set at 500 holds
    // until the 0 at 1500.
    int32_t posizione;
    int32_t pendenza;
    // These defaults let a row give just two numbers; in {0, 0, 0, 0} the last two zeros are blank
    // counts, not track data.
    int spazi_posizione = 2;
    int spazi_valore = 3;
};

// An informative sign. The text goes byte for byte into the entry table, blanks inside
// the parentheses included, so it is kept exactly as the simulator shows it.
struct Cartello {
    int32_t posizione;
    // Holds its own parentheses; riga_cartello adds none and neither trims nor escapes the text.
    const char* testo;
    int spazi_posizione = 2;
};

// The heading is the first element here, so righe_linea writes none before it. The length 51000
// comes back as the end of the second progressiva, which starts at 1500 where the first stops, so
// a new length concerns both lines.
constexpr const char* generale[] = {
    "[generale]",
    "lunghezza percorso,    51000",
    "progressiva chilometrica uno,    0,    1500,    1",
    "progressiva chilometrica due,    1500,    51000,    1",
    "progressiva chilometrica tre,    0,    0,    0",
    "sfondo uno,    0",
    "sfondo due,    0",
    "sfondo tre,    1",
    "ripetizione segnali 9 codici,    2000,    47000",
};

// Sorted by start. A curve may begin exactly where the one before ends, as 4600 + 200 = 4800;
// ground without a record, such as 1500 to 2100, lies between curves.
constexpr Curva curve[] = {
    {"curvad5", 1200, 300},  {"curvas6", 2100, 300},  {"curvas4", 2700, 200},
    {"curvas3", 3400, 400},  {"curvas5", 4600, 200},  {"curvad5", 4800, 200},
    {"curvad6", 5300, 200},  {"curvas6", 5500, 200},  {"curvas4", 5700, 100},
    {"curvas6", 6600, 200},  {"curvad5", 6800, 200},  {"curvas4", 7000, 200},
    {"curvad6", 7600, 300},  {"curvas6", 7900, 300},  {"curvas4", 9000, 200},
    {"curvad4", 9700, 300},  {"curvas3", 10200, 200}, {"curvad4", 10600, 300},
    {"curvas6", 11400, 200}, {"curvad6", 12000, 500}, {"curvas6", 12600, 500},
    {"curvad5", 13300, 200}, {"curvad4", 13900, 400}, {"curvad4", 14600, 400},
    {"curvas6", 15600, 300}, {"curvad5", 16300, 300}, {"curvad5", 18100, 200},
    {"curvad6", 19300, 400}, {"curvas6", 19900, 500}, {"curvad5", 20600, 350},
    {"curvas6", 20950, 250}, {"curvad4", 21400, 400}, {"curvad4", 21800, 150},
    {"curvas4", 22200, 400}, {"curvad5", 22700, 200}, {"curvas6", 22900, 200},
    {"curvad6", 23100, 200}, {"curvad4", 23500, 300}, {"curvad4", 24000, 300},
    {"curvas5", 24800, 500}, {"curvad6", 25500, 400}, {"curvas5", 26300, 400},
    {"curvas4", 26700, 300}, {"curvad4", 27000, 400}, {"curvas4", 27800, 200},
    {"curvas6", 28200, 300}, {"curvad6", 29000, 300}, {"curvas5", 29350, 200},
    {"curvad4", 29600, 300}, {"curvas4", 30000, 300}, {"curvad4", 30300, 300},
    {"curvad3", 30700, 150}, {"curvad5", 30850, 300}, {"curvas3", 31300, 400},
    {"curvas5", 32200, 300}, {"curvad6", 32600, 400}, {"curvas6", 32900, 250},
    {"curvad6", 33100, 150}, {"curvas5", 33350, 200}, {"curvad6", 33800, 200},
    {"curvas4", 34400, 400}, {"curvad4", 34800, 200}, {"curvas5", 35200, 200},
    {"curvas5", 35700, 300}, {"curvad5", 36100, 500}, {"curvas5", 36600, 300},
    {"curvas6", 36900, 200}, {"curvas6", 37200, 200}, {"curvad5", 37500, 500},
    {"curvas6", 38000, 500}, {"curvad6", 38800, 700}, {"curvas6", 39500, 400},
    {"curvad6", 41000, 700}, {"curvas6", 41700, 200}, {"curvad6", 41900, 200},
    {"curvas4", 42100, 500}, {"curvas6", 43400, 500}, {"curvad5", 43900, 300},
    {"curvas6", 44200, 400}, {"curvad5", 44600, 200}, {"curvad6", 45200, 400},
    {"curvad3", 46600, 500}, {"curvas5", 48000, 400},
};

// Starts must rise, since each one also closes the stretch before it: a record inserted at 1000
// would cut the 6 that runs from 500 to 1500 short at 1000. Level track needs its own record with
// 0, and the last one, at 46400, has no successor to end it.
constexpr Pendenza pendenze[] = {
    {0, 0, 0, 0}, {500, 6},     {1500, 0},    {1800, 2},    {3700, 9},    {4500, 7},
    {5400, 2},    {6000, 0},    {6600, 13},   {7000, 7},    {7800, 0},    {9700, 8},
    {10100, 4},   {10900, -5},  {11600, 7},   {12300, 3},   {13400, 13},  {15000, 0},
    {15400, -20}, {16000, 4},   {16800, 15},  {17800, 0},   {18100, -14}, {19200, 0},
    {20600, 3},   {22100, 2},   {23200, -5},  {24400, 5},   {28600, 0},   {29000, -10},
    {29200, -16}, {30000, -17}, {31900, -13}, {33000, -20}, {34100, -22}, {34700, -28},
    {35300, -20}, {36000, -14}, {37400, -21}, {38200, -13}, {40500, 0},   {40900, -22},
    {42000, -15}, {43600, -20}, {44600, -13}, {45400, -6},  {46400, 0},
};

// Mountain stretches, all of type code 12.
constexpr const char* montagne[] = {
    "montagna,   33800,  33900,  12", "montagna,   34000,  34300,  12",
    "montagna,   34500,  34900,  12", "montagna,   35100,  35400,  12",
    "montagna,   41200,  41600,  12",
};

// Speed boards: vad, vbd and vcd are left empty on purpose, the reader takes them as 0.
constexpr const char* indicatori[] = {
    "indicatori_vmax,2000,  75,  90,  90,  0,  ,  ,  ,  0",
    "indicatori_vmax,4400,  50,  60,  60,  0,  ,  ,  ,  0",
    "indicatori_vmax,4200,  50,  60,  60,  1,  ,  ,  ,  0",
    "indicatori_vmax,4000,  50,  60,  60,  2,  ,  ,  ,  0",
    "indicatori_vmax,8150,  75,  90,  90,  0,  ,  ,  ,  0",
    "indicatori_vmax,18500,  50,  60,  60,  0,  ,  ,  ,  0",
    "indicatori_vmax,18300,  50,  60,  60,  1,  ,  ,  ,  0",
    "indicatori_vmax,18100,  50,  60,  60,  2,  ,  ,  ,  0",
    "indicatori_vmax,  45000,  60,  70,  70,  0,  ,  ,  ,  0",
};

// Signs in file order. The reader gives the sign-text entries from 80 downwards in this
// order, so the three records out of positional order (27750, 41150, 45450) stay where
// they are: moving them would move their texts to other entries.
constexpr Cartello cartelli[] = {
    {3600, "(SOVRAPPASSO)(S.S. 47    )", 0},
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
    {19000, "(INIZIO TRATTO  )(LUNGOLAGO    )(DI CALDONAZZO)", 0},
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

// Gives "curvad5,1200,  300" for the first record: the position follows its comma directly, the
// length after two blanks. The key becomes a std::string first because two C strings cannot be
// joined with +.
std::string riga_curva(const Curva& c) {
    return std::string(c.chiave) + "," + std::to_string(c.posizione) + "," +
           dopo_spazi(c.lunghezza, 2);
}

// The blank counts are fixed and are not column widths, so longer numbers make longer lines: {500,
// 6} gives "pendenza,  500,   6" and {10900, -5} gives "pendenza,  10900,   -5", with the minus
// sign after the blanks.
std::string riga_pendenza(const Pendenza& p) {
    return "pendenza," + dopo_spazi(p.posizione, p.spazi_posizione) + "," +
           dopo_spazi(p.pendenza, p.spazi_valore);
}

// The text follows three blanks in every record, while the blanks before the position vary: the
// record at 6150 starts "cartello_indicatore,  6150,   (PASSAGGIO)" and the one at 3600 starts
// "cartello_indicatore,3600,   (SOVRAPPASSO)".
std::string riga_cartello(const Cartello& c) {
    return "cartello_indicatore," + dopo_spazi(c.posizione, c.spazi_posizione) + ",   " + c.testo;
}

// Appends one line per element and keeps what `righe` already holds. The table comes in by
// reference so that it stays an array: taken by value it would decay to a pointer, and the
// range-based loop could not find its end.
template <typename Tabella, typename Formato>
void aggiungi(std::vector<std::string>& righe, const Tabella& tabella, Formato formato) {
    for (const auto& voce : tabella) righe.push_back(formato(voce));
}

// Serves as the formatter for tables of finished lines; the return converts the C string into an
// owned std::string.
std::string uguale(const char* riga) {
    return riga;
}

}  // namespace

// Headings are added by hand between the calls, so each must stand directly before the table it
// belongs to; swapping two calls would put records under a foreign heading.
std::vector<std::string> righe_linea() {
    std::vector<std::string> righe;
    aggiungi(righe, generale, uguale);
    righe.emplace_back("[curve]");
    aggiungi(righe, curve, riga_curva);
    righe.emplace_back("[pendenze]");
    aggiungi(righe, pendenze, riga_pendenza);
    righe.emplace_back("[montagne]");
    aggiungi(righe, montagne, uguale);
    // Table names and headings differ here: [cartelli] takes the speed boards of `indicatori`,
    // while the table called `cartelli` goes under [indicazioni] below.
    righe.emplace_back("[cartelli]");
    aggiungi(righe, indicatori, uguale);
    righe.emplace_back("[indicazioni]");
    aggiungi(righe, cartelli, riga_cartello);
    righe.emplace_back("[fine]");
    righe.emplace_back(fine_del_file);
    return righe;
}

}  // namespace scenario
