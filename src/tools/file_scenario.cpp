#include "tools/file_scenario.h"

#include "output/lettura.h"
#include "platform/file.h"

namespace scenario::strumenti {
namespace {

bool finisce_con(const std::string& s, const std::string& coda) {
    return s.size() >= coda.size() && s.compare(s.size() - coda.size(), coda.size(), coda) == 0;
}

const char* difetto(ErroreDecodifica::Difetto d) {
    using D = ErroreDecodifica::Difetto;
    switch (d) {
        case D::troncato: return "il file finisce dentro un campo o prima dell'ultimo elemento";
        case D::lunghezza_non_intera: return "non e' un numero intero di record di cella da 15 byte";
        case D::tag_sconosciuto: return "tag del profilo sconosciuto (esistono solo 0, 2 e 5)";
        case D::testo_oltre_fine: return "la lunghezza del testo va oltre la fine del file";
        case D::byte_in_avanzo: return "byte dopo l'ultima voce";
        case D::elementi_dispari: return "numero dispari di elementi del profilo (servono due meta' uguali)";
    }
    return "disposizione errata";
}

void decodifica(FileScenario& f, const std::string& byte) {
    switch (f.genere) {
        case GenereFile::profilo: f.profilo = decodifica_profilo(byte); break;
        case GenereFile::voci: f.voci = decodifica_voci(byte); break;
        case GenereFile::percorso: f.celle = decodifica_percorso(byte); break;
    }
}

}  // namespace

std::optional<GenereFile> genere_file(const std::filesystem::path& file) {
    const std::string nome = file.filename().string();
    if (finisce_con(nome, "_linea.dat")) return GenereFile::profilo;
    if (finisce_con(nome, ".sim")) return GenereFile::voci;
    if (finisce_con(nome, ".dat")) return GenereFile::percorso;
    return std::nullopt;
}

Piano leggi_piano(const std::filesystem::path& file) {
    try {
        return Piano::da_file(file);
    } catch (const ErroreFile& e) {
        throw ErroreFileScenario(file.string() + ": " + e.motivo());
    } catch (const ErroreDecodifica& e) {
        throw ErroreFileScenario(file.string() + ": byte " + std::to_string(e.offset()) + ": " +
                                 difetto(e.difetto()));
    }
}

FileScenario leggi_file_scenario(const std::filesystem::path& file, GenereFile genere) {
    FileScenario f;
    f.file = file;
    f.genere = genere;
    std::string byte;
    try {
        byte = leggi_file(file);
    } catch (const ErroreFile& e) {
        throw ErroreFileScenario(file.string() + ": " + e.motivo());
    }
    f.byte = byte.size();
    try {
        decodifica(f, byte);
    } catch (const ErroreDecodifica& e) {
        throw ErroreFileScenario(file.string() + ": byte " + std::to_string(e.offset()) + ": " +
                                 difetto(e.difetto()));
    }
    return f;
}

}  // namespace scenario::strumenti
