#include "dump/lettura_file.h"

#include <cerrno>
#include <cstdio>
#include <memory>
#include <string>

#include "platform/file.h"
#include "platform/motivo.h"

namespace scenario::strumenti {
namespace {

struct ChiudiFile {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

// A profile file for the plan's reader: its size as it was when opened, its bytes read
// where the reader asks.
class FileProfilo : public ByteProfilo {
public:
    explicit FileProfilo(const std::filesystem::path& file)
        : file_(file), f_(std::fopen(file.c_str(), "rb")) {
        if (!f_) throw ErroreFile(file, "non si apre in lettura: " + motivo_di_errno(errno));
        std::error_code ec;
        dimensione_ = static_cast<size_t>(std::filesystem::file_size(file, ec));
        if (ec) throw ErroreFile(file, motivo_di_errno(ec.value()));
    }
    size_t dimensione() const override { return dimensione_; }
    size_t leggi(size_t da, unsigned char* dove, size_t n) override {
        if (std::fseek(f_.get(), static_cast<long>(da), SEEK_SET) != 0)
            throw ErroreFile(file_, "non si legge: " + motivo_di_errno(errno));
        return std::fread(dove, 1, n, f_.get());
    }

private:
    std::filesystem::path file_;
    std::unique_ptr<std::FILE, ChiudiFile> f_;
    size_t dimensione_ = 0;
};

// The kind first, as every read does: a FIFO is never waited on, a device never read;
// then the size, before a byte is read.
void leggibile_entro_il_limite(const std::filesystem::path& file, GenereFile genere) {
    if (const auto motivo = motivo_se_illeggibile(file))
        throw ErroreFileScenario(file.string() + ": " + *motivo);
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
        throw ErroreFileScenario(file.string() + ": " + e.motivo());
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
        throw ErroreFileScenario(file.string() + ": " + e.motivo());
    }
    return decodifica_file_scenario(file, genere, byte);
}

}  // namespace scenario::strumenti
