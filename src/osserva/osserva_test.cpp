// scenario-watch writes its output folder as scenario-compile does, on its first round
// and after every save: the binary files and the driver's documents of the descriptions
// as they now are, byte for byte; and the findings of the author's notes are among the
// page's findings.
#include <gtest/gtest.h>
#include <httplib.h>
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <thread>

#include "dump/json.h"
#include "dump/prova_strumenti.h"
#include "output/nomi_file.h"
#include "platform/percorso.h"
#include "prova/cartella_temporanea.h"
#include "prova/processo.h"

namespace scenario::strumenti {
namespace {

namespace fs = std::filesystem;

using namespace scenario::prova;
using prova::campo;

const std::string L = "Borgo Morlacena - Lurnio";
const std::string T = "Merci";

// Every file of `cartella` by name, with its bytes.
std::map<std::string, std::string> contenuto(const fs::path& cartella) {
    std::map<std::string, std::string> m;
    for (const auto& e : fs::directory_iterator(cartella))
        m[e.path().filename().string()] = leggi(e.path());
    return m;
}

void scrivi(const fs::path& file, const std::string& byte) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << byte;
}

std::string sostituito(std::string s, const std::string& da, const std::string& a) {
    const size_t i = s.find(da);
    EXPECT_NE(i, std::string::npos) << da;
    if (i != std::string::npos) s.replace(i, da.size(), a);
    return s;
}

// Waits up to 60 s (the sanitizers' build is slow) for `fatto`.
template <class F>
bool entro_un_minuto(F fatto) {
    const auto fine = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!fatto()) {
        if (std::chrono::steady_clock::now() > fine) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

// The port of the address scenario-watch prints once its first round is done; 0 when
// it prints none within a minute.
int porta_di(Figlio& w) {
    const std::regex pagina("pagina: http://127\\.0\\.0\\.1:([0-9]+)/");
    // The match points into `uscita`, which outlives it.
    std::string uscita;
    std::smatch indirizzo;
    const bool stampato = entro_un_minuto([&] {
        uscita = w.uscita();
        return std::regex_search(uscita, indirizzo, pagina);
    });
    EXPECT_TRUE(stampato) << uscita << w.errori();
    return stampato ? std::stoi(indirizzo[1]) : 0;
}

// Ends the watch as an author's Ctrl+C does, and sees it end well. On Windows no
// interrupt reaches a child without a console of its own: it is ended as a crash would.
void ferma(Figlio& w) {
#ifdef _WIN32
    w.uccidi();
    EXPECT_TRUE(w.attendi(std::chrono::seconds(30))) << w.errori();
#else
    kill(w.pid(), SIGINT);
    EXPECT_EQ(w.attendi(std::chrono::seconds(30)), 0) << w.errori();
#endif
}

TEST(Osserva, WritesTheFolderAsTheCompileDoesAndListsTheNotesFindings) {
    const fs::path watch = cartella_programmi() / "scenario-watch";
    const std::string compile = (cartella_programmi() / "scenario-compile").string();
    CartellaTemporanea c;
    ASSERT_EQ(esegui({compile, "--template", "d"}, c.dir).stato, 0);
    const std::string linea = "d/" + nome_descrizione_linea(L);
    const std::string treno = "d/" + nome_descrizione_treno(L, T);
    // The notes' name as the compile makes it beside the train's description: with the
    // host's separator.
    const std::string note = utf8_del_percorso(fs::path("d") / nome_note(L, T));
    // U+0141 is not in Windows-1252: a warning at line 2, column 10.
    scrivi(c.dir / note, "Treno merci per Lurnio Scalo.\nCambio a \xC5\x81odz.\n");

    // The same descriptions through scenario-compile, into a folder of its own.
    const auto come_compile = [&](const std::string& cartella) {
        const auto e = esegui({compile, "--out", cartella, linea, treno}, c.dir);
        EXPECT_EQ(e.stato, 0) << e.errori;
        return contenuto(c.dir / cartella);
    };

    Figlio w({watch.string(), "--out", "out", linea, treno}, std::nullopt, c.dir);
    const int porta = porta_di(w);
    ASSERT_NE(porta, 0);
    httplib::Client server("127.0.0.1", porta);
    server.set_read_timeout(std::chrono::seconds(30));
    const auto stato = [&] {
        const auto r = server.Get("/stato");
        EXPECT_TRUE(r && r->status == 200);
        return r ? prova::leggi_json(r->body) : Nodo::nullo();
    };

    // The first round, before the address: the folder is scenario-compile's, notes and all.
    const auto primo = come_compile("prima");
    EXPECT_EQ(contenuto(c.dir / "out"), primo);
    EXPECT_EQ(primo.count(nome_note(L, T)), 1u);

    // A save: a station renamed, and the slowdown slower and longer (clear of the next signal).
    const std::string prima = leggi(c.dir / treno);
    std::string dopo = sostituito(prima, "CALDONAZZO", "CALDONAZZO NUOVA");
    dopo = sostituito(dopo, "rallentamento,   22300,   30,  300",
                      "rallentamento,   22300,   20,  500");
    // And a line of an unknown key with a Windows-1252 letter: quoted as the author sees it.
    dopo = sostituito(dopo, "[segnali]", "caff\xe8, 1\r\n[segnali]");
    scrivi(c.dir / treno, dopo);
    Nodo s;
    ASSERT_TRUE(entro_un_minuto([&] {
        s = stato();
        return s.campo("versione") && s.campo("versione")->intero >= 2;
    })) << w.uscita()
        << w.errori();
    EXPECT_EQ(campo(s, "vecchio").intero, 0) << campo(s, "esito").testo;
    const auto secondo = come_compile("dopo");
    EXPECT_EQ(contenuto(c.dir / "out"), secondo);
    const std::string scheda = nome_scheda(L, T), ordine = nome_rallentamenti(L, T);
    ASSERT_TRUE(secondo.count(scheda) && secondo.count(ordine));
    EXPECT_NE(secondo.at(scheda), primo.at(scheda));
    EXPECT_NE(secondo.at(scheda).find("CALDONAZZO NUOVA"), std::string::npos);
    EXPECT_NE(secondo.at(ordine), primo.at(ordine));
    EXPECT_NE(secondo.at(ordine).find("|    20    |     500 |"), std::string::npos)
        << secondo.at(ordine);

    // The notes' character among the page's findings, with its place and its line.
    int dalle_note = 0;
    for (const Nodo& f : campo(s, "segnalazioni").lista) {
        if (campo(f, "file").testo != note) continue;
        ++dalle_note;
        EXPECT_EQ(campo(f, "riga").intero, 2);
        EXPECT_EQ(campo(f, "colonna").intero, 10);
        EXPECT_EQ(campo(f, "gravita").testo, "avviso");
        EXPECT_NE(campo(f, "testo").testo.find("U+0141"), std::string::npos)
            << campo(f, "testo").testo;
        EXPECT_EQ(campo(f, "linea").testo, "Cambio a \xC5\x81odz.");
    }
    EXPECT_EQ(dalle_note, 1) << in_json(campo(s, "segnalazioni"));
    const auto chiave =
        std::find_if(campo(s, "segnalazioni").lista.begin(), campo(s, "segnalazioni").lista.end(),
                     [](const Nodo& f) { return campo(f, "linea").testo == "caff\xc3\xa8, 1"; });
    ASSERT_NE(chiave, campo(s, "segnalazioni").lista.end()) << in_json(campo(s, "segnalazioni"));
    EXPECT_NE(campo(*chiave, "testo").testo.find("letto \"caff\xc3\xa8\""), std::string::npos)
        << campo(*chiave, "testo").testo;
    EXPECT_NE(w.uscita().find(note + ":2:10: avviso: carattere U+0141"), std::string::npos)
        << w.uscita();

    ferma(w);
}

// The compile's options, read as scenario-compile reads them: on its first round the
// watch leaves the folder as scenario-compile leaves it with the same options, and the
// page's picture is old exactly where the compile writes no files or writes them with
// a status.
TEST(Osserva, TakesTheCompilesOptionsAndWritesTheFolderAsItWould) {
    const fs::path watch = cartella_programmi() / "scenario-watch";
    const std::string compile = (cartella_programmi() / "scenario-compile").string();
    CartellaTemporanea c;
    ASSERT_EQ(esegui({compile, "--template", "d"}, c.dir).stato, 0);
    const std::string linea = "d/" + nome_descrizione_linea(L);
    const std::string treno = "d/" + nome_descrizione_treno(L, T);
    const std::string buono = leggi(c.dir / treno);
    // A signal beyond the line: a status.
    const std::string con_stato = sostituito(buono, "segnale,    3500,", "segnale,  900000,");
    // A character the code page lacks in the notes: a warning, no status.
    const std::string note = "Cambio a \xC5\x81odz.\n";
    struct Caso {
        std::vector<std::string> opzioni;
        const std::string* descrizione;
        bool con_note;
        bool vecchio;
        bool avviso;  // the notes' warning on the terminal: read (with documents), not --quiet
    };
    const std::vector<Caso> casi = {
        {{"--no-documents"}, &buono, true, false, false},
        {{"--no-profile"}, &buono, true, false, true},
        {{"--werror"}, &buono, true, true, true},
        {{"--werror", "--quiet"}, &buono, true, true, false},
        {{"--werror"}, &buono, false, false, false},
        {{"--write-on-error"}, &con_stato, false, true, false},
        {{"--no-wait", "--no-documents", "--no-profile"}, &buono, true, false, false},
    };
    int n = 0;
    for (const Caso& k : casi) {
        std::string nome;
        for (const auto& o : k.opzioni) nome += o + " ";
        SCOPED_TRACE(nome);
        scrivi(c.dir / treno, *k.descrizione);
        if (k.con_note)
            scrivi(c.dir / "d" / nome_note(L, T), note);
        else
            fs::remove(c.dir / "d" / nome_note(L, T));
        const std::string da_compile = "compile" + std::to_string(n),
                          da_watch = "watch" + std::to_string(n);
        ++n;
        std::vector<std::string> a = {compile};
        a.insert(a.end(), k.opzioni.begin(), k.opzioni.end());
        for (const auto& x : {std::string("--out"), da_compile, linea, treno}) a.push_back(x);
        (void)esegui(a, c.dir);
        a[0] = watch.string();
        a[a.size() - 3] = da_watch;
        Figlio w(a, std::nullopt, c.dir);
        const int porta = porta_di(w);
        ASSERT_NE(porta, 0);
        EXPECT_EQ(contenuto(c.dir / da_watch), contenuto(c.dir / da_compile));
        httplib::Client server("127.0.0.1", porta);
        const auto r = server.Get("/stato");
        ASSERT_TRUE(r && r->status == 200);
        const Nodo s = prova::leggi_json(r->body);
        EXPECT_EQ(campo(s, "vecchio").intero, k.vecchio ? 1 : 0) << campo(s, "esito").testo;
        // --quiet keeps the notes' warning off the terminal, not off the page.
        EXPECT_EQ(w.uscita().find("avviso: carattere U+0141") != std::string::npos, k.avviso)
            << w.uscita();
        const bool documenti =
            std::find(k.opzioni.begin(), k.opzioni.end(), "--no-documents") == k.opzioni.end();
        EXPECT_EQ(r->body.find("U+0141") != std::string::npos, k.con_note && documenti) << r->body;
        ferma(w);
    }
}

}  // namespace
}  // namespace scenario::strumenti
