/*
 * Runs a child to its end and gathers what it leaves, on top of the Figlio each host implements.
 * The functions that run one differ only in the child they build; they share one wait, which reads
 * the captured files before the child object goes and its destructor deletes them.
 */
#include "prova/processo.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace scenario::prova {

namespace fs = std::filesystem;

std::string nome_programma(const std::string& nome) {
#ifdef _WIN32
    return nome + ".exe";
#else
    return nome;
#endif
}

std::string leggi(const fs::path& file) {
    // Binary, so that Windows leaves CR LF as written.
    std::ifstream in(file, std::ios::binary);
    std::ostringstream b;
    b << in.rdbuf();
    return b.str();
}

bool Figlio::in_corso() {
    // A wait of zero still polls once, so a child that has ended is noticed here and its status
    // kept.
    return !attendi(std::chrono::milliseconds(0));
}

std::string Figlio::errori() const {
    return leggi(errori_);
}

std::string Figlio::uscita() const {
    return leggi(uscita_);
}

namespace {
Esito fino_alla_fine(Figlio& f) {
    Esito e;
    // The wait comes first, so that the files are complete when read; -1 stands for a child still
    // running after an hour, which the caller's Figlio then kills.
    e.stato = f.attendi(std::chrono::hours(1)).value_or(-1);
    e.errori = f.errori();
    e.uscita = f.uscita();
    return e;
}
}  // namespace

Esito esegui(const std::vector<std::string>& argomenti, const fs::path& cartella,
             bool senza_display) {
    std::optional<std::string> display;
    if (const char* d = std::getenv("DISPLAY"); d && !senza_display) display = d;
    Figlio f(argomenti, display, cartella);
    return fino_alla_fine(f);
}

Esito esegui_con_ingresso(const std::vector<std::string>& argomenti, const fs::path& cartella,
                          const fs::path& ingresso) {
    Figlio f(argomenti, std::nullopt, cartella, ingresso);
    return fino_alla_fine(f);
}

Esito in_figlio(const std::function<int()>& corpo, const fs::path& cartella) {
    Figlio f(corpo, cartella);
    return fino_alla_fine(f);
}

fs::path copia_programma(const std::string& nome, const fs::path& cartella) {
    const std::string file = nome_programma(nome);
    fs::path dest = cartella / file;
    fs::copy_file(cartella_programmi() / file, dest, fs::copy_options::overwrite_existing);
    return dest;
}

}  // namespace scenario::prova
