/*
 * Joins lines into one text, ending each with CR LF and stopping before any fine_del_file line.
 */
#include "documents/documenti_treno.h"
#include "platform/testo.h"

namespace scenario {

std::string testo_di_righe_cp1252(const std::vector<std::string>& righe) {
    std::string out;
    for (const std::string& r : righe) {
        if (r == fine_del_file) break;
        out += r;
        out += "\r\n";
    }
    return out;
}

}  // namespace scenario
