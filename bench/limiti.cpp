#include "limiti.h"

#include <cstddef>

#include "model/limite_descrizione.h"
#include "platform/testo.h"
#include "sources/descrizioni.h"

namespace scenario::banco {

namespace {

constexpr int righe_senza_chiave = 1000000;
constexpr int record_uguali = 300;
constexpr const char* cartello_ripetuto = "cartello_indicatore, 1000, X\r\n";

// The built-in line description with `aggiunta` before its end marker.
std::string linea_con(const std::string& aggiunta) {
    std::string t = testo_da_righe(righe_linea());
    const size_t fine = t.rfind("[fine]");
    t.insert(fine == std::string::npos ? t.size() : fine, aggiunta);
    return t;
}

// The bytes a line of padding may take so that the whole description, with `resto` after
// the padding, is as long as the bound allows.
size_t spazio_per(size_t base, size_t resto) {
    return byte_massimi_descrizione - base - resto - 2;  // 2: the padding's own CR LF
}

}  // namespace

const char* nome_limite(Limite l) {
    switch (l) {
        case Limite::righe:
            return "righe";
        case Limite::record:
            return "record";
        case Limite::riga:
            return "riga";
    }
    return "";
}

CoppiaAlLimite genera_al_limite(Limite l) {
    CoppiaAlLimite c;
    c.treno = testo_da_righe(righe_treno());
    const size_t base = linea_con("").size();
    std::string aggiunta;
    switch (l) {
        case Limite::righe:
            for (int i = 0; i < righe_senza_chiave; ++i) aggiunta += "abc\r\n";
            break;
        case Limite::record: {
            std::string cartelli;
            for (int i = 0; i < record_uguali; ++i) cartelli += cartello_ripetuto;
            aggiunta = std::string(spazio_per(base, cartelli.size()), 'x') + "\r\n" + cartelli;
            break;
        }
        case Limite::riga:
            // The last line before the end marker: a key the reader tests, so warned.
            aggiunta = std::string(spazio_per(base, 0), 'x') + "\r\n";
            break;
    }
    c.linea = linea_con(aggiunta);
    return c;
}

}  // namespace scenario::banco
