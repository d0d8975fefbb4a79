#include "platform/testo.h"

#include "platform/cp1252.h"
#include "platform/file.h"

namespace scenario {

std::string testo_da_righe(const std::vector<std::string>& righe) {
    std::string out;
    for (const auto& riga : righe) {
        if (riga == fine_del_file) break;
        out += a_cp1252(riga);
        out += "\r\n";
    }
    return out;
}

void scrivi_righe(const std::filesystem::path& file, const std::vector<std::string>& righe) {
    std::string contenuto;
    try {
        contenuto = testo_da_righe(righe);
    } catch (const ErroreCodifica& e) {
        throw ErroreFile(file, e.what());
    }
    sostituisci_file(file, contenuto);
}

}  // namespace scenario
