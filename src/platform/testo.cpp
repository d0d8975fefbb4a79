/*
 * Turns a list of lines into Windows-1252 bytes and passes them to one of three ways of replacing
 * a file. The conversion finishes before the replacing function is called, so a line that cannot
 * be converted throws while nothing has yet been asked of the file.
 */
#include "platform/testo.h"

#include "platform/cp1252.h"
#include "platform/file.h"

namespace scenario {

std::string testo_da_righe(const std::vector<std::string>& righe) {
    std::string out;
    for (const auto& riga : righe) {
        // Compared before conversion: {"a", marker, "b"} gives "a\r\n", and "b" is not even
        // converted.
        if (riga == fine_del_file) break;
        out += a_cp1252(riga);
        out += "\r\n";
    }
    return out;
}

namespace {

// A line that has no Windows-1252 form is a failure of the file it was meant for.
std::string contenuto_di(const std::filesystem::path& file, const std::vector<std::string>& righe) {
    try {
        return testo_da_righe(righe);
    } catch (const ErroreCodifica& e) {
        throw ErroreFile(file, e.what());
    }
}

}  // namespace

void scrivi_righe(const std::filesystem::path& file, const std::vector<std::string>& righe) {
    sostituisci_file(file, contenuto_di(file, righe));
}

void scrivi_righe(SostituzioneInsieme& gruppo, const std::filesystem::path& file,
                  const std::vector<std::string>& righe) {
    gruppo.aggiungi(file, contenuto_di(file, righe));
}

void scrivi_righe_intermedie(const std::filesystem::path& file,
                             const std::vector<std::string>& righe) {
    sostituisci_file_intermedio(file, contenuto_di(file, righe));
}

}  // namespace scenario
