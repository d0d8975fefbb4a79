/*
 * Recognises the kind of a compiled scenario file from its name, reads it within a size limit and
 * decodes it. Both readers check the size before the content, refuse empty files, and turn read
 * and decoding errors into an ErroreFileScenario that starts with the path. One returns a Piano
 * for profiles; the other returns a FileScenario for whichever kind the caller names.
 */
#include "tools/file_scenario.h"

#include "model/limite_descrizione.h"
#include "output/formato.h"
#include "output/lettura.h"
#include "platform/file.h"

namespace scenario::strumenti {
namespace {

bool finisce_con(const std::string& s, const std::string& coda) {
    // The length test must come first: with a name shorter than the ending, the unsigned
    // subtraction would wrap around. For "a_linea.dat" and "_linea.dat" the comparison starts at
    // 11 - 10 = 1.
    return s.size() >= coda.size() && s.compare(s.size() - coda.size(), coda.size(), coda) == 0;
}

// Gives only the reason; the callers put the path and the byte offset in front of it. The return
// after the switch serves a value that matches no case.
const char* difetto(ErroreDecodifica::Difetto d) {
    using D = ErroreDecodifica::Difetto;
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

// Fills only the member that belongs to f.genere, which must therefore be set before the call; the
// other two keep their initial state. A profile is also verified after decoding, inside the
// caller's try block, so an ErroreDecodifica from either step gets the same message.
void decodifica(FileScenario& f, const std::string& byte) {
    switch (f.genere) {
        case GenereFile::profilo:
            f.profilo = decodifica_profilo(byte);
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

// No compile writes an empty file: the shortest line has two cells, a profile of
// 26 points and the 87 entries.
ErroreFileScenario vuoto(const std::filesystem::path& file) {
    // Builds the exception without throwing it, so both readers can share the text and throw it
    // themselves.
    return ErroreFileScenario(file.string() +
                              ": il file e' vuoto, e nessuna compilazione scrive un file vuoto: "
                              "ricompilare lo scenario");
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

// Refuses, before a byte is read, a file larger than any compile writes.
void entro_il_limite(const std::filesystem::path& file, GenereFile genere) {
    // When the size cannot be obtained, nothing is refused here and the read that follows has to
    // deal with the file. A file of exactly the maximum size is accepted.
    const auto byte = byte_del_file(file);
    if (!byte || *byte <= byte_massimi(genere)) return;
    throw ErroreFileScenario(file.string() + ": file di " + std::to_string(*byte) +
                             " byte, oltre i " + std::to_string(byte_massimi(genere)) +
                             " byte del " + nome_del_genere(genere) +
                             " piu' grande che una compilazione scriva (linea di " +
                             std::to_string(lunghezza_massima_linea) +
                             " m): non e' un file compilato; indicare il file giusto");
}

}  // namespace

// The bound is the largest number of elements times the largest size of one. Profile points count
// twice because the file holds two halves, and each entry is counted with the longest text it may
// carry.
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

// Pins the profile bound to its expected value, so that changing the point limit or the element
// size stops the build until this number is revised too.
static_assert(2 * limite::punti * formato::campi_valore::dimensione_massima == 20140020);

// The order of the tests matters: "a_linea.dat" also ends in ".dat", so the longer ending must be
// tried first or a profile would be taken for a cell file. The comparison is case-sensitive, and a
// name with none of these endings gives an empty result.
std::optional<GenereFile> genere_file(const std::filesystem::path& file) {
    const std::string nome = file.filename().string();
    if (finisce_con(nome, "_linea.dat")) return GenereFile::profilo;
    if (finisce_con(nome, ".sim")) return GenereFile::voci;
    if (finisce_con(nome, ".dat")) return GenereFile::percorso;
    return std::nullopt;
}

Piano leggi_piano(const std::filesystem::path& file) {
    // The kind first, as every read does: a FIFO is never waited on, a device never read.
    if (const auto motivo = motivo_se_illeggibile(file))
        throw ErroreFileScenario(file.string() + ": " + *motivo);
    entro_il_limite(file, GenereFile::profilo);
    try {
        Piano p = Piano::da_file(file);
        // A negative length is how an empty plan shows itself here; it gets the same message as a
        // file of zero bytes.
        if (p.L() < 0) throw vuoto(file);
        return p;
    } catch (const ErroreFile& e) {
        throw ErroreFileScenario(file.string() + ": " + e.motivo());
    } catch (const ErroreDecodifica& e) {
        throw ErroreFileScenario(file.string() + ": byte " + std::to_string(e.offset()) + ": " +
                                 difetto(e.difetto()));
    }
}

// The kind comes from the caller and is not checked against the file name, so it decides both the
// size limit and the decoder.
FileScenario leggi_file_scenario(const std::filesystem::path& file, GenereFile genere) {
    FileScenario f;
    f.file = file;
    f.genere = genere;
    std::string byte;
    // The size is checked only when the file can be read; otherwise control goes on to leggi_file,
    // whose ErroreFile is translated below.
    if (!motivo_se_illeggibile(file)) entro_il_limite(file, genere);
    try {
        // Bounded again while read: a file that grows meanwhile is not read on.
        byte = leggi_file(file, byte_massimi(genere));
    } catch (const ErroreFile& e) {
        throw ErroreFileScenario(file.string() + ": " + e.motivo());
    }
    f.byte = byte.size();
    // Tested ahead of decoding, so that the user is told to recompile instead of being given a
    // byte offset.
    if (byte.empty()) throw vuoto(file);
    try {
        decodifica(f, byte);
    } catch (const ErroreDecodifica& e) {
        throw ErroreFileScenario(file.string() + ": byte " + std::to_string(e.offset()) + ": " +
                                 difetto(e.difetto()));
    }
    return f;
}

}  // namespace scenario::strumenti
