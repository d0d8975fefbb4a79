#pragma once
// The host's files on a POSIX system (Linux): the promises of disco.h kept with
// temporary files renamed or swapped over their final names, fsync, and an flock on a
// hidden lock file. file.h and blocco.h say what each promise is.
#include "platform/disco.h"
#include "platform/scarico_anticipato.h"

namespace scenario {

class DiscoPosix : public Disco {
public:
    DiscoPosix();
    // With `scarica_anticipata` in the place of fdatasync for the early flushes of a
    // large file (a test's disk hands in one that fails).
    explicit DiscoPosix(ScaricoAnticipato::Scarica scarica_anticipata);
    // The host's own early flush (fdatasync): 0, or errno.
    static int scarica_file(int fd);

    std::unique_ptr<Gruppo> gruppo() override;
    void sostituisci_intermedio(const std::filesystem::path& destinazione,
                                const ProduciFile& produci) override;
    Presa blocca(const std::filesystem::path& file, bool attendi,
                 const std::function<void()>& in_attesa) override;
    std::unique_ptr<Lettura> apri_in_lettura(const std::filesystem::path& file) override;
    std::optional<Impronta> impronta(const std::filesystem::path& file) override;
    std::string leggi(const std::filesystem::path& file,
                      std::optional<size_t> byte_massimi) override;
    std::optional<std::string> motivo_se_illeggibile(const std::filesystem::path& file) override;
    std::optional<uintmax_t> byte_del_file(const std::filesystem::path& file) override;
    bool file_esiste(const std::filesystem::path& file) override;
    std::optional<std::string> destinazione_rifiutata(
        const std::filesystem::path& destinazione) override;
    void elimina_se_esiste(const std::filesystem::path& file) override;
    bool voce_presente(const std::filesystem::path& nome) override;
    std::optional<bool> stesso_file(const std::filesystem::path& a,
                                    const std::filesystem::path& b) override;
    void crea_cartella(const std::filesystem::path& cartella) override;

private:
    ScaricoAnticipato::Scarica scarica_;
};

}  // namespace scenario
