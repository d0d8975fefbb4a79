#include "dump/lettura_file.h"

#include <memory>
#include <string>

#include "platform/file.h"

namespace scenario::strumenti {
namespace {

// A profile file for the plan's reader: its size as it was when opened, its bytes read
// where the reader asks.
class FileProfilo : public ByteProfilo {
public:
    explicit FileProfilo(const std::filesystem::path& file) : file_(apri_in_lettura(file)) {}
    size_t dimensione() const override { return static_cast<size_t>(file_->dimensione()); }
    size_t leggi(size_t da, unsigned char* dove, size_t n) override {
        return file_->leggi(da, dove, n);
    }

private:
    std::unique_ptr<Disco::Lettura> file_;
};

// The kind first, as every read does: a FIFO is never waited on, a device never read;
// then the size, before a byte is read.
void leggibile_entro_il_limite(const std::filesystem::path& file, GenereFile genere) {
    if (const auto motivo = motivo_se_illeggibile(file))
        throw ErroreFileScenario(utf8_del_percorso(file) + ": " + *motivo);
    if (const auto byte = byte_del_file(file)) entro_il_limite(file, *byte, genere);
}

}  // namespace

Piano leggi_piano(const std::filesystem::path& file) {
    leggibile_entro_il_limite(file, GenereFile::profilo);
    try {
        FileProfilo byte(file);
        Piano p = Piano::da_byte(byte);
        if (p.L() < 0) throw file_vuoto(file);
        return p;
    } catch (const ErroreFile& e) {
        throw ErroreFileScenario(utf8_del_percorso(file) + ": " + e.motivo());
    } catch (const ErroreDecodifica& e) {
        throw file_indecifrabile(file, e);
    }
}

FileScenario leggi_file_scenario(const std::filesystem::path& file, GenereFile genere) {
    if (!motivo_se_illeggibile(file))
        if (const auto byte = byte_del_file(file)) entro_il_limite(file, *byte, genere);
    std::string byte;
    try {
        // Bounded again while read: a file that grows meanwhile is not read on.
        byte = leggi_file(file, byte_massimi(genere));
    } catch (const ErroreFile& e) {
        throw ErroreFileScenario(utf8_del_percorso(file) + ": " + e.motivo());
    }
    return decodifica_file_scenario(file, genere, byte);
}

}  // namespace scenario::strumenti
