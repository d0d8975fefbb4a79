#pragma once
// The host's files behind one seam. Every file operation of a run goes through the
// Disco in use: the host's own (disco_host.h) unless a test has put another in its
// place, one that fails or ends the process at the byte it chooses (prova/disco_guasto.h).
// The operations are the run's promises, not the host's calls: a group of files replaced
// whole or not at all, a folder locked against other runs, a file read whole. How a host
// keeps each promise (temporary names and renames, a lock file) is its implementation's.
// Each operation throws ErroreFile (file.h) naming the file that failed.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace scenario {

// Hands one piece of a file's content, in order, to the file being written.
using ScriviPezzo = std::function<void(std::string_view)>;
// Produces a file's content, piece by piece, through the ScriviPezzo it is given.
using ProduciFile = std::function<void(const ScriviPezzo&)>;

class Disco {
public:
    virtual ~Disco() = default;

    // Several files replaced together, as SostituzioneInsieme (file.h) promises. Dropped
    // unconfirmed, it leaves every final file as it was.
    class Gruppo {
    public:
        virtual ~Gruppo() = default;
        virtual void aggiungi(const std::filesystem::path& destinazione,
                              const ProduciFile& produci) = 0;
        virtual void rimuovi_orfani_di(const std::filesystem::path& destinazione) = 0;
        virtual void conferma() = 0;
        virtual bool conferma_se_assenti() = 0;
    };
    virtual std::unique_ptr<Gruppo> gruppo() = 0;

    // A file replaced whole but not made durable (sostituisci_file_intermedio).
    virtual void sostituisci_intermedio(const std::filesystem::path& destinazione,
                                        const ProduciFile& produci) = 0;

    // A folder's lock, held for as long as the object lives; its end releases it.
    class Blocco {
    public:
        virtual ~Blocco() = default;
    };
    // What an attempt on a folder's lock got: the lock; or none, because another
    // process holds it (`occupato`, only when not waiting) or because the folder can
    // hold no new file (read-only, missing: no run can write there either).
    struct Presa {
        std::unique_ptr<Blocco> blocco;
        bool occupato = false;
    };
    // The lock of `cartella`, whose lock file is `file`. Waiting, `in_attesa` is called
    // once before the wait when another process holds it.
    virtual Presa blocca(const std::filesystem::path& file, bool attendi,
                         const std::function<void()>& in_attesa) = 0;

    // A file open for reading a piece at a time where its reader asks (a file too large
    // to hold whole): its size when it was opened, and up to `n` of its bytes from `da`,
    // fewer only at its end. Both throw ErroreFile naming the file.
    class Lettura {
    public:
        virtual ~Lettura() = default;
        virtual uintmax_t dimensione() const = 0;
        virtual size_t leggi(uintmax_t da, unsigned char* dove, size_t n) = 0;
    };
    // Only an ordinary file opens, as motivo_se_illeggibile says.
    virtual std::unique_ptr<Lettura> apri_in_lettura(const std::filesystem::path& file) = 0;

    // What tells that a file was saved again: its identity, size and time of change (a
    // new file renamed over it, or a rewrite in place, changes one of them).
    struct Impronta {
        uintmax_t dispositivo = 0;
        uintmax_t identita = 0;
        uintmax_t byte = 0;
        long long ns = 0;
        bool operator==(const Impronta&) const = default;
    };
    // None while the file is absent or cannot be looked at.
    virtual std::optional<Impronta> impronta(const std::filesystem::path& file) = 0;

    // The reads and checks of file.h, as they say.
    virtual std::string leggi(const std::filesystem::path& file,
                              std::optional<size_t> byte_massimi) = 0;
    virtual std::optional<std::string> motivo_se_illeggibile(const std::filesystem::path& file) = 0;
    virtual std::optional<uintmax_t> byte_del_file(const std::filesystem::path& file) = 0;
    virtual bool file_esiste(const std::filesystem::path& file) = 0;
    virtual std::optional<std::string> destinazione_rifiutata(
        const std::filesystem::path& destinazione) = 0;
    virtual void elimina_se_esiste(const std::filesystem::path& file) = 0;
    virtual bool voce_presente(const std::filesystem::path& nome) = 0;
    virtual std::optional<bool> stesso_file(const std::filesystem::path& a,
                                            const std::filesystem::path& b) = 0;
    virtual void crea_cartella(const std::filesystem::path& cartella) = 0;
};

// The Disco in use: the host's, unless a DiscoInUso has put another in its place.
Disco& disco();

// Puts `d` in use for as long as the object lives (a test's, before the run it tests
// starts; never while a file operation is under way on another thread).
class DiscoInUso {
public:
    explicit DiscoInUso(Disco& d);
    ~DiscoInUso();
    DiscoInUso(const DiscoInUso&) = delete;
    DiscoInUso& operator=(const DiscoInUso&) = delete;

private:
    Disco* prima_;
};

}  // namespace scenario
