#pragma once
// The host's files on Windows: the promises of disco.h kept with temporary files moved
// over their final names (MoveFileExW), FlushFileBuffers, and LockFileEx on a hidden
// lock file. file.h and blocco.h say what each promise is; disco_windows.cpp says where
// Windows keeps one differently from POSIX.
#include "platform/disco.h"
#include "platform/scarico_anticipato.h"

namespace scenario {

class DiscoWindows : public Disco {
public:
    DiscoWindows();
    // With `scarica_anticipata` in the place of FlushFileBuffers for the early flushes of
    // a large file (a test's disk hands in one that fails).
    explicit DiscoWindows(ScaricoAnticipato::Scarica scarica_anticipata);
    // The host's own early flush (FlushFileBuffers): 0, or GetLastError.
    static int scarica_file(ScaricoAnticipato::Descrittore file);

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
