/*
 * Turns the bytes of a compiled scenario file into a FileScenario and words every refusal with the
 * file's name. A caller gets the kind from the name with genere_file, passes the size to
 * entro_il_limite before reading, then hands the bytes to decodifica_file_scenario. That call
 * picks the decoder for the kind and turns an ErroreDecodifica into an ErroreFileScenario, so the
 * offset and the defect reach the user as one line of text.
 */
#include "output/file_scenario.h"

#include "model/limite_descrizione.h"
#include "output/formato.h"
#include "output/nomi_file.h"
#include "platform/percorso.h"

namespace scenario {
namespace {

const char* difetto(ErroreDecodifica::Difetto d) {
    using D = ErroreDecodifica::Difetto;
    // There is no default label, so a compiler that warns about unhandled enumerators can point
    // out a new defect; the return after the switch covers a value outside the enumeration.
    switch (d) {
        case D::troncato:
            return "il file finisce dentro un campo o prima dell'ultimo elemento";
        case D::lunghezza_non_intera:
            return "non e' un numero intero di record di cella da 15 byte";
        case D::tag_sconosciuto:
            return "tag del profilo sconosciuto (esistono solo 0, 2 e 5)";
        case D::testo_oltre_fine:
            return "la lunghezza del testo va oltre la fine del file";
        case D::byte_in_avanzo:
            return "byte dopo l'ultima voce";
        case D::elementi_dispari:
            return "numero dispari di elementi del profilo (servono due meta' uguali)";
        case D::valore_fuori_scala:
            return "coordinata del profilo infinita, NaN o oltre 1e9 m, che nessuna compilazione "
                   "scrive";
        case D::meta_diverse:
            return "le due meta' del profilo non si corrispondono: questo elemento della seconda "
                   "e' di tipo diverso da quello dello stesso punto nella prima (file allungato, "
                   "accorciato o danneggiato)";
    }
    return "disposizione errata";
}

// Fills only the member that belongs to f.genere; the other two keep their defaults.
void decodifica(FileScenario& f, std::string_view byte) {
    switch (f.genere) {
        case GenereFile::profilo:
            f.profilo = decodifica_profilo(byte);
            // The decoder keeps any double and any pairing of types that the layout allows, so
            // this second step is what refuses a damaged profile here.
            verifica_profilo_compilato(f.profilo);
            break;
        case GenereFile::voci:
            f.voci = decodifica_voci(byte);
            break;
        case GenereFile::percorso:
            f.celle = decodifica_percorso(byte);
            break;
    }
}

const char* nome_del_genere(GenereFile genere) {
    switch (genere) {
        case GenereFile::profilo:
            return "profilo";
        case GenereFile::voci:
            return "tabella delle voci";
        case GenereFile::percorso:
            return "file delle celle";
    }
    return "file";
}

}  // namespace

// The entry table, for example, may reach 87 x (34 + 65535) = 5704503 bytes.
size_t byte_massimi(GenereFile genere) {
    namespace f = formato;
    switch (genere) {
        case GenereFile::profilo:
            return static_cast<size_t>(2 * limite::punti) * f::campi_valore::dimensione_massima;
        case GenereFile::voci:
            return numero_voci * (f::campi_voce::dimensione_fissa + f::testo_massimo);
        case GenereFile::percorso:
            return static_cast<size_t>(limite::celle) * f::campi_cella::dimensione;
    }
    return 0;
}

// Pins the profile bound: 1007001 points x 2 coordinates x 10 bytes. Changing the longest line or
// the widest element stops the build here until the figure is updated.
static_assert(2 * limite::punti * formato::campi_valore::dimensione_massima == 20140020);

std::optional<GenereFile> genere_file(const std::filesystem::path& file) {
    const std::string nome = utf8_del_percorso(file.filename());
    // The profile ending must be tested before the plain track-cell one: "X_linea.dat" also ends
    // in ".dat" and would otherwise be taken for cells.
    if (nome.ends_with(coda_file_profilo)) return GenereFile::profilo;
    if (nome.ends_with(coda_file_voci)) return GenereFile::voci;
    if (nome.ends_with(coda_file_percorso)) return GenereFile::percorso;
    return std::nullopt;
}

void entro_il_limite(const std::filesystem::path& file, size_t byte, GenereFile genere) {
    // A file of exactly the largest size passes; whether its layout is right is left to the
    // decoder.
    if (byte <= byte_massimi(genere)) return;
    throw ErroreFileScenario(utf8_del_percorso(file) + ": file di " + std::to_string(byte) +
                             " byte, oltre i " + std::to_string(byte_massimi(genere)) +
                             " byte del " + nome_del_genere(genere) +
                             " piu' grande che una compilazione scriva (linea di " +
                             std::to_string(lunghezza_massima_linea) +
                             " m): non e' un file compilato; indicare il file giusto");
}

// No compile writes an empty file: the shortest line has two cells, a profile of
// 26 points and the 87 entries.
ErroreFileScenario file_vuoto(const std::filesystem::path& file) {
    return ErroreFileScenario(utf8_del_percorso(file) +
                              ": il file e' vuoto, e nessuna compilazione scrive un file vuoto: "
                              "ricompilare lo scenario");
}

// A cell file of 37 bytes, for example, is reported at byte 30, where its incomplete third record
// begins.
ErroreFileScenario file_indecifrabile(const std::filesystem::path& file,
                                      const ErroreDecodifica& e) {
    return ErroreFileScenario(utf8_del_percorso(file) + ": byte " + std::to_string(e.offset()) +
                              ": " + difetto(e.difetto()));
}

FileScenario decodifica_file_scenario(const std::filesystem::path& file, GenereFile genere,
                                      std::string_view byte) {
    FileScenario f;
    f.file = file;
    f.genere = genere;
    f.byte = byte.size();
    // This must come before decoding: zero bytes would decode without error as an unsized profile
    // or as an empty list of cells.
    if (byte.empty()) throw file_vuoto(file);
    try {
        decodifica(f, byte);
    } catch (const ErroreDecodifica& e) {
        throw file_indecifrabile(file, e);
    }
    return f;
}

}  // namespace scenario
