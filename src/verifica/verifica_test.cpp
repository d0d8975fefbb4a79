// The checker against the compile it reports on: one small description per kind of
// error and warning with the exact place and kind of its report line; several errors at
// once; the built-in descriptions clean; and, over the fuzz seeds and mutated built-in
// descriptions, an error exactly when the compile ends with a status or a box, at the
// record the compile names (or where its inherited status came from).
#include "verifica/verifica.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <sstream>

#include "app/compila.h"
#include "app/controllo.h"
#include "model/codici.h"
#include "model/limite_descrizione.h"
#include "platform/testo.h"
#include "sources/descrizioni.h"

namespace scenario::verifica {
namespace {

namespace fs = std::filesystem;

// The names the two descriptions are reported under. controlla and coppia both hand them over, so
// the file named in a finding and the file named by the compile can be compared as plain strings
// in concordano, and the expected report lines can be built from them.
const std::string LF = "L_linea.txt";
const std::string TF = "L_T-.txt";

// A small clean pair; each case inserts its lines where the marker stands.
const std::string linea_base =
    "[generale]\r\nlunghezza percorso, 10000\r\n[pendenze]\r\npendenza, 0, 0\r\n"
    "pendenza, 5000, 5\r\n@\r\n[fine]\r\n";
const std::string treno_base =
    "[generale]\r\nnumero vetture, 5\r\norologio, 8, 0, 0\r\naderenza, 0, 100\r\n"
    "velocita, 0, 60\r\nstazione, 1000, 12, 300, 0,0,0, 0,0,0, 0,0,0, 0, 8,0,0, A\r\n"
    "segnale, 3000, 1, 4, 0, 0, 0, 0, 0,0,0, 0\r\n@\r\n[fine]\r\n";

// Puts the lines of a case where the marker stands. The marker's own line end is kept, so the
// inserted text must separate its lines with CR LF but not end with one. The base must hold a
// marker: without one, find gives npos and both erase and replace throw.
std::string con(std::string base, const std::string& righe) {
    const size_t at = base.find('@');
    // With nothing to insert, the marker goes together with its CR LF, three bytes, and the last
    // line of the base moves up by one.
    if (righe.empty())
        base.erase(at, 3);  // the marker and its line end: no empty line stays
    else
        base.replace(at, 1, righe);
    return base;
}

// Runs the checker on two texts in memory, with the real compile handed in as the callback it asks
// about. The findings come back in the order verifica sorts them: line description first, then by
// line and column.
std::vector<Segnalazione> controlla(const std::string& linea, const std::string& treno,
                                    int32_t con_profilo = 1) {
    IngressoVerifica in;
    in.descrizioni.linea = TestoDescrizione::letta(LF, linea);
    in.descrizioni.treno = TestoDescrizione::letta(TF, treno);
    // The same flag goes to the checker and to the compile it asks. If the two differed, one could
    // read the curves while the other left them out, and their errors would no longer be about the
    // same input.
    in.con_profilo = con_profilo;
    in.compila = compilatore("L", "T", con_profilo);
    return verifica(in);
}

// The whole report as text, one finding a line. An empty string therefore means no finding at all,
// and the same text serves as the message of a failing expectation.
std::string tutte_le_righe(const std::vector<Segnalazione>& s) {
    std::string t;
    for (const auto& x : s) t += riga(x) + "\n";
    return t;
}

// The ground the other tests stand on: with the bare base clean, a finding in a case comes from
// the text that case inserted. The built-in pair is tried with and without the profile, since the
// two settings read the curves differently.
TEST(Verifica, TheBaseOfTheCasesAndTheBuiltInDescriptionsReportNothing) {
    EXPECT_EQ(tutte_le_righe(controlla(con(linea_base, ""), con(treno_base, ""))), "");
    for (int32_t profilo : {1, 0})
        EXPECT_EQ(tutte_le_righe(controlla(testo_da_righe(righe_linea()),
                                           testo_da_righe(righe_treno()), profilo)),
                  "");
}

// One row of the table below. An empty linea or treno leaves that description as the clean base,
// so a row normally fills one of the two, and nome is what a failure shows to tell the rows apart.
struct Caso {
    const char* nome;
    std::string linea;   // inserted into the base line description
    std::string treno;   // inserted into the base train description
    std::string attesa;  // the start of the report line: FILE:LINE:COLUMN: kind: what
};

// The same ten values as the signal of the base, so a case built with it differs from a good
// signal in nothing but its position. The text starts with the comma, to be joined straight onto
// the position.
const std::string S = ", 1, 4, 0, 0, 0, 0, 0,0,0, 0";  // the values of a signal after its position
// The values of station A with another name. With a length of 300 m a station reaches 150 m to
// either side: A at 1000 m ends at 1150 m, so the next zone may begin at 1150 + 350 = 1500 m. B at
// 1250 m begins at 1100 m and is refused; it has to stand at 1500 + 150 = 1650 m or further.
const std::string ST =
    ", 12, 300, 0,0,0, 0,0,0, 0,0,0, 0, 8,0,0, B";  // a station after its position

// `n` mountain stretches, one per line, 100 m apart.
std::string montagne(int n) {
    std::string t;
    for (int i = 0; i < n; ++i)
        t += (i ? "\r\n" : "") + std::string("montagna, ") + std::to_string(100 * i) + ", " +
             std::to_string(100 * i + 50) + ", 2";
    return t;
}

// Columns are 1-based bytes: in "velocita, 1500, novanta" the key starts at 1, the position at 11
// and the speed at 17, so the column tells which value is blamed. For a position on the 50 m grid,
// the cell in the expected texts is position / 50 + 1: 1050 m is cell 22, 4500 m is cell 91, and a
// slowdown from 9000 m over 9000 m reaches 18000 m, cell 361, past the last one, 340.
const Caso casi[] = {
    // warnings
    {"misspelt key", "pendenze, 500, 6", "",
     LF + ":6:1: avviso: chiave sconosciuta, riga ignorata (letto \"pendenze\""},
    {"unknown key", "xyz, 1, 2", "",
     LF + ":6:1: avviso: chiave sconosciuta, riga ignorata (letto \"xyz\""},
    // What was read is quoted as the author sees it: a Windows-1252 byte as its character.
    {"unknown key in Windows-1252", "caff\xe8, 1, 2", "",
     LF + ":6:1: avviso: chiave sconosciuta, riga ignorata (letto \"caff\xc3\xa8\""},
    // Bytes of a surrogate look like UTF-8 but are none: read as Windows-1252 too.
    {"unknown key with a surrogate's bytes", "x\xed\xa0\x80, 1, 2", "",
     LF + ":6:1: avviso: chiave sconosciuta, riga ignorata (letto "
          "\"x\xc3\xad\xc2\xa0\xe2\x82\xac\""},
    {"curve key without its digit, in Windows-1252", "curvad\xe8, 2000, 100", "",
     LF + ":6:1: errore: codice_errore 103: curva senza cifra da 1 a 6 o profilo oltre 1000000 m "
          "(letto \"curvad\xc3\xa8\""},
    {"value left over read as a key, in Windows-1252", "", "velocita, 6000, 60, caff\xe8",
     TF + ":8:21: avviso: valore in piu' dopo il record, letto come chiave e ignorato (letto "
          "\"caff\xc3\xa8\""},
    {"curve key by containment", "curvaz4, 2000, 100", "",
     LF + ":6:1: avviso: chiave letta come \"curvad4\""},
    {"speed key by containment", "", "velocitx, 6000, 50",
     TF + ":8:1: avviso: chiave letta come \"velocita\""},
    {"speed key in UTF-8", "", "velocit\xc3\xa0, 6000, 50",
     TF + ":8:1: avviso: chiave letta come \"velocita\""},
    {"UTF-8 text", "cartello_indicatore, 6000, CITT\xc3\x80", "",
     LF + ":6:32: avviso: testo UTF-8"},
    {"word for a number", "", "velocita, 1500, novanta",
     TF + ":8:17: avviso: valore non numerico di \"velocita\", letto come 0 (letto \"novanta\""},
    {"clock as h:m:s", "", "orologio, 8:00:00\r\nsabbia, 1, 2",
     TF + ":8:11: avviso: valore non numerico di \"orologio\""},
    {"values lent by the next line", "", "orologio, 8:00:00\r\nsabbia, 1, 2",
     TF + ":8:1: avviso: mancano valori sulla riga: 2 sono presi dalle righe seguenti"},
    {"value left over", "", "velocita, 6000, 60, 70", TF + ":8:21: avviso: valore in piu'"},
    {"signal rounded to a cell", "", "segnale, 3520" + S,
     TF + ":8:10: avviso: posizione di \"segnale\" non multipla di 50 m: arrotondata a 3500 m"},
    // Its last cell is round(2125 / 50 - 1) = 42, half to even: it ends where cell 42 does.
    {"mountain end rounded to its last cell", "montagna, 1000, 2125, 2", "",
     LF + ":6:17: avviso: posizione di \"montagna\" non multipla di 50 m: arrotondata a 2150 m"},
    {"gradient rounded to a cell", "pendenza, 6025, 3", "",
     LF + ":6:11: avviso: posizione di \"pendenza\" non multipla di 50 m: arrotondata a 6000 m"},
    {"sign beyond the end of the line", "cartello_indicatore, 10500, X", "",
     LF + ":6:22: avviso: \"cartello_indicatore\" oltre la fine della linea"},
    {"signal beyond the end of the line", "", "segnale, 10800" + S,
     TF + ":8:10: avviso: \"segnale\" oltre la fine della linea"},
    {"speeds out of order", "", "velocita, 0, 50", TF + ":8:11: avviso: \"velocita\" fuori ordine"},
    {"adhesions out of order", "", "aderenza, 0, 90",
     TF + ":8:11: avviso: \"aderenza\" fuori ordine"},
    {"gradients out of order", "pendenza, 4000, 1", "",
     LF + ":6:11: avviso: \"pendenza\" fuori ordine"},
    {"stations out of order", "", "stazione, 500" + ST,
     TF + ":8:11: avviso: \"stazione\" fuori ordine"},
    {"station beyond the end of the line", "", "stazione, 10500" + ST,
     TF + ":8:11: avviso: \"stazione\" oltre la fine della linea"},
    {"curve beyond the end of the line", "curvas3, 10400, 200", "",
     LF + ":6:10: avviso: \"curvas3\" oltre la fine della linea"},
    {"key of the other description", "", "pendenza, 100, 2",
     TF + ":8:1: avviso: chiave sconosciuta, riga ignorata (letto \"pendenza\", atteso una chiave "
          "del treno): e' una chiave della descrizione della linea"},
    // errors
    {"feature past the end", "pendenza, 20000, 3", "",
     LF +
         ":6:11: errore: codice_errore 15: posizione oltre la fine del percorso; la compilazione "
         "lo riporta su " +
         TF + ":7"},
    {"station off the grid", "", "stazione, 5030" + ST,
     TF + ":8:11: errore: codice_errore 8: progressiva della stazione non multipla di 50"},
    {"station length", "", "stazione, 5000, 12, 350, 0,0,0, 0,0,0, 0,0,0, 0, 8,0,0, B",
     TF + ":8:21: errore: codice_errore 9"},
    {"stations too close", "", "stazione, 1250" + ST,
     TF +
         ":8:11: errore: codice_errore 22: stazione a meno di 350 m dalla precedente (letto "
         "\"1250 m\", atteso una zona che inizia da 1500 m (la zona della stazione A di " +
         TF +
         ":6 finisce a 1150 m, piu' 350 m); questa inizia a 1100 m): portare la stazione "
         "ad almeno 1650 m"},
    {"station length between two", "", "stazione, 5000, 12, 360, 0,0,0, 0,0,0, 0,0,0, 0, 8,0,0, B",
     TF + ":8:21: errore: codice_errore 9: lunghezza della stazione non multipla di 100 (letto "
          "\"360 m\", atteso un multiplo di 100 m): scrivere 400 m, la lunghezza"},
    {"signal on a station's end cell", "", "segnale, 1050" + S,
     TF +
         ":8:10: errore: codice_errore 16: cella del segnale occupata (letto \"1050 m\", atteso "
         "una cella libera (occupata dalla fine della stazione A (" +
         TF + ":6)))"},
    {"text too long", "cartello_indicatore, 6000, " + std::string(66000, 'A'), "",
     LF + ":6:28: errore: codice_errore 25: errore imprevisto nella lettura delle descrizioni: "
          "testo di 66000 byte (letto \"AAAA"},
    // The profile's last point: the route length of the base, 10000 m, and the track after.
    {"curve past the profile", "curvad5, 10000, 8000", "",
     LF +
         ":6:17: errore: codice_errore 25: errore imprevisto nella lettura delle descrizioni: la "
         "curva finisce a 18000 m, oltre l'ultimo punto del profilo (letto \"8000 m\", atteso una "
         "curva che finisce entro " +
         std::to_string(10000 + margine_oltre_la_fine) + " m"},
    {"position not a number", "", "segnale, 11.5 km" + S.substr(S.find(',', 1)),
     TF + ":8:10: errore: \"11.5\" non e' un numero e si legge 0, quindi la cella 1"},
    {"speed beyond the cells' byte", "", "velocita, 6000, 2000",
     TF + ":8:17: errore: codice_errore 25: errore imprevisto nella lettura delle descrizioni: "
          "limite di velocita' fuori dal byte che lo riceve (letto \"2000 km/h\", atteso da 0 a "
          "1277 km/h"},
    {"speed beyond the byte, told where the next one fills it", "",
     "velocita, 6000, 2000\r\nvelocita, 7500, 50",
     TF +
         ":8:17: errore: codice_errore 25: errore imprevisto nella lettura delle descrizioni; la "
         "compilazione lo riporta su " +
         TF + ":9, il record che ne riempie le celle: limite di velocita' fuori dal byte"},
    {"indicator speed beyond its 16-bit field", "indicatori_vmax, 6000, 2000, 60, 60, 0, , , , 0",
     "",
     LF + ":6:24: errore: codice_errore 25: errore imprevisto nella lettura delle descrizioni: "
          "velocita' dell'indicatore fuori dal campo di 16 bit (letto \"2000 e 0\""},
    {"slowdown's end beyond the last cell", "", "rallentamento, 9000, 30, 9000, 1, 0, 0",
     TF + ":8:16: errore: codice_errore 25: errore imprevisto nella lettura delle descrizioni: "
          "cella 361 fuori dal percorso (letto \"9000 m\", atteso celle da 0 a 340)"},
    // records the tables lose
    {"sign on a station's end cell", "cartello_indicatore, 1050, X", "",
     LF + ":6:22: avviso: la cella 22 e' la fine della stazione A (" + TF +
         ":6): il cartello non compare"},
    {"indicator on a station's end cell", "indicatori_vmax, 1050, 50, 60, 60, 0, , , , 0", "",
     LF + ":6:18: avviso: la cella 22 e' la fine della stazione A (" + TF +
         ":6): l'indicatore di velocita' non compare"},
    {"slowdown's start cell a later station's end", "",
     "rallentamento, 4500, 30, 500, 1, 0, 0\r\nstazione, 4450" + ST,
     TF + ":8:16: avviso: la cella 91 e' la fine della stazione B (" + TF +
         ":9): il rallentamento non compare"},
    {"mountain stretch ending before its start", "montagna, 3000, 2000, 2", "",
     LF + ":6:17: avviso: il tratto di montagna non compare: la fine (2000 m) non viene dopo "
          "l'inizio (3000 m)"},
    // Its end lent by the line below: the finding stands where the end is written.
    {"mountain stretch ending before its start, its end on the next line",
     "montagna, 3000\r\n2000, 2", "",
     LF + ":7:1: avviso: il tratto di montagna non compare: la fine (2000 m) non viene dopo "
          "l'inizio (3000 m)"},
    {"speed replaced before any cell took it", "", "velocita, 10, 50",
     TF + ":5:11: avviso: il limite di velocita' non compare: il limite di velocita' (" + TF +
         ":8) ne prende il posto"},
    {"record taken as the values of the one before", "", "velocita, 6000\r\nsegnale, 4000" + S,
     TF + ":9:1: avviso: \"segnale\" preso come valore di \"velocita\" della riga 8, a cui mancano "
          "valori: il record di questa riga non compare"},
    {"two signals in a cell", "", "segnale, 3000" + S,
     TF +
         ":8:10: errore: codice_errore 16: cella del segnale occupata (letto \"3000 m\", atteso "
         "una cella libera (occupata da " +
         TF + ":7 (segnale a 3000 m)))"},
    {"two signs in a cell", "cartello_indicatore, 6000, X\r\ncartello_indicatore, 6010, Y", "",
     LF + ":7:22: errore: codice_errore 6"},
    {"two indicators in a cell",
     "indicatori_vmax, 6000, 50, 60, 60, 0, , , , 0\r\nindicatori_vmax, 6000, 50, 60, 60, 0, , , , "
     "0",
     "", LF + ":7:18: errore: codice_errore 21"},
    {"code cell on a signal", "", "abbattimento, 3050, 0", TF + ":8:15: errore: codice_errore 7"},
    {"slowdown on a signal", "", "rallentamento, 3000, 30, 500, 1, 0, 0",
     TF + ":8:16: errore: codice_errore 18"},
    {"curve without a digit", "curvad, 2000, 100", "", LF + ":6:1: errore: codice_errore 103"},
    {"value too large for its field", "",
     "stazione, 5000, 300, 300, 0,0,0, 0,0,0, 0,0,0, 0, 8,0,0, B",
     TF + ":8:17: errore: codice_errore 25: errore imprevisto nella lettura delle descrizioni: "
          "valore "
          "fuori dal campo che lo riceve (letto \"300\", atteso da 0 a 255)"},
    {"negative position", "", "segnale, -100" + S,
     TF + ":8:10: errore: codice_errore 25: errore imprevisto nella lettura delle descrizioni: "
          "posizione negativa"},
    {"too many mountain stretches", montagne(81), "",
     LF + ":86:1: errore: codice_errore 25: errore imprevisto nella lettura delle descrizioni: "
          "troppi tratti di montagna (letto \"81 tratti\", atteso al massimo 80)"},
    {"code point of a slowdown blocked", "",
     "abbattimento, 5800, 270\r\nabbattimento, 5750, 0\r\nabbattimento, 5700, 180\r\n"
     "rallentamento, 6000, 30, 1000, 1, 1, 5",
     TF +
         ":11:16: errore: codice_errore 12: codice prima del rallentamento non collocabile (codice "
         "a 6050 m)"},
    {"signal at 0 m", "", "segnale, 0" + S,
     TF + ":8:10: errore: la cella 1 (posizioni da 0 a 24 m) e' riservata e la occupa \"segnale\": "
          "la compilazione si ferma con il riquadro \" Errore n. 1250\""},
};

// Runs the table row by row. The expectations do not stop the test, so one run shows every row
// that fails, each under its name.
TEST(Verifica, EachKindOfProblemIsReportedAtItsPlace) {
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        const std::string righe =
            tutte_le_righe(controlla(con(linea_base, c.linea), con(treno_base, c.treno)));
        // Searched for anywhere in the report, because one insertion may cause several findings.
        // The clock written as 8:00:00 does: one row expects its finding at column 11, on the
        // value, and another, with the same text, the one at column 1, on the values borrowed from
        // the next line.
        EXPECT_NE(righe.find(c.attesa), std::string::npos) << righe;
        // Each line is one finding with what was read, what was expected and the fix.
        EXPECT_NE(righe.find("(letto \""), std::string::npos) << righe;
        EXPECT_NE(righe.find(", atteso "), std::string::npos) << righe;
    }
}

// A cause with many consequences is told once, first, and no finding contradicts it.
TEST(Verifica, TheCauseFirstAndOnce) {
    // Unlike Caso, this holds two whole descriptions and the complete report: a finding too many
    // fails as surely as one missing or out of order.
    struct Breve {
        const char* nome;
        std::string linea, treno;
        std::vector<std::string> righe;  // the start of every line of the report, in order
    };
    const std::string linea = con(linea_base, "");
    const std::string treno = con(treno_base, "");
    // Two of these rest on steps of verifica. For swapped descriptions it returns a single finding
    // and drops the others. For the signal at 11.5, the error on cell 1 and the warning on the
    // unreadable number share file, line and column, so cause_non_numeriche puts the warning's
    // words into the error and removes the warning: one line is left, not two.
    const Breve casi_brevi[] = {
        {"line description without [generale]",
         "lunghezza percorso, 1000\r\npendenza, 0, 0\r\npendenza, 100, 1\r\n[fine]\r\n",
         treno,
         {LF + ":1:1: errore: codice_errore 102",
          LF + ":1:1: avviso: senza [generale] nessuna riga e' letta: 4 righe (da 1 a 4) "
               "ignorate"}},
        {"lines before [generale]",
         "; note\r\n; more\r\n" + linea,
         treno,
         {LF + ":1:1: avviso: 2 righe (da 1 a 2) prima di [generale], ignorate"}},
        {"descriptions in each other's place",
         treno,
         linea,
         {LF + ":1:1: errore: descrizioni scambiate: " + LF + " e' una descrizione di treno"}},
        {"curve without its digit",
         con(linea_base, "curvad7, 2000, 100"),
         treno,
         {LF + ":6:1: errore: codice_errore 103"}},
        {"position not a number",
         linea,
         con(treno_base, "segnale, 11.5, 1, 4, 0, 0, 0, 0, 0,0,0, 0"),
         {TF + ":8:10: errore: \"11.5\" non e' un numero e si legge 0, quindi la cella 1"}},
    };
    for (const Breve& b : casi_brevi) {
        SCOPED_TRACE(b.nome);
        const auto s = controlla(b.linea, b.treno);
        // Has to be fatal: the loop below indexes b.righe with the position in s, and would run
        // past its end if the report were longer.
        ASSERT_EQ(s.size(), b.righe.size()) << tutte_le_righe(s);
        for (size_t i = 0; i < s.size(); ++i)
            EXPECT_TRUE(riga(s[i]).starts_with(b.righe[i])) << riga(s[i]);
    }
}

// The other tests look at the start or at fragments of a line; this one fixes the full shape made
// by riga, punctuation and remedy included. The finding stays a warning because the word is read
// as 0 and the compile still ends clean, so there is no error at that place to take it in.
TEST(Verifica, AWholeReportLineAsPrinted) {
    const auto s = controlla(con(linea_base, ""), con(treno_base, "velocita, 1500, novanta"));
    ASSERT_EQ(s.size(), 1u);
    EXPECT_EQ(riga(s[0]),
              TF + ":8:17: avviso: valore non numerico di \"velocita\", letto come 0 (letto "
                   "\"novanta\", atteso un numero intero): scrivere il valore in cifre");
    // Covers both forms of the count: the singular is used for exactly 1, the plural for 0 as well
    // as for larger numbers.
    EXPECT_EQ(riepilogo(s), "0 errori, 1 avviso");
}

// Three ways to end up with a train of no records: no text at all, the section lines with nothing
// between them, and a record that is not read because [generale] is missing.
TEST(Verifica, EmptyAndHeadlessTrainDescriptions) {
    const std::string linea = con(linea_base, "");
    // Findings on the line description are sorted before those on the train's, so a report that
    // starts with TF also shows that the line description drew none.
    EXPECT_TRUE(
        tutte_le_righe(controlla(linea, ""))
            .starts_with(TF + ":1:1: avviso: descrizione del treno vuota: treno di 0 vetture"));
    EXPECT_NE(
        tutte_le_righe(controlla(linea, "[generale]\r\n[fine]\r\n"))
            .find(TF + ":1:1: avviso: descrizione del treno senza record: treno di 0 vetture"),
        std::string::npos);
    const std::string senza = tutte_le_righe(controlla(linea, "numero vetture, 5\r\n"));
    EXPECT_NE(senza.find(TF + ":1:1: avviso: manca [generale]"), std::string::npos) << senza;
    // A run of a single line has its own wording, "riga ignorata"; the form with a count and a
    // range, "4 righe (da 1 a 4) ignorate", is tested in TheCauseFirstAndOnce.
    EXPECT_NE(senza.find(TF + ":1:1: avviso: senza [generale] nessuna riga e' letta: riga "
                              "ignorata"),
              std::string::npos)
        << senza;
}

// Each of these stops the compile's reading, which then never sees the next one.
TEST(Verifica, IndependentErrorsAreAllReported) {
    // Three mistakes that do not depend on one another: a second sign in the cell at 6000 m, a
    // station at 5030 m, which is no multiple of 50, and a signal in the cell the base already
    // fills at 3000 m.
    const auto s =
        controlla(con(linea_base, "cartello_indicatore, 6000, X\r\ncartello_indicatore, 6000, Y"),
                  con(treno_base, "stazione, 5030" + ST + "\r\nsegnale, 3000" + S));
    // Reduced to the places, so that a change of wording does not break this test. The comparison
    // is exact and ordered: a consequence reported as a further error would fail it.
    std::vector<std::string> errori;
    for (const auto& x : s)
        if (x.gravita == Gravita::errore)
            errori.push_back(x.file + ":" + std::to_string(x.linea) + ":" +
                             std::to_string(x.colonna));
    EXPECT_EQ(errori, (std::vector<std::string>{LF + ":7:22", TF + ":8:11", TF + ":9:10"}))
        << tutte_le_righe(s);
    EXPECT_EQ(riepilogo(s), "3 errori, 0 avvisi");
}

TEST(Verifica, ErrorsOfTheGeneralBlock) {
    const std::string treno = con(treno_base, "");
    struct Generale {
        std::string riga;
        std::string attesa;
    };
    // The lines go into the general block and are told apart by column. In the first two the value
    // at fault is 2010, at column 31, and then 5010, at column 37; in the third the digit is
    // missing from the key itself, so the error stands at column 1.
    const Generale casi_generali[] = {
        {"ripetizione segnali 9 codici, 2010, 5000", LF + ":3:31: errore: codice_errore 3"},
        {"ripetizione segnali 9 codici, 2000, 5010", LF + ":3:37: errore: codice_errore 4"},
        {"ripetizione segnali codici, 2000, 5000", LF + ":3:1: errore: codice_errore 5"},
        {"progressiva chilometrica uno, 0, 1510, 1", LF + ":3:34: errore: codice_errore 2"},
        {"pendenza, 0, 0",
         LF + ":3:1: avviso: chiave sconosciuta, riga ignorata (letto \"pendenza\", atteso una "
              "chiave del blocco generale): le caratteristiche vanno dopo la riga di sezione"},
    };
    for (const auto& g : casi_generali) {
        SCOPED_TRACE(g.riga);
        std::string linea = con(linea_base, "");
        linea.insert(linea.find("[pendenze]"), g.riga + "\r\n");
        const std::string righe = tutte_le_righe(controlla(linea, treno));
        EXPECT_NE(righe.find(g.attesa), std::string::npos) << righe;
    }
    // One metre more than 1000000, the smallest excess that can be written.
    const std::string lunga =
        tutte_le_righe(controlla("[generale]\r\nlunghezza percorso, 1000001\r\n[fine]\r\n", treno));
    EXPECT_NE(lunga.find(LF + ":2:21: errore: codice_errore 1"), std::string::npos) << lunga;
    const std::string senza = tutte_le_righe(controlla("lunghezza percorso, 1000\r\n", treno));
    EXPECT_NE(senza.find(LF + ":1:1: errore: codice_errore 102"), std::string::npos) << senza;
    // Without a route length nothing can be placed: one error, at [generale], and no more.
    for (int32_t profilo : {1, 0}) {
        const auto s =
            controlla("[generale]\r\n[pendenze]\r\npendenza, 0, 0\r\n[fine]\r\n", treno, profilo);
        // conta adds up how many findings each entry stands for, so a group of repeated errors
        // folded into one entry would not pass for a single error. The check is fatal because the
        // texts looked for next mean little if the count is wrong.
        ASSERT_EQ(conta(s, Gravita::errore), 1) << tutte_le_righe(s);
        EXPECT_NE(tutte_le_righe(s).find("codice_errore 25"), std::string::npos);
        EXPECT_NE(tutte_le_righe(s).find("\"lunghezza percorso\" nel blocco generale"),
                  std::string::npos)
            << tutte_le_righe(s);
    }
}

// ---- the checker against the compile, over many descriptions ----

Descrizioni coppia(const std::string& linea, const std::string& treno) {
    // The same names as in controlla: concordano compares the file of a finding with the file the
    // compile reports, and different names would make the places disagree.
    return {TestoDescrizione::letta(LF, linea), TestoDescrizione::letta(TF, treno)};
}

// The property: the compile ends clean exactly when the checker reports no error, and
// the record the compile's status names is among the checker's errors, or the record it
// inherited its status from.
// Returns whether the compile ended with a status or a box.
bool concordano(const std::string& linea, const std::string& treno, int32_t profilo) {
    // The compile is run here on its own and once more inside the checker through its callback.
    // Names and profile must be the same in both runs for the two results to be comparable.
    const Compilato c = compila({"L", "T", profilo, coppia(linea, treno)});
    const auto s = controlla(linea, treno, profilo);
    // Pointers into s, which must stay unchanged for as long as they are used.
    std::vector<const Segnalazione*> errori;
    for (const auto& x : s)
        if (x.gravita == Gravita::errore) errori.push_back(&x);
    // Both halves are needed: a record in the reserved cell stops the compile with a box, which
    // posto_occupato tells and the status alone may not.
    const bool pulito = c.rapporto.codice == 0 && c.posto_occupato == PostoOccupato::nessuno;
    EXPECT_EQ(errori.empty(), pulito) << "status " << c.rapporto.codice << "\n"
                                      << tutte_le_righe(s);
    // With a clean compile, or one that names no source, there is no place to look for among the
    // errors. The result still says whether it ended badly, so that the callers' counts stay
    // right.
    if (pulito || c.rapporto.sorgente.file.empty()) return !pulito;
    bool nominato = false;
    // Without [generale] the compile points at the last field it read; the report at the
    // top of the file, where the line goes.
    const int32_t linea_nominata =
        c.rapporto.codice == codice_generale_mancante ? 1 : c.rapporto.sorgente.linea;
    // An error matches in one of two ways: it stands on the file and line the compile names, or
    // its text says that the compile reports it there. A gradient at 20000 m is the second kind:
    // the checker puts it on LF:6, where it is written, and adds that the compile names TF:7.
    // Columns are not compared.
    for (const auto* e : errori) {
        nominato = nominato || (e->file == c.rapporto.sorgente.file && e->linea == linea_nominata);
        nominato = nominato ||
                   (e->cosa.find("la compilazione lo riporta su " + c.rapporto.sorgente.file + ":" +
                                 std::to_string(c.rapporto.sorgente.linea)) != std::string::npos);
    }
    // An expectation and not an assertion: the fatal macros of GoogleTest return without a value
    // and cannot be used in a function that returns bool.
    EXPECT_TRUE(nominato) << c.rapporto.sorgente.file << ":" << c.rapporto.sorgente.linea
                          << " status " << c.rapporto.codice << "\n"
                          << tutte_le_righe(s);
    return true;
}

// Opened as binary so that CR LF and bytes above 0x7F arrive as they are on disk. A file that
// cannot be read gives an empty string, which both callers skip.
std::string leggi(const fs::path& f) {
    std::ifstream in(f, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// A seed is one byte of settings followed by the text of the line description and, after a
// separator line, that of the train's. Seeds without the separator are paired with the built-in
// train.
TEST(VerificaProprieta, AgreesWithTheCompileOnTheFuzzSeeds) {
    const std::string treno_incorporato = testo_da_righe(righe_treno());
    int visti = 0, con_stato = 0;
    for (const auto& voce : fs::directory_iterator(SCENARIO_CORPUS)) {
        const std::string dati = leggi(voce.path());
        if (dati.empty()) continue;
        SCOPED_TRACE(voce.path().filename().string());
        // The low three bits choose the profile: it is off when they are all zero and on
        // otherwise, so 0x08 gives 0 and 0x09 gives 1.
        const int32_t profilo = (static_cast<unsigned char>(dati[0]) & 7) != 0 ? 1 : 0;
        if (static_cast<unsigned char>(dati[0]) & 0x40) continue;  // no train description file
        const std::string corpo = dati.substr(1);
        // The separator is six bytes long, line feeds included, hence the sep + 6 below: neither
        // of them ends up in a description.
        const size_t sep = corpo.find("\n@@@@\n");
        const std::string linea = sep == std::string::npos ? corpo : corpo.substr(0, sep);
        const std::string treno =
            sep == std::string::npos ? treno_incorporato : corpo.substr(sep + 6);
        con_stato += concordano(linea, treno, profilo) ? 1 : 0;
        ++visti;
    }
    // Guards against passing on nothing: with an empty corpus, or one whose seeds are nearly all
    // skipped, the loop would find no disagreement.
    EXPECT_GT(visti, 20);
    EXPECT_GT(con_stato, 10);  // the seeds are mostly edge cases that set a status
}

// One change to one line of the built-in descriptions: a number moved, a line doubled
// or dropped; four hundred of them, the same every run.
TEST(VerificaProprieta, AgreesWithTheCompileOnMutatedBuiltInDescriptions) {
    const std::vector<std::string> righe[2] = {righe_linea(), righe_treno()};
    // A fixed seed, with the raw numbers reduced by %. The sequence of mt19937 is laid down by the
    // standard, while the results of the library's distributions are not, so a failing mutation
    // keeps its number wherever the test is run.
    std::mt19937 caso(13);
    int con_stato = 0;
    const int mutazioni = 400;
    for (int n = 0; n < mutazioni; ++n) {
        // Fresh copies each time: a pair differs from the built-in one by a single change, and
        // changes do not pile up.
        std::vector<std::string> r[2] = {righe[0], righe[1]};
        const int quale = static_cast<int>(caso() % 2);
        auto& v = r[quale];
        // From 1 to v.size() - 3: with ten lines, indexes 1 to 7, which leaves out the first line
        // and the last two. The description must have more than three lines for the remainder to
        // make sense.
        const size_t i = 1 + caso() % (v.size() - 3);  // neither [generale] nor the tail
        // Of four equally likely draws one doubles the line, one drops it and the other two move a
        // number.
        switch (caso() % 4) {
            case 0:
                v.insert(v.begin() + static_cast<long>(i), v[i]);
                break;
            case 1:
                v.erase(v.begin() + static_cast<long>(i));
                break;
            default: {
                // the first number of the line moves by a multiple of 25 m, up to 2 km
                const size_t c = v[i].find_first_of("0123456789");
                // A line without digits stays as it is, and the pair is still compared.
                if (c == std::string::npos) break;
                // When the number ends the line, f is npos and f - c is very large; substr and
                // replace both cut it at the end of the string. In a line such as "curvad4, 2000,
                // 100" the first digits are those of the key, so it is the key that changes.
                const size_t f = v[i].find_first_not_of("0123456789", c);
                const long valore = std::stol(v[i].substr(c, f - c));
                // The draw gives 0 to 160, so the shift is -80 to 80 steps of 25 m: 3000 with a
                // draw of 101 becomes 3000 + 21 * 25 = 3525, off the 50 m grid. The cast comes
                // before the subtraction because the draw is unsigned and would wrap below 80. The
                // lower bound of 0 keeps a minus sign out of the text.
                const long nuovo =
                    std::max(0L, valore + (static_cast<long>(caso() % 161) - 80) * 25);
                v[i].replace(c, f - c, std::to_string(nuovo));
            }
        }
        SCOPED_TRACE("mutation " + std::to_string(n) + " of " + (quale ? TF : LF) + " line " +
                     std::to_string(i + 1) + ": " + v[std::min(i, v.size() - 1)]);
        con_stato += concordano(testo_da_righe(r[0]), testo_da_righe(r[1]), 1) ? 1 : 0;
        // Stops at the first mutation that disagrees: the trace above names it, and the hundreds
        // that follow would bury it.
        if (HasFailure()) return;
    }
    // Both outcomes are well represented, or the property would say little.
    EXPECT_GT(con_stato, mutazioni / 10);
    // Together with the line above, between 41 and 359 of the 400 pairs must end with a status or
    // a box.
    EXPECT_LT(con_stato, mutazioni * 9 / 10);
    std::cout << con_stato << " of " << mutazioni << " mutations end with a status or a box\n";
}

}  // namespace
}  // namespace scenario::verifica
namespace scenario::verifica {
namespace {

// A few bytes of a fuzz seed changed or added: keys, numbers and separators broken in
// every way; a thousand of them, the same every run.
TEST(VerificaProprieta, AgreesWithTheCompileOnMutatedFuzzSeeds) {
    const std::string treno_incorporato = testo_da_righe(righe_treno());
    std::vector<std::string> semi;
    for (const auto& voce : fs::directory_iterator(SCENARIO_CORPUS))
        semi.push_back(leggi(voce.path()));
    std::sort(semi.begin(), semi.end());  // the directory's order is not the same everywhere
    std::mt19937 caso(13);
    // Characters that mean something to the reader: digits, signs, separators, brackets, blanks,
    // line ends and a few letters. The array also holds its terminating zero, which the "sizeof
    // pool - 1" below keeps out of the draw.
    const char pool[] = "0123456789-,[] aes5\r\n";
    int con_stato = 0, provate = 0;
    for (int n = 0; n < 1000; ++n) {
        std::string dati = semi[caso() % semi.size()];
        // A seed of one byte has no text to change, and the remainder by dati.size() - 1 below
        // would divide by zero. Skipped rounds still use up one of the thousand, which is why the
        // limits at the end are taken from provate.
        if (dati.size() < 2 || (static_cast<unsigned char>(dati[0]) & 0x40)) continue;
        for (int k = 0, m = 1 + caso() % 4; k < m; ++k) {
            // Byte 0 is left alone, so the settings keep the meaning just tested. The position is
            // drawn again from the current size because an insertion makes the seed longer.
            const size_t c = 1 + caso() % (dati.size() - 1);
            if (caso() % 2)
                dati[c] = pool[caso() % (sizeof pool - 1)];
            else
                dati.insert(c, 1, pool[caso() % (sizeof pool - 1)]);
        }
        const int32_t profilo = (static_cast<unsigned char>(dati[0]) & 7) != 0 ? 1 : 0;
        const std::string corpo = dati.substr(1);
        // Looked for after the changes: if one of them broke the separator, the whole body becomes
        // the line description and the built-in train takes the other place.
        const size_t sep = corpo.find("\n@@@@\n");
        const std::string linea = sep == std::string::npos ? corpo : corpo.substr(0, sep);
        const std::string treno =
            sep == std::string::npos ? treno_incorporato : corpo.substr(sep + 6);
        SCOPED_TRACE("mutation " + std::to_string(n));
        con_stato += concordano(linea, treno, profilo) ? 1 : 0;
        ++provate;
        if (HasFailure()) return;
    }
    // This fails as well if no seed was tried at all, since 0 is not greater than 0.
    EXPECT_GT(con_stato, provate / 10);
    EXPECT_LT(con_stato, provate * 9 / 10);
}

// The record in the reserved cell is told and kept: taking it out would free its sign
// entry, and the station that the compile finds without room would pass.
TEST(Verifica, ARecordInTheReservedCellIsKeptForWhatFollows) {
    std::string cartelli;
    // Places 78 signs 100 m apart: 0 to 2900 m, then 3100 to 7800 m. The step of 200 at 2900 skips
    // 3000 m, where the base has its signal. Multiples of 100 also miss 1050 m, the end cell of
    // station A. The sign at 0 m is the one that falls in the reserved cell.
    for (int i = 0, p = 0; i < 78; ++i, p += p + 100 == 3000 ? 200 : 100)
        cartelli +=
            (i ? "\r\n" : "") + std::string("cartello_indicatore, ") + std::to_string(p) + ", X";
    const auto s = controlla(con(linea_base, cartelli), con(treno_base, ""));
    const Compilato c =
        compila({"L", "T", 1, coppia(con(linea_base, cartelli), con(treno_base, ""))});
    // First makes sure that the compile itself ends with both the status and the occupied cell. If
    // a change to its tables made this pair end otherwise, the expectations on the checker below
    // would have nothing to agree with, so the test stops here.
    ASSERT_EQ(c.rapporto.codice, 10);
    ASSERT_EQ(c.posto_occupato, PostoOccupato::valore_riservato);
    const std::string righe = tutte_le_righe(s);
    EXPECT_NE(righe.find(LF + ":6:22: errore: la cella 1"), std::string::npos) << righe;
    EXPECT_NE(righe.find(TF + ":6:1: errore: codice_errore 10"), std::string::npos) << righe;
    EXPECT_EQ(conta(s, Gravita::errore), 2) << righe;
}
}  // namespace
}  // namespace scenario::verifica
