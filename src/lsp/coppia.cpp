/*
 * Works out from file names which line and train an open file belongs to, and turns an editor's
 * URI into a path. coppia_di takes one half of the pair from the file itself and looks for the
 * other through the callbacks `presente` and `treni`. A half that is not found leaves its path
 * empty, while the line's name is filled in either way.
 */
#include "lsp/coppia.h"

#include <algorithm>

#include "app/riga_comando.h"
#include "output/nomi_file.h"
#include "platform/cartella.h"
#include "platform/percorso.h"

namespace scenario::lsp {

namespace fs = std::filesystem;

std::optional<Ruolo> ruolo_di(const fs::path& file) {
    const std::string nome = utf8_del_percorso(file.filename());
    if (linea_da_nome_file(nome)) return Ruolo::linea;
    // The underscore is required because it parts the line's name from the train's; coppia_di
    // relies on it below.
    if (nome.ends_with("-.txt") && nome.find('_') != std::string::npos) return Ruolo::treno;
    return std::nullopt;
}

std::optional<Coppia> coppia_di(const fs::path& file, const Presente& presente,
                                const Treni& treni) {
    const std::string nome = utf8_del_percorso(file.filename());
    const fs::path cartella = file.parent_path();
    Coppia c;
    if (const auto linea = linea_da_nome_file(nome)) {
        c.linea = file;
        c.nome_linea = *linea;
        // The first train that fits is taken, so the order in which `treni` lists them decides.
        for (const fs::path& t : treni(cartella)) {
            const auto treno = treno_da_nome_file(utf8_del_percorso(t.filename()), *linea);
            if (!treno || treno->empty()) continue;
            c.treno = t;
            c.nome_treno = *treno;
            break;
        }
        return c;
    }
    if (ruolo_di(file) != Ruolo::treno) return std::nullopt;
    c.treno = file;
    // "A_B_C-.txt" is the train C of the line A_B, or B_C of the line A: the line that is
    // there decides, the longer name first.
    for (size_t k = nome.rfind('_'); k != std::string::npos && k > 0; k = nome.rfind('_', k - 1)) {
        // "A_B_C-.txt" tries A_B, then A. The loop's k > 0 rules out an empty line name and keeps
        // k - 1 from wrapping around.
        const std::string linea = nome.substr(0, k);
        const fs::path f = nel_cartella(cartella, nome_descrizione_linea(linea));
        if (!presente(f)) continue;
        c.linea = f;
        c.nome_linea = linea;
        break;
    }
    // With no line there, the shortest candidate gives the name: A for "A_B_C-.txt".
    if (c.linea.empty()) c.nome_linea = nome.substr(0, nome.find('_'));
    c.nome_treno = treno_da_nome_file(nome, c.nome_linea).value_or("");
    return c;
}

namespace {

int cifra_esadecimale(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::optional<fs::path> percorso_da_uri(std::string_view uri) {
    constexpr std::string_view schema = "file://";
    if (!uri.starts_with(schema)) return std::nullopt;
    uri.remove_prefix(schema.size());
    // "file://host/path": only the local host, written empty or as localhost.
    if (uri.starts_with("localhost/")) uri.remove_prefix(9);
    // Nine characters were removed for localhost, so its slash is still here. Any other host
    // leaves no slash in front and gives no path.
    if (!uri.starts_with("/")) return std::nullopt;
    std::string p;
    for (size_t i = 0; i < uri.size(); ++i) {
        // Both digits must lie within the text. "%20" becomes a space, while "%zz" or a final "%2"
        // is copied unchanged.
        if (uri[i] == '%' && i + 2 < uri.size()) {
            const int a = cifra_esadecimale(uri[i + 1]);
            const int b = cifra_esadecimale(uri[i + 2]);
            if (a >= 0 && b >= 0) {
                p.push_back(static_cast<char>(a * 16 + b));
                i += 2;
                continue;
            }
        }
        p.push_back(uri[i]);
    }
    return percorso_di_uri_file(p);
}

}  // namespace scenario::lsp
