/*
 * A disk for tests that passes its work to the host's disk and injects faults on the way. The
 * written bytes go through con_guasti, which can kill the process at a given byte or report a full
 * disk; the early flush goes through scarica, which can return a chosen error. The faults are set
 * beforehand with uccidi_dopo, spazio and scarico_anticipato_fallisce. The remaining operations
 * reach the host unchanged.
 */
#include "prova/disco_guasto.h"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/file.h"
#include "platform/motivo.h"

namespace scenario::prova {

namespace {

// The length is compared first, because the subtraction would wrap round for a name shorter than
// the ending.
bool finisce_con(const std::string& nome, const std::string& coda) {
    return nome.size() >= coda.size() &&
           nome.compare(nome.size() - coda.size(), coda.size(), coda) == 0;
}

}  // namespace

// The host's group, with each file's bytes passing through the faults.
class DiscoGuasto::GruppoGuasto : public Disco::Gruppo {
public:
    GruppoGuasto(DiscoGuasto& disco, std::unique_ptr<Gruppo> host)
        : disco_(disco), host_(std::move(host)) {}
    void aggiungi(const std::filesystem::path& destinazione, const ProduciFile& produci) override {
        host_->aggiungi(destinazione, disco_.con_guasti(destinazione, produci));
    }
    void rimuovi_orfani_di(const std::filesystem::path& destinazione) override {
        host_->rimuovi_orfani_di(destinazione);
    }
    void conferma() override { host_->conferma(); }
    bool conferma_se_assenti() override { return host_->conferma_se_assenti(); }

private:
    // Only a reference, so the group must not outlive the disk that made it.
    DiscoGuasto& disco_;
    std::unique_ptr<Gruppo> host_;
};

// The callback keeps this pointer, so the object must stay where it was built for as long as host_
// can call it.
DiscoGuasto::DiscoGuasto()
    : host_([this](ScaricoAnticipato::Descrittore fd) { return scarica(fd); }) {}

void DiscoGuasto::uccidi_dopo(std::string coda, size_t byte) {
    coda_ = std::move(coda);
    uccidi_dopo_ = byte;
}

void DiscoGuasto::spazio(size_t byte) {
    spazio_ = byte;
}

void DiscoGuasto::scarico_anticipato_fallisce(int errore) {
    errore_scarico_ = errore;
}

// Counts the call even when it is made to fail. An error of 0 means no fault, and the host's real
// flush runs.
int DiscoGuasto::scarica(ScaricoAnticipato::Descrittore fd) {
    ++scarichi_;
    if (const int errore = errore_scarico_) return errore;
    return DiscoHost::scarica_file(fd);
}

ProduciFile DiscoGuasto::con_guasti(const std::filesystem::path& destinazione,
                                    const ProduciFile& produci) {
    // Whether the file is a target is settled here, from its name alone, so uccidi_dopo must be
    // called before the file is added.
    const bool da_uccidere = uccidi_dopo_ && finisce_con(destinazione.filename().string(), coda_);
    return [this, destinazione, produci, da_uccidere](const ScriviPezzo& scrivi) {
        // This count starts afresh each time the producer runs, and SIZE_MAX stands for no kill.
        // spazio_ belongs to the disk instead, and goes on shrinking from file to file.
        size_t prima_di_uccidere = da_uccidere ? *uccidi_dopo_ : SIZE_MAX;
        produci([&](std::string_view pezzo) {
            // The bytes that go before the fault, then the fault: the kill first, as a
            // process killed at that byte never sees the disk fill.
            const size_t posto = spazio_ ? std::min(*spazio_, pezzo.size()) : pezzo.size();
            // With 100 bytes of space, a kill after 60 and a piece of 80, posto is 80 and passano
            // 60: the host gets 60 bytes, then the process is killed. With 50 bytes of space and
            // no kill, 50 pass and ErroreFile is thrown.
            const size_t passano = std::min(posto, prima_di_uccidere);
            scrivi(pezzo.substr(0, passano));
            if (spazio_) *spazio_ -= passano;
            if (prima_di_uccidere != SIZE_MAX) prima_di_uccidere -= passano;
            // A piece that ends exactly at the limit still succeeds; the fault comes with the next
            // byte.
            if (passano == pezzo.size()) return;
            // SIGKILL cannot be caught, so no destructor or cleanup runs and the files stay as
            // they were at that byte.
            if (prima_di_uccidere == 0) ::kill(::getpid(), SIGKILL);
            throw ErroreFile(destinazione, motivo_di_errno(ENOSPC));
        });
    };
}

std::unique_ptr<Disco::Gruppo> DiscoGuasto::gruppo() {
    return std::make_unique<GruppoGuasto>(*this, host_.gruppo());
}

void DiscoGuasto::sostituisci_intermedio(const std::filesystem::path& destinazione,
                                         const ProduciFile& produci) {
    host_.sostituisci_intermedio(destinazione, con_guasti(destinazione, produci));
}

// From here down the calls go straight to the host: locks, reads and checks meet no fault.
Disco::Presa DiscoGuasto::blocca(const std::filesystem::path& file, bool attendi,
                                 const std::function<void()>& in_attesa) {
    return host_.blocca(file, attendi, in_attesa);
}

std::unique_ptr<Disco::Lettura> DiscoGuasto::apri_in_lettura(const std::filesystem::path& file) {
    return host_.apri_in_lettura(file);
}

std::optional<Disco::Impronta> DiscoGuasto::impronta(const std::filesystem::path& file) {
    return host_.impronta(file);
}

std::string DiscoGuasto::leggi(const std::filesystem::path& file,
                               std::optional<size_t> byte_massimi) {
    return host_.leggi(file, byte_massimi);
}

std::optional<std::string> DiscoGuasto::motivo_se_illeggibile(const std::filesystem::path& file) {
    return host_.motivo_se_illeggibile(file);
}

std::optional<uintmax_t> DiscoGuasto::byte_del_file(const std::filesystem::path& file) {
    return host_.byte_del_file(file);
}

bool DiscoGuasto::file_esiste(const std::filesystem::path& file) {
    return host_.file_esiste(file);
}

std::optional<std::string> DiscoGuasto::destinazione_rifiutata(
    const std::filesystem::path& destinazione) {
    return host_.destinazione_rifiutata(destinazione);
}

// Removing a file gives nothing back to spazio_, which grows only if spazio is called again.
void DiscoGuasto::elimina_se_esiste(const std::filesystem::path& file) {
    host_.elimina_se_esiste(file);
}

bool DiscoGuasto::voce_presente(const std::filesystem::path& nome) {
    return host_.voce_presente(nome);
}

std::optional<bool> DiscoGuasto::stesso_file(const std::filesystem::path& a,
                                             const std::filesystem::path& b) {
    return host_.stesso_file(a, b);
}

// A new folder takes nothing from spazio_, so it can be made even when no byte is left.
void DiscoGuasto::crea_cartella(const std::filesystem::path& cartella) {
    host_.crea_cartella(cartella);
}

}  // namespace scenario::prova
