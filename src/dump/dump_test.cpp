// scenario-dump on small models: encoded by the output step, written, decoded, dumped.
#include "dump/dump.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <cmath>
#include <cstring>
#include <sstream>
#include <utility>

#include "dump/json.h"
#include "dump/prova_strumenti.h"
#include "dump/testo_leggibile.h"
#include "output/file_scenario.h"
#include "output/scrittura.h"
#include "platform/cp1252.h"
#include "platform/file.h"
#include "plot/plot.h"
#include "prova/cartella_temporanea.h"
#include "prova/processo.h"

namespace scenario::strumenti {
namespace {

namespace fs = std::filesystem;

using namespace scenario::prova;
using prova::campo;
using prova::elemento;
using prova::leggi_json;

// The defaults let a test name just the leading parameters its kind uses. The stretch attributes
// keep the values a new `Cella` has and are set separately.
Cella cella(uint8_t tipo, int16_t p1 = 0, int16_t p2 = 0, int16_t p3 = 0, int16_t p4 = 0,
            uint8_t p5 = 0, uint8_t p6 = 0) {
    Cella c;
    c.tipo = tipo;
    c.par1 = p1;
    c.par2 = p2;
    c.par3 = p3;
    c.par4 = p4;
    c.par5 = p5;
    c.par6 = p6;
    return c;
}

// One cell of every kind the writers produce, plus an unknown kind, markers and runs.
std::vector<Cella> celle_di_prova() {
    // Indexes 0 to 19. The file is therefore 300 bytes, 20 records of 15, while the dump gives 19
    // as numero_celle, the last index.
    std::vector<Cella> c(20);
    c[1] = cella(tipo_libero, 5121, 2377);
    c[4] = cella(tipo_fine_stazione, 1);
    // The seventh argument is `par6`, from which the dump reads a marker: 82 is expected as a
    // station marker with b 2, 71 in cell 9 as a signal marker with sx 2, dx 1, b 1.
    c[5] = cella(tipo_libero, 0, 0, 0, 0, 0, 82);
    c[6] = cella(tipo_cartello, 80);
    c[9] = cella(tipo_libero, 0, 0, 0, 0, 0, 71);
    c[11] = cella(tipo_segnale, 32, 41, 0, 17, 101);
    // Pairs of digits carry two values: 32 is expected back as s1 3, d1 2 and 41 as s2 4, d2 1.
    c[12] = cella(tipo_indicatore_vmax, 1503, 1800, 1800, 21);
    // Speeds are packed two to a number in steps of 5 km/h: 1503 is 15 and 03, so 75 and 15; 1800
    // is 90 and 0. The last value, 21, gives strisces 2 and strisced 1.
    c[13] = cella(tipo_inizio_rallentamento, 60, 5, 1);
    c[14] = cella(tipo_preavviso_rallentamento, 2, 2);
    c[15] = cella(tipo_codice, 180);
    // From here to cell 18 the cells also lie in the mountain stretch set below, which tests that
    // a cell's own content and its stretch are shown separately.
    c[16] = cella(8, 7);
    c[17] = cella(tipo_marcatore_montagna);
    c[18] = cella(tipo_codice_nullo, 0, 0, 0, 0, 0, 34);
    for (size_t i = 0; i < c.size(); ++i) {
        // The attributes change at different cells, so their runs cannot be confused. Raw values
        // differ from the printed ones: a limit of 15 reads as 75 km/h, and a slope of 100 as 0
        // per mille, 72 as -28, 0 as -100.
        c[i].montagna = i >= 15 && i <= 18 ? 2 : 0;
        c[i].vel_limite = i <= 9 ? 15 : i <= 16 ? 12 : 0;
        c[i].pendenza = i <= 4 ? 100 : i <= 16 ? 72 : 0;
        c[i].aderenza = i <= 16 ? 100 : 0;
    }
    return c;
}

// Fills the three numeric fields that header entries reuse for other meanings; the names the dump
// gives them depend on the entry number.
void testata(Voce& v, int32_t a, int32_t b, int32_t c) {
    v.inizio_zona = a;
    v.fine_zona = b;
    v.progressiva = c;
}

// Has at least one entry in each region of the table. The six names take 15, 3, 15, 10, 5 and 5
// bytes, which with the 2958 bytes of 87 nameless entries make the 3011 bytes the dump must
// report.
Voci voci_di_prova() {
    Voci v{};
    v[0].dato_e = 3;  // nothing writes entry 0: the dump still shows it
    v[1].tipo_stazione = 12;
    v[1].inizio_zona = 0;
    v[1].fine_zona = 300;
    v[1].progressiva = 150;
    // Stored in Windows-1252, where the accented letter is one byte. The dump must bring it back
    // to UTF-8 and escape the quotes.
    v[1].nome = a_cp1252("Località \"Nord\"");
    // 3661 seconds are 1 h, 1 min and 1 s, so a swap of the clock's parts would not show here; the
    // header clock of entry 86 has three different numbers.
    v[1].orario = 3661;
    v[2].tipo_stazione = 27;
    v[2].progressiva = 900;
    v[2].nome = "SUD";
    // Sign texts are listed from entry 80 downwards, so this one must follow that of entry 80.
    v[80].nome = "(PONTE)(SUL PO)";
    v[79].nome = "(GALLERIA)";
    testata(v[81], 1500, 51100, 1);
    testata(v[82], 0, 1600, 1);
    // The route length whose cells are those of celle_di_prova, 0 to 19: a .dat given
    // beside this .sim must have them.
    testata(v[84], 80, -6050, 15);
    v[84].dato_a = 7;  // no slot owns it
    testata(v[85], 0, 1, 0);
    v[85].nome = "Linea";
    v[85].dato_d = 610;
    v[85].orario = 29205;
    testata(v[86], 2000, 47000, 9);
    v[86].nome = "Merci";
    v[86].dato_d = 150;
    v[86].dato_g = 15;
    v[86].dato_h = 59;
    v[86].dato_i = 30;
    return v;
}

// A temporary folder with a matching .dat and .sim. The folder must stay the first member, because
// the paths after it are built from `c.dir` and members are initialised in declaration order. The
// profile has a path but no file until a test writes one.
struct Scena {
    CartellaTemporanea c;
    std::string dat = (c.dir / "L_T.dat").string();
    std::string sim = (c.dir / "L_T.sim").string();
    std::string profilo = (c.dir / "L_linea.dat").string();

