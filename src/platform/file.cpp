// The file operations of file.h, each handed to the Disco in use.
#include "platform/file.h"

#include "platform/percorso.h"

namespace scenario {

// Forwards the file operations to whichever Disco disco() returns when they are called, so a test
// can swap the disk without touching callers. Durable writes go through SostituzioneInsieme:
// aggiungi hands each file's bytes to the group, and nothing takes its final name until a conferma
// call. Intermediate writes, reads and queries skip the group and go straight to the disk. The
// error types keep path and reason apart for callers, while what() joins them as path, colon,
// reason.
ErroreFile::ErroreFile(const std::filesystem::path& file, const std::string& motivo)
    : std::runtime_error(utf8_del_percorso(file) + ": " + motivo), file_(file), motivo_(motivo) {}

ErroreDestinazione::ErroreDestinazione(const std::filesystem::path& file, const std::string& motivo)
    : ErroreFile(file, motivo) {}

void sostituisci_file(const std::filesystem::path& destinazione, std::string_view contenuto) {
    // A group of one: if either call below throws, unwinding destroys s and the unconfirmed group
    // with it.
    SostituzioneInsieme s;
    s.aggiungi(destinazione, contenuto);
    s.conferma();
}

void sostituisci_file_a_pezzi(const std::filesystem::path& destinazione,
                              const ProduciFile& produci) {
    SostituzioneInsieme s;
    s.aggiungi(destinazione, produci);
    s.conferma();
}

// The group comes from the disk in use at this moment; later calls go through gruppo_, so
// switching disks afterwards does not move it.
SostituzioneInsieme::SostituzioneInsieme() : gruppo_(disco().gruppo()) {}

SostituzioneInsieme::~SostituzioneInsieme() = default;

void SostituzioneInsieme::aggiungi(const std::filesystem::path& destinazione,
                                   std::string_view contenuto) {
    // The lambda holds only a view, so the caller's bytes must stay alive until this call returns.
    aggiungi(destinazione, [contenuto](const ScriviPezzo& scrivi) { scrivi(contenuto); });
}

void SostituzioneInsieme::aggiungi(const std::filesystem::path& destinazione,
                                   const ProduciFile& produci) {
    gruppo_->aggiungi(destinazione, produci);
}

void SostituzioneInsieme::rimuovi_orfani_di(const std::filesystem::path& destinazione) {
    gruppo_->rimuovi_orfani_di(destinazione);
}

void SostituzioneInsieme::conferma() {
    gruppo_->conferma();
}

bool SostituzioneInsieme::conferma_se_assenti() {
    return gruppo_->conferma_se_assenti();
}

void sostituisci_file_intermedio(const std::filesystem::path& destinazione,
                                 std::string_view contenuto) {
    disco().sostituisci_intermedio(destinazione,
                                   [contenuto](const ScriviPezzo& scrivi) { scrivi(contenuto); });
}

// The content is added before the name is tested, so a false result comes after the bytes were
// handed over.
bool crea_file_nuovo(const std::filesystem::path& destinazione, std::string_view contenuto) {
    SostituzioneInsieme s;
    s.aggiungi(destinazione, contenuto);
    return s.conferma_se_assenti();
}

std::optional<std::string> destinazione_rifiutata(const std::filesystem::path& destinazione) {
    return disco().destinazione_rifiutata(destinazione);
}

bool file_esiste(const std::filesystem::path& file) {
    return disco().file_esiste(file);
}

void elimina_se_esiste(const std::filesystem::path& file) {
    disco().elimina_se_esiste(file);
}

bool voce_presente(const std::filesystem::path& nome) {
    return disco().voce_presente(nome);
}

// An optional holding false still converts to true in a condition, so callers must look at the
// value inside.
std::optional<bool> stesso_file(const std::filesystem::path& a, const std::filesystem::path& b) {
    return disco().stesso_file(a, b);
}

void crea_cartella(const std::filesystem::path& cartella) {
    disco().crea_cartella(cartella);
}

std::optional<std::string> motivo_se_illeggibile(const std::filesystem::path& file) {
    return disco().motivo_se_illeggibile(file);
}

std::optional<uintmax_t> byte_del_file(const std::filesystem::path& file) {
    return disco().byte_del_file(file);
}

std::unique_ptr<Disco::Lettura> apri_in_lettura(const std::filesystem::path& file) {
    return disco().apri_in_lettura(file);
}

std::optional<Disco::Impronta> impronta_file(const std::filesystem::path& file) {
    return disco().impronta(file);
}

// The limit is inclusive: a 10-byte file passes with 10 and throws ErroreFile with 9.
std::string leggi_file(const std::filesystem::path& file, size_t byte_massimi) {
    return disco().leggi(file, byte_massimi);
}

std::string leggi_file(const std::filesystem::path& file) {
    return disco().leggi(file, std::nullopt);
}

}  // namespace scenario
