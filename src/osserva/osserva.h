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

// The compile's own options, as scenario-compile's command line gives them: the folder
// is written as that program would write it with the same options.
struct OpzioniOsserva {
    std::string file_linea, file_treno;  // as the command line gave them
    std::string nome_linea, nome_treno;
    std::filesystem::path cartella = ".";
    bool con_profilo = true;        // false with --no-profile: no profile written, no plan drawn
    bool con_documenti = true;      // false with --no-documents
    bool scrivi_con_stato = false;  // --write-on-error: the files written whatever the status
    bool avvisi_errori = false;     // --werror: any finding holds the files back
    bool silenzioso = false;        // --quiet: the terminal shows no warning (the page does)
    bool attende = true;            // false with --no-wait: a folder in use fails the round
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