    Scena() {
        sostituisci_file(dat, codifica_percorso(celle_di_prova()));
        sostituisci_file(sim, codifica_voci(voci_di_prova()));
    }
};

// What one run leaves behind, kept apart by stream so a test can require that one of them is
// empty.
struct Uscita {
    int stato;
    std::string out, err;
};

// Runs the program inside the test process through the overload that takes raw arguments, so
// option parsing and the usage answers are covered too.
Uscita dump(const std::vector<std::string>& argomenti) {
    std::ostringstream out, err;
    const int s = esegui_dump(argomenti, out, err);
    return {s, out.str(), err.str()};
}

// Compares the whole document of the cells. Cells 0, 2, 3, 7, 8, 10 and 19 are left out of the
// list although some have attributes: those appear as runs. A run from a to b covers 50 (a - 1) to
// 50 b metres, so 10 to 16 is 450 to 800. The mountain list omits the stretches of value 0, while
// the other three lists show theirs.
TEST(Dump, TrackCellsShowEveryNonEmptyCellDecodedAndTheStretchesAsRuns) {
    Scena s;
    const auto u = dump({s.dat, s.sim});
    ASSERT_EQ(u.stato, 0) << u.err;
    const std::string atteso =
        "file: " + s.dat +
        "\n"
        "tipo_file: percorso\n"
        "byte: 300\n"
        "celle: 20\n"
        "numero_celle: 19\n"
        "punti:\n"
        "  cella 1, metri 0, tipo tipo_libero, valore_riservato 5121, codice_scenario 2377\n"
        "  cella 4, metri 150, tipo tipo_fine_stazione, stazione 1, nome \"Località "
        "\\\"Nord\\\"\"\n"
        "  cella 5, metri 200, tipo tipo_libero, marcatore (di stazione, b 2)\n"
        "  cella 6, metri 250, tipo tipo_cartello, voce 80, testo \"(PONTE)(SUL PO)\"\n"
        "  cella 9, metri 400, tipo tipo_libero, marcatore (di segnale, sx 2, dx 1, b 1)\n"
        "  cella 11, metri 500, tipo tipo_segnale, s1 3, d1 2, s2 4, d2 1, s3 0, d3 0, sx 2, dx 1, "
        "rapp 1, "
        "tempo 101\n"
        "  cella 12, metri 550, tipo tipo_indicatore_vmax, vas 75, vad 15, vbs 90, vbd 0, vcs 90, "
        "vcd 0, "
        "strisces 2, strisced 1\n"
        "  cella 13, metri 600, tipo tipo_inizio_rallentamento, v 60, d_v 5, f_tt 1\n"
        "  cella 14, metri 650, tipo tipo_preavviso_rallentamento, preavviso 2, preavviso_d_v 2\n"
        "  cella 15, metri 700, tipo tipo_codice, codice 180\n"
        "  cella 16, metri 750, tipo ignoto, numero_tipo 8, par1 7\n"
        "  cella 17, metri 800, tipo tipo_marcatore_montagna\n"
        "  cella 18, metri 850, tipo tipo_codice_nullo, marcatore (di segnale, sx 1, dx 0, b 4)\n"
        "montagna:\n"
        "  da 15, a 18, da_metri 700, a_metri 900, tipo 2\n"
        "vel_limite:\n"
        "  da 0, a 9, da_metri -50, a_metri 450, km_h 75\n"
        "  da 10, a 16, da_metri 450, a_metri 800, km_h 60\n"
        "  da 17, a 19, da_metri 800, a_metri 950, km_h 0\n"
        "pendenza:\n"
        "  da 0, a 4, da_metri -50, a_metri 200, per_mille 0\n"
        "  da 5, a 16, da_metri 200, a_metri 800, per_mille -28\n"
        "  da 17, a 19, da_metri 800, a_metri 950, per_mille -100\n"
        "aderenza:\n"
        "  da 0, a 16, da_metri -50, a_metri 800, valore 100\n"
        "  da 17, a 19, da_metri 800, a_metri 950, valore 0\n";
    // The .sim comes second: its own document follows the cells'.
    EXPECT_EQ(u.out.substr(0, atteso.size()), atteso);
    // The empty line is what separates two documents in the readable form.
    EXPECT_EQ(u.out.substr(atteso.size(), 6), "\nfile:");
}

// Without the .sim, the station and the sign keep their numbers. The line break ending each
// expected text proves that no name follows.
TEST(Dump, NamesComeOnlyFromAnEntryTableGivenInTheSameCall) {
    Scena s;
    const auto solo = dump({s.dat});
    ASSERT_EQ(solo.stato, 0);
    EXPECT_NE(solo.out.find("cella 4, metri 150, tipo tipo_fine_stazione, stazione 1\n"),
              std::string::npos);
    EXPECT_NE(solo.out.find("cella 6, metri 250, tipo tipo_cartello, voce 80\n"),
              std::string::npos);
}

// Reads values back through the JSON parser, so both the fields and the validity of the output are
// tested. Elements are looked up by a key and its value, not by their place in the list.
TEST(Dump, JsonCarriesTheSameContentAndParsesBack) {
    Scena s;
    const auto u = dump({"--json", s.dat, s.sim});
    ASSERT_EQ(u.stato, 0) << u.err;
    const Nodo doc = leggi_json(u.out);
    ASSERT_EQ(doc.lista.size(), 2u);
    const Nodo& celle = doc.lista[0];
    EXPECT_EQ(campo(celle, "tipo_file").testo, "percorso");
    const Nodo& segnale = elemento(campo(celle, "punti"), "cella", 11);
    EXPECT_EQ(campo(segnale, "tipo").testo, "tipo_segnale");
    EXPECT_EQ(campo(segnale, "s1").intero, 3);
    EXPECT_EQ(campo(segnale, "rapp").intero, 1);
    EXPECT_EQ(campo(campo(elemento(campo(celle, "punti"), "cella", 9), "marcatore"), "sx").intero,
              2);
    EXPECT_EQ(campo(elemento(campo(celle, "punti"), "cella", 4), "nome").testo,
              "Località \"Nord\"");
    const Nodo& pendenza = elemento(campo(celle, "pendenza"), "da", 5);
    EXPECT_EQ(campo(pendenza, "a").intero, 16);
    EXPECT_EQ(campo(pendenza, "per_mille").intero, -28);
    // The readable text is the same tree: rendering the parsed JSON gives it again.
    EXPECT_EQ(in_testo(doc), dump({s.dat, s.sim}).out);
}

// Fixes the split into regions and their order. Unused stations and signs are omitted, but header
// entry 83 appears though it is all zeros. Values outside the named slots still show: dato_a of
// entry 84, and entry 0 under "altre".
TEST(Dump, EntryTableByRegionWithTheHeaderSlotsByName) {
    Scena s;
    const auto u = dump({s.sim});
    ASSERT_EQ(u.stato, 0) << u.err;
    const std::string atteso =
        "file: " + s.sim +
        "\n"
        "tipo_file: voci\n"
        "byte: 3011\n"
        "stazioni:\n"
        "  voce 1, nome \"Località \\\"Nord\\\"\", progressiva 150, tipo_stazione 12, "
        "effetto_tipo \"zona centrata, fine e marcatori\", inizio_zona 0, fine_zona 300, "
        "valore_4_dato_a 0, valore_5_dato_b 0, valore_6_dato_c 0, valore_7_dato_d 0, "
        "valore_8_dato_e 0, "
        "valore_9_dato_f 0, valore_10_dato_g 0, valore_11_dato_h 0, valore_12_dato_i 0, "
        "valore_13_dato_l 0, "
        "orario 3661, ora 01:01:01\n"
        "  voce 2, nome SUD, progressiva 900, tipo_stazione 27, effetto_tipo \"zona centrata, "
        "nessuna cella\", inizio_zona 0, fine_zona 0, "
        "valore_4_dato_a 0, "
        "valore_5_dato_b 0, valore_6_dato_c 0, valore_7_dato_d 0, valore_8_dato_e 0, "
        "valore_9_dato_f 0, "
        "valore_10_dato_g 0, valore_11_dato_h 0, valore_12_dato_i 0, valore_13_dato_l 0, orario 0, "
        "ora 00:00:00\n"
        "cartelli:\n"
        "  voce 80, testo \"(PONTE)(SUL PO)\"\n"
        "  voce 79, testo \"(GALLERIA)\"\n"
        "intestazione:\n"
        "  voce 81, inizio_zona 1500, fine_zona 51100, progressiva 1\n"
        "  voce 82, inizio_zona 0, fine_zona 1600, progressiva 1\n"
        "  voce 83, inizio_zona 0, fine_zona 0, progressiva 0\n"
        "  voce 84, massa_frenata 80, lunghezza_percorso -6050, numero_vetture 15, dato_a 7\n"
        "  voce 85, sfondo_uno 0, sfondo_tre 1, sfondo_due 0, nome_linea Linea, "
        "marcatore_riservato 610, "
        "codice_scenario 29205\n"
        "  voce 86, ripetizione_inizio 2000, ripetizione_fine 47000, ripetizione_codici 9, "
        "nome_treno Merci, "
        "sabbia 150, orologio (ore 15, minuti 59, secondi 30)\n"
        "altre:\n"
        "  voce 0, dato_e 3\n";
    EXPECT_EQ(u.out, atteso);
}

// Counts for L = 2500: points 0 to 2500 in two coordinates are 5002 elements. Points 0 and 1 are
// the 4 integers, points 2 to 2498 the 4994 doubles, and the untouched points 2499 and 2500 the 4
// empty ones.
TEST(Dump, ProfileGivesLTheTagCountsAndThePointAtEveryKilometre) {
    Profilo p;
    p.dimensiona(2500);
    // Both coordinates of points 0 and 1 are integers; this loop sets the three that are 0 and the
    // next line the one that is 1.
    for (auto [m, j] : {std::pair{0, 0}, std::pair{0, 1}, std::pair{1, 0}})
        p.imposta(m, j, {TagProfilo::intero, 0, 0.0});
    p.imposta(1, 1, {TagProfilo::intero, 1, 0.0});
    for (int32_t m = 2; m <= 2498; ++m) {
        // Thirds and tenths have no exact binary form, so a writer that rounds would be caught
        // below.
        p.imposta(m, 0, {TagProfilo::doppio, 0, m / 3.0});
        p.imposta(m, 1, {TagProfilo::doppio, 0, m * 0.1});
    }
    CartellaTemporanea c;
    const std::string f = (c.dir / "L_linea.dat").string();
    sostituisci_file(f, codifica_profilo(p));
    const auto testo = dump({f});
    ASSERT_EQ(testo.stato, 0) << testo.err;
    EXPECT_NE(testo.out.find("L: 2500\nelementi: 5002\nvuoti: 4\ninteri: 4\ndoppi: 4994\npunti:\n"
                             "  metri 0, x 0, y 0\n  metri 1000, x 333.3333333333333, y 100.0\n"
                             "  metri 2000, x 666.6666666666666, y 200.0\n"),
              std::string::npos)
        << testo.out;
    const Nodo doc = leggi_json(dump({"--json", f}).out).lista[0];
    const Nodo& punti = campo(doc, "punti");
    ASSERT_EQ(punti.lista.size(), 3u);
    // 17 significant digits read back to the very same double.
    EXPECT_EQ(campo(punti.lista[1], "x").reale, 1000 / 3.0);
    // The same product as in the loop above, so the comparison can ask for exact equality.
    EXPECT_EQ(campo(punti.lista[2], "y").reale, 2000 * 0.1);
    // The integer tag must survive into JSON: 0 and not 0.0.
    EXPECT_EQ(campo(punti.lista[0], "x").genere, Nodo::Genere::intero);
    EXPECT_EQ(campo(doc, "doppi").intero, 4994);
}

// Passes awkward text and numbers through the writer and back through the parser. The keys need
// escaping as much as the values, hence the one with quotes.
TEST(Json, EscapesTextAndKeepsEveryDoubleExact) {
    Nodo n = Nodo::oggetto();
    // The space after \x01 matters: a hexadecimal escape takes as many digits as follow, and the
    // "a" of the next word would count as one.
    n.con("testo", "virgolette \" barra \\ a capo \n tab \t ctrl \x01 accento è");
    n.con("chiave \"strana\"", int64_t{-32768});
    // Includes a negative zero, the smallest positive double (5e-324) and a value that needs 17
    // significant digits.
    const double doppi[] = {0.1, 1e300, -0.0, 5e-324, 1201.999996, 87.649273000000001};
    Nodo l = Nodo::elenco();
    for (double d : doppi) l.aggiungi(Nodo::decimale(d));
    n.con("doppi", std::move(l));
    n.con("vuoto", Nodo::nullo());
    const std::string j = in_json(n);
    EXPECT_NE(j.find("\\u0001"), std::string::npos);
    const Nodo r = leggi_json(j);
    EXPECT_EQ(campo(r, "testo").testo, campo(n, "testo").testo);
    EXPECT_EQ(campo(r, "chiave \"strana\"").intero, -32768);
    for (size_t i = 0; i < std::size(doppi); ++i) {
        EXPECT_EQ(campo(r, "doppi").lista[i].reale, doppi[i]);
        // The comparison above treats 0.0 and -0.0 as equal, so the sign needs its own check.
        EXPECT_EQ(std::signbit(campo(r, "doppi").lista[i].reale), std::signbit(doppi[i]));
    }
    EXPECT_EQ(campo(r, "vuoto").genere, Nodo::Genere::nullo);
    // JSON has no NaN or infinity: they stay readable as strings.
    EXPECT_EQ(reale_json(std::nan("")), "\"NaN\"");
    EXPECT_EQ(reale_json(-HUGE_VAL), "\"-Infinity\"");
}

// The smallest table that decodes: 87 entries of 34 bytes with empty names, 2958 bytes.
std::string voci_valide() {
    return codifica_voci(Voci{});
}

// `offset` counts from 0 and must appear in the message; `difetto` is a piece of the text expected
// after it.
struct FileDifettoso {
    const char* nome;
    std::string byte;
    size_t offset;
    const char* difetto;
};

// Each offset follows from the bytes. Sixteen bytes are one 15-byte cell and a stray byte at 15;
// six zero bytes are three empty profile elements of 2 bytes, the unpaired one at 4; a byte after
// a complete table lies at 2958.
TEST(Dump, BadFilesAreReportedWithTheirByteOffsetAndNothingIsPrinted) {
    // A name length of 1000 (E8 03, low byte first) at byte 14 with three bytes behind it. The
    // "abc" is a separate literal because its letters would otherwise be read as part of the \x03
    // escape.
    const std::string n1000 = std::string(14, '\0') + std::string("\xE8\x03", 2) + "abc";
    // Byte strings that contain a zero are given with their length; without it they would end at
    // that zero.
    const FileDifettoso casi[] = {
        {"L_T.dat", std::string(16, '\0'), 15, "numero intero di record di cella da 15 byte"},
        {"L_T.sim", std::string(10, '\0'), 9, "finisce dentro un campo"},
        {"L_T.sim", n1000, 14, "oltre la fine"},
        {"L_T.sim", voci_valide() + "x", 2958, "dopo l'ultima voce"},
        {"L_linea.dat", std::string("\x03\x00", 2), 0, "tag del profilo sconosciuto"},
        {"L_linea.dat", std::string("\x02\x00\x07", 3), 2, "finisce dentro un campo"},
        {"L_linea.dat", std::string(6, '\0'), 4, "numero dispari"},
    };
    for (const auto& k : casi) {
        CartellaTemporanea c;
        const std::string buono = (c.dir / "B_T.sim").string(), cattivo = (c.dir / k.nome).string();
        // The good file comes first, so a program that printed while decoding would already have
        // written something and failed the check on `out`.
        sostituisci_file(buono, voci_valide());
        sostituisci_file(cattivo, k.byte);
        const auto u = dump({buono, cattivo});
        EXPECT_EQ(u.stato, 1) << k.nome;
        EXPECT_EQ(u.out, "") << k.nome;
        EXPECT_NE(u.err.find(cattivo + ": byte " + std::to_string(k.offset) + ": "),
                  std::string::npos)
            << u.err;
        EXPECT_NE(u.err.find(k.difetto), std::string::npos) << u.err;
    }
}

// Declared ahead of its definition further down because the next test needs it.
Profilo profilo_spostato(double scarto);

// What cannot be a whole file of its kind: refused with the file named, nothing printed,
// and never a wait on a FIFO or a read of a device.
TEST(Dump, WhatNoCompileWritesIsRefusedWithoutWaitingOrReadingADevice) {
    CartellaTemporanea c;
    const auto nome = [&](const char* n) { return (c.dir / n).string(); };
    for (const char* n : {"V_T.dat", "V_T.sim", "V_linea.dat"}) sostituisci_file(nome(n), "");
    fs::create_directory(nome("D_T.sim"));
#ifndef _WIN32  // FIFOs and /dev/zero are POSIX's
    // No process opens the other end, so a plain open for reading would block the test. The link
    // on the next line leads to a device that has no end.
    ASSERT_EQ(::mkfifo(nome("F_T.dat").c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", nome("Z_linea.dat"));
#endif
    std::string profilo = codifica_profilo(profilo_spostato(0));
    // Four zero bytes are two more empty elements, an even count that passes the pairing test but
    // moves the middle. A half is 8 + 24970 + 4 = 24982 bytes; the new second half starts at
    // 24986, after one 4-byte integer, and its element 1 is at 24990.
    sostituisci_file(nome("Q_linea.dat"), profilo + std::string(4, '\0'));
    const double infinito = HUGE_VAL;
    // Points 0 and 1 take 4 bytes each and points 2 to 99 take 10 each, 988 in total; the 2-byte
    // tag of point 100 comes next, so its value starts at 990.
    std::memcpy(profilo.data() + 990, &infinito, sizeof infinito);  // point 100, coordinate 0
    sostituisci_file(nome("I_linea.dat"), profilo);
    const std::pair<const char*, const char*> casi[] = {
        {"V_T.dat", ": il file e' vuoto"},
        {"V_T.sim", ": il file e' vuoto"},
        {"V_linea.dat", ": il file e' vuoto"},
        {"D_T.sim", ": e' una cartella"},
#ifndef _WIN32
        {"F_T.dat", ": non e' un file ordinario"},
        {"Z_linea.dat", ": non e' un file ordinario"},
#endif
        // 2500 points a half: the second half starts 4 bytes later, at point 1 of
        // coordinate 1, and its element 1 is a double where the first half has an integer.
        {"Q_linea.dat", ": byte 24990: le due meta' del profilo non si corrispondono"},
        {"I_linea.dat", ": byte 990: coordinata del profilo infinita, NaN o oltre 1e9 m"},
    };
    for (const auto& [n, atteso] : casi) {
        for (const char* json : {"", "--json"}) {
            std::vector<std::string> argomenti = {nome(n)};
            // The empty string stands for the plain form and must not be passed on as an argument.
            if (*json) argomenti.insert(argomenti.begin(), json);
            const auto u = dump(argomenti);
            EXPECT_EQ(u.stato, 1) << n;
            EXPECT_EQ(u.out, "") << n;
            EXPECT_NE(u.err.find(nome(n) + atteso), std::string::npos) << u.err;
        }
        // --diff keeps its own status for a file that does not read.
        EXPECT_EQ(dump({"--diff", nome(n), nome(n)}).stato, 2) << n;
    }
}

// A .dat cut or extended by whole records, beside the .sim that states the route length
// (and the profile of that length): the files are not of one scenario.
TEST(Dump, ACellFileCutOrExtendedByWholeRecordsDisagreesWithTheFilesBesideIt) {
    // One record fewer and one more than the 20 that entry 84 calls for. Both are whole multiples
    // of 15 bytes, so the file decodes and just the comparison with the .sim can tell.
    for (const size_t celle : {19u, 21u}) {
        Scena s;
        auto c = celle_di_prova();
        c.resize(celle);
        sostituisci_file(s.dat, codifica_percorso(c));
        const auto u = dump({s.dat, s.sim});
        EXPECT_EQ(u.stato, 1);
        EXPECT_EQ(u.out, "");
        EXPECT_NE(u.err.find(s.dat + " e " + s.sim +
                             " non sono dello stesso scenario: la lunghezza del percorso nella "
                             "tabella delle voci (voce 84) e' di -6050 m, che vuole le celle da 0 "
                             "a 19, ma il file delle celle ha le celle da 0 a " +
                             std::to_string(celle - 1)),
                  std::string::npos)
            << u.err;
        EXPECT_NE(u.err.find("indicare insieme solo file di una sola compilazione"),
                  std::string::npos);
        // Each alone still reads.
        EXPECT_EQ(dump({s.dat}).stato, 0);
        EXPECT_EQ(dump({s.sim}).stato, 0);
    }
    // A profile beside them: the profile of a route of -6050 m has the points 0 to 950.
    Scena s;
    // No point is set, so the elements are empty; the number of points is what the comparison
    // looks at, and 950 agrees with the other two files.
    Profilo p;
    p.dimensiona(950);
    sostituisci_file(s.profilo, codifica_profilo(p));
    EXPECT_EQ(dump({s.profilo, s.dat, s.sim}).stato, 0);
    // The last point is now 2500 instead of 950. The profile disagrees with the .sim and with the
    // .dat, which still agree with each other, so two messages are expected.
    sostituisci_file(s.profilo, codifica_profilo(profilo_spostato(0)));
    const auto u = dump({s.dat, s.profilo, s.sim});
    EXPECT_EQ(u.stato, 1);
    EXPECT_NE(u.err.find(s.profilo + " e " + s.sim + " non sono dello stesso scenario"),
              std::string::npos)
        << u.err;
    EXPECT_NE(u.err.find(s.profilo + " e " + s.dat + " non sono dello stesso scenario"),
              std::string::npos)
        << u.err;
}

// Escape sequences in a name reach neither the terminal nor a script raw.
TEST(Dump, ControlBytesOfNamesAreEscapedInTextAsInJson) {
    Scena s;
    Voci v = voci_di_prova();
    v[2].nome = "SUD\x1b[2J\x07\x7f\tX";
    sostituisci_file(s.sim, codifica_voci(v));
    const auto testo = dump({s.sim});
    ASSERT_EQ(testo.stato, 0) << testo.err;
    EXPECT_NE(testo.out.find("nome \"SUD\\u001b[2J\\u0007\\u007f\\tX\""), std::string::npos)
        << testo.out;
    const auto json = dump({"--json", s.sim});
    EXPECT_NE(json.out.find("\"SUD\\u001b[2J\\u0007\\u007f\\tX\""), std::string::npos);
    // Bytes of accented letters are negative where char is signed, which is why c < 0 is accepted;
    // the line break is the one control character allowed.
    for (const auto& out : {testo.out, json.out})
        for (char c : out) EXPECT_TRUE(c == '\n' || (c >= 0x20 && c != 0x7f) || c < 0) << int(c);
    // Escaping must lose nothing: parsing gives back the name with its control characters.
    EXPECT_EQ(
        campo(elemento(campo(leggi_json(json.out).lista[0], "stazioni"), "voce", 2), "nome").testo,
        da_cp1252(v[2].nome));
}

// No tool takes a file larger than the largest a compile writes, of its kind: refused
// before it is read (a sparse file of one byte more costs no disk), with its size and
// the bound; one of exactly the bound is read and judged on its bytes.
TEST(Dump, AFileLargerThanAnyCompileWritesIsRefusedUnread) {
    // The cell bound is 20141 records of 15 bytes, and the profile bound 2 x 1007001 elements of
    // 10 bytes. For the entry table, each of the 87 entries has 34 bytes plus a name of up to
    // 65535.
    EXPECT_EQ(byte_massimi(GenereFile::profilo), 20140020u);
    EXPECT_EQ(byte_massimi(GenereFile::percorso), 302115u);
    EXPECT_EQ(byte_massimi(GenereFile::voci), 87u * (34 + 65535));
    for (const GenereFile g : {GenereFile::profilo, GenereFile::voci, GenereFile::percorso}) {
        Scena s;
        const std::string f = g == GenereFile::profilo ? s.profilo
                              : g == GenereFile::voci  ? s.sim
                                                       : s.dat;
        SCOPED_TRACE(f);
        sostituisci_file(f, "");
        const size_t limite = byte_massimi(g);
        // Growing the file by its size alone fills it with zeros, without writing them from here.
        fs::resize_file(f, limite + 1);
        const std::string atteso = f + ": file di " + std::to_string(limite + 1) +
                                   " byte, oltre i " + std::to_string(limite) + " byte del ";
        const auto u = dump({"--json", f});
        EXPECT_EQ(u.stato, 1);
        EXPECT_NE(u.err.find(atteso), std::string::npos) << u.err;
        EXPECT_EQ(u.out, "");
        const auto d = dump({"--diff", f, f});
        EXPECT_EQ(d.stato, 2);  // as for any file --diff cannot read
        EXPECT_NE(d.err.find(atteso), std::string::npos) << d.err;
        std::ostringstream out, err;
        // The plot takes the three files together, so a profile must exist for the other two
        // kinds. An empty one is itself faulty, yet the message about the oversized file must
        // still appear. When the profile is the file under test it must not be overwritten.
        if (g != GenereFile::profilo) sostituisci_file(s.profilo, "");
        EXPECT_EQ(esegui_plot({s.profilo, s.dat, s.sim}, out, err), 1);
        EXPECT_NE(err.str().find(atteso), std::string::npos) << err.str();
        // At exactly the bound the size message must be gone. The status is not checked, since a
        // file of zeros need not be valid for its kind.
        fs::resize_file(f, limite);
        const auto al_limite = dump({f});
        EXPECT_EQ(al_limite.err.find("oltre i"), std::string::npos) << al_limite.err;
    }
}

// The message must start with the path as it was given, followed by the reason.
TEST(Dump, AMissingFileIsAFileFaultWithItsName) {
    const auto u = dump({"/nonexistent/L_T.dat"});
    EXPECT_EQ(u.stato, 1);
    EXPECT_NE(u.err.find("/nonexistent/L_T.dat: "), std::string::npos) << u.err;
}

// The four cases are no arguments, an option without files, an unknown option and a name with an
// unrecognised ending. Help is a success and goes to `out`, where wrong usage leaves nothing.
TEST(Dump, WrongUsageExits64WithTheUsageText) {
    const std::vector<std::vector<std::string>> casi = {
        {}, {"--json"}, {"--xml", "a.sim"}, {"note.txt"}};
    for (const auto& a : casi) {
        const auto u = dump(a);
        EXPECT_EQ(u.stato, 64);
        EXPECT_NE(u.err.find("uso: scenario-dump [--json] FILE..."), std::string::npos);
        EXPECT_EQ(u.out, "");
    }
    const auto aiuto = dump({"--help"});
    EXPECT_EQ(aiuto.stato, 0);
    EXPECT_EQ(aiuto.out, uso_dump);
}

// Repeats a few cases on the built executable, to show that the status and the streams pass
// through main as they do in the calls inside this process.
TEST(Dump, TheProgramGivesTheSameStatusesAsAChildProcess) {
    Scena s;
    const auto dump_exe = (cartella_programmi() / "scenario-dump").string();
    // The name still ends in .dat, so it is taken as a file of cells. Seven bytes do not fill one
    // record, so the fault is reported at byte 0.
    sostituisci_file(s.dat + "x.dat", std::string(7, '\0'));
    const auto difettoso = esegui({dump_exe, s.dat + "x.dat"}, s.c.dir);
    EXPECT_EQ(difettoso.stato, 1);
    EXPECT_NE(difettoso.errori.find("byte 0: "), std::string::npos) << difettoso.errori;
    EXPECT_EQ(esegui({dump_exe}, s.c.dir).stato, 64);
    const auto buono = esegui({dump_exe, "--json", s.dat}, s.c.dir);
    EXPECT_EQ(buono.stato, 0);
    EXPECT_EQ(campo(leggi_json(buono.uscita).lista[0], "celle").intero, 20);
}

// A straight profile of L = 2500, with point 1200 onwards shifted sideways by `scarto`.
Profilo profilo_spostato(double scarto) {
    Profilo p;
    p.dimensiona(2500);
    for (auto [m, j] : {std::pair{0, 0}, std::pair{0, 1}, std::pair{1, 0}})
        p.imposta(m, j, {TagProfilo::intero, 0, 0.0});
    p.imposta(1, 1, {TagProfilo::intero, 1, 0.0});
    for (int32_t m = 2; m <= 2498; ++m) {
        // The shift grows by `scarto` at each point: with 0.5 it is 0.5 at point 1200 and 0.5 x
        // 1299 = 649.5 at point 2498, the last one set. This makes both the first different point
        // and the place of the largest distance predictable.
        p.imposta(m, 0, {TagProfilo::doppio, 0, m >= 1200 ? scarto * (m - 1199) : 0.0});
        p.imposta(m, 1, {TagProfilo::doppio, 0, static_cast<double>(m)});
    }
    return p;
}

// Runs one table of cases over the statuses: 1 for changes in each of the three kinds, 0 for equal
// profiles, 2 for a damaged or missing file and 64 for two kinds mixed.
TEST(Dump, DiffOfTwoFilesOfOneKindSaysWhatChangedAndExitsAsDiffDoes) {
    CartellaTemporanea c;
    // Writes a file and returns its path, so the table below can create its files while it is
    // being filled in. The rows that name A_T.dat by hand reuse the one written by an earlier row.
    const auto scrivi = [&](const std::string& nome, const std::string& byte) {
        const std::string f = (c.dir / nome).string();
        sostituisci_file(f, byte);
        return f;
    };
    Voci altre = voci_di_prova();
    altre[2].nome = "NORD";
    altre[2].progressiva = 950;
    std::vector<Cella> celle = celle_di_prova();
    // 80 reads as -20 per mille against -28 before. The cell's own content is unchanged, so this
    // tests that an attribute alone makes a cell differ.
    celle[12].pendenza = 80;  // a stretch attribute alone
    // Adds cell 20 to the second file alone; it must be shown as absent before, at 50 x 19 = 950
    // metres.
    celle.resize(21);
    // `righe` are pieces that must occur in the output, in no checked order; they stay empty where
    // nothing may be printed.
    struct Caso {
        std::string a, b;
        int stato;
        std::vector<std::string> righe;
    };
    const Caso casi[] = {
        {scrivi("A_T.sim", codifica_voci(voci_di_prova())),
         scrivi("B_T.sim", codifica_voci(altre)),
         1,
         {"tipo_file: voci\n",
          "voci_cambiate:\n  voce 2, progressiva (prima 900, dopo 950), nome (prima SUD, dopo "
          "NORD)\n"}},
        {scrivi("A_T.dat", codifica_percorso(celle_di_prova())),
         scrivi("B_T.dat", codifica_percorso(celle)),
         1,
         {"numero_celle: prima 19, dopo 20\n",
          "  cella 12, metri 550, prima (tipo tipo_indicatore_vmax, vas 75, vad 15, vbs 90, vbd 0, "
          "vcs 90, vcd 0, strisces 2, "
          "strisced 1, montagna 0, km_h 60, per_mille -28, aderenza 100), dopo (tipo "
          "tipo_indicatore_vmax, vas 75, vad 15, "
          "vbs 90, vbd 0, vcs 90, vcd 0, strisces 2, strisced 1, montagna 0, km_h 60, per_mille "
          "-20, aderenza 100)\n",
          "  cella 20, metri 950, prima assente, dopo (tipo tipo_libero, montagna 0, km_h 0, "
          "per_mille -100, aderenza 0)\n"}},
        {scrivi("A_linea.dat", codifica_profilo(profilo_spostato(0))),
         scrivi("B_linea.dat", codifica_profilo(profilo_spostato(0.5))),
         1,
         {"primo_punto_diverso: metri 1200, prima (x 0.0, y 1200.0), dopo (x 0.5, y 1200.0)\n",
          "distanza_massima: metri_tra_i_piani 649.5, al_metro 2498\n"}},
        {scrivi("C_linea.dat", codifica_profilo(profilo_spostato(0))),
         scrivi("D_linea.dat", codifica_profilo(profilo_spostato(0))),
         0,
         {}},
        {scrivi("E_T.dat", std::string(16, '\0')), c.dir.string() + "/A_T.dat", 2, {}},
        {c.dir.string() + "/A_T.dat", "/nonexistent/X_T.dat", 2, {}},
        {c.dir.string() + "/A_T.dat", c.dir.string() + "/A_T.sim", 64, {}},
    };
    for (const auto& k : casi) {
        const auto u = dump({"--diff", k.a, k.b});
        EXPECT_EQ(u.stato, k.stato) << k.a << " " << k.b << "\n" << u.err;
        // Equal files, unreadable files and wrong usage have in common that `out` stays empty.
        if (k.stato != 1) {
            EXPECT_EQ(u.out, "") << k.b;
        }
        for (const auto& r : k.righe)
            EXPECT_NE(u.out.find(r), std::string::npos) << r << "\n" << u.out;
    }
    // With a single operand there is nothing to compare, which is wrong usage and not a file
    // fault.
    EXPECT_EQ(dump({"--diff", c.dir.string() + "/A_T.dat"}).stato, 64);
    // The same content as JSON.
    const Nodo j = leggi_json(dump({"--json", "--diff", casi[0].a, casi[0].b}).out);
    // In JSON a changed field is an object with "prima" and "dopo", the same structure the
    // readable form puts in brackets.
    EXPECT_EQ(campo(campo(campo(j, "voci_cambiate").lista[0], "nome"), "dopo").testo, "NORD");
}

// --diff compares bytes: a profile value +0.0 against -0.0 differs, and so do two sign
// texts whose bytes have no character in Windows-1252 (both would decode to U+FFFD),
// shown as their bytes, escaped; the same in JSON.
TEST(Dump, DiffTellsApartWhatOnlyTheBytesTellApart) {
    CartellaTemporanea c;
    const auto scrivi = [&](const std::string& nome, const std::string& byte) {
        const std::string f = (c.dir / nome).string();
        sostituisci_file(f, byte);
        return f;
    };
    Profilo negativo = profilo_spostato(0);
    // Compared as numbers the two zeros are equal, so this point shows up only if the comparison
    // looks at the bytes.
    negativo.imposta(1500, 0, {TagProfilo::doppio, 0, -0.0});
    Voci a = voci_di_prova(), b = voci_di_prova();
    a[80].nome = "\x81\x8d";
    b[80].nome = "\x8f\x90";
    struct Caso {
        std::string a, b, riga, json;
    };
    // In JSON the backslash of \x8f is itself escaped, so the output has two of them, written as
    // four in the literal.
    const Caso casi[] = {
        {scrivi("A_linea.dat", codifica_profilo(profilo_spostato(0))),
         scrivi("B_linea.dat", codifica_profilo(negativo)),
         "primo_punto_diverso: metri 1500, prima (x 0.0, y 1500.0), dopo (x -0.0, y 1500.0)\n",
         "-0.0"},
        {scrivi("A_T.sim", codifica_voci(a)), scrivi("B_T.sim", codifica_voci(b)),
         "voce 80, nome (prima \\x81\\x8d, dopo \\x8f\\x90)\n", "\\\\x8f\\\\x90"},
    };
    for (const auto& k : casi) {
        SCOPED_TRACE(k.b);
        const auto u = dump({"--diff", k.a, k.b});
        EXPECT_EQ(u.stato, 1) << u.err;
        EXPECT_NE(u.out.find(k.riga), std::string::npos) << u.out;
        const auto j = dump({"--json", "--diff", k.a, k.b});
        EXPECT_EQ(j.stato, 1);
        EXPECT_NE(j.out.find(k.json), std::string::npos) << j.out;
        // The result is not used; the call is here to put the output through the JSON parser.
        leggi_json(j.out);
        // A file against itself must be equal, even with bytes that have no character or with a
        // negative zero.
        EXPECT_EQ(dump({"--diff", k.a, k.a}).stato, 0);
    }
}

}  // namespace
}  // namespace scenario::strumenti
