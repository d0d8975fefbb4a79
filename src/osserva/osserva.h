#pragma once
// scenario-watch's work on every save: the two descriptions checked and compiled through
// scenario-compile's own step (the binary files and the driver's documents written
// together, only without a status; the notes' findings with the checker's), and the
// page's data made from the files just written. A failed round keeps the last good
// data, marked as old.
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>

namespace scenario::strumenti {

struct OpzioniOsserva {
    std::string file_linea, file_treno;  // as the command line gave them
    std::string nome_linea, nome_treno;
    std::filesystem::path cartella = ".";
};

// What the open pages are sent: a version that grows with every round, the page's
// data of the last good compile (empty before the first), whether it is old (the last
// round failed), and the round's findings and status as JSON.
struct StatoOsserva {
    uint64_t versione = 0;
    std::string dati;
    bool vecchio = false;
    std::string segnalazioni = "[]";
    std::string esito;
};

class Osservatore {
public:
    explicit Osservatore(OpzioniOsserva o) : o_(std::move(o)) {}

    // One round: check, compile, write, read back. Never throws for what an author's
    // files hold; the round's outcome is in the state, and a line for the terminal is
    // returned.
    std::string ricompila();

    StatoOsserva stato() const;
    // The state once its version is past `versione`, or at `attesa_ms` whatever it is.
    StatoOsserva attendi_dopo(uint64_t versione, int attesa_ms) const;
    // Wakes every waiting request, for the end of the program.
    void sveglia();

private:
    void pubblica(StatoOsserva s);

    OpzioniOsserva o_;
    mutable std::mutex m_;
    mutable std::condition_variable cambiato_;
    StatoOsserva stato_;
    bool chiuso_ = false;
};

}  // namespace scenario::strumenti
