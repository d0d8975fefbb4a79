#pragma once
// Test support: the host's disk with the faults a test asks for. Every operation goes
// to the host's own (DiscoHost) but for the bytes of the files written and the early
// flushes of a large file, which fail, or end the process, where the test says. Put in
// use with DiscoInUso (platform/disco.h); a kill is seen from a parent process
// (in_figlio, prova/processo.h), which then finds the folder as a crash leaves it.
#include <atomic>
#include <optional>
#include <string>

#include "platform/disco_host.h"

namespace scenario::prova {

class DiscoGuasto : public Disco {
public:
    DiscoGuasto();

    // Each file whose name ends in `coda` gets its first `byte` bytes written, and then
    // the process is killed (SIGKILL), as a crash or a power cut would end it.
    void uccidi_dopo(std::string coda, size_t byte);
    // The disk has room for `byte` bytes more of new files in all: a write beyond fails
    // as a full disk's does (ENOSPC), with the bytes that fit written.
    void spazio(size_t byte);
    // Every early flush of a large file fails with `errore`, the host's code (errno,
    // GetLastError).
    void scarico_anticipato_fallisce(int errore);
    // How many early flushes were asked for.
    int scarichi_anticipati() const { return scarichi_; }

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
    class GruppoGuasto;
    // `produci` with the faults in place between it and the file it writes.
    ProduciFile con_guasti(const std::filesystem::path& destinazione, const ProduciFile& produci);
    // The early flush of the host's disk, failing when the test says.
    int scarica(ScaricoAnticipato::Descrittore fd);

    DiscoHost host_;
    std::string coda_;
    std::optional<size_t> uccidi_dopo_;
    std::optional<size_t> spazio_;
    std::atomic<int> errore_scarico_{0};
    std::atomic<int> scarichi_{0};
};

}  // namespace scenario::prova
