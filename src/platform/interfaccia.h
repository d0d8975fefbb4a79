#pragma once
// What a user sees of a run: the busy window, the error box, the report of a fatal
// error. The compiler talks only to this interface; the program chooses, once at
// start-up, the window on a display or standard error without one.
#include <memory>
#include <string>

namespace scenario {

class Interfaccia {
public:
    virtual ~Interfaccia() = default;
    // Shows the window with its label and paints it at once; the run does not wait.
    virtual void mostra_attesa() = 0;
    // Shows `testo` in a modal box with one OK button and returns when it is closed.
    virtual void mostra_errore(const std::string& testo) = 0;
    // Reports a failure that ends the run (a file that cannot be written): on standard
    // error, with a display too, and without waiting for anything.
    virtual void mostra_errore_fatale(const std::string& testo) = 0;
};

// Without a display: "Attendere" and the messages go to standard error.
class InterfacciaConsole : public Interfaccia {
public:
    void mostra_attesa() override;
    void mostra_errore(const std::string& testo) override;
    void mostra_errore_fatale(const std::string& testo) override;
};

// The interface for this host: the window when a display can be opened, else the console.
std::unique_ptr<Interfaccia> crea_interfaccia();

}  // namespace scenario
