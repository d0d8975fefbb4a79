#pragma once
// The interface of a run on a display: the busy window and the message boxes, drawn
// with FLTK. Only programs link it; the compiler library knows the interface alone.
#include <memory>
#include <string>

#include "platform/aspetto_attesa.h"
#include "platform/interfaccia.h"

class Fl_Window;

namespace scenario {

class InterfacciaFinestra : public Interfaccia {
public:
    // The window interface on the display that DISPLAY names; nothing when that display
    // cannot be opened. Never prints and never ends the program: the toolkit gets the
    // display only after it has been opened here.
    static std::unique_ptr<InterfacciaFinestra> apri();

    ~InterfacciaFinestra() override;
    void mostra_attesa() override;
    void mostra_errore(const std::string& testo) override;
    void mostra_errore_fatale(const std::string& testo) override;

private:
    InterfacciaFinestra() = default;
    std::unique_ptr<Fl_Window> attesa_;
};

}  // namespace scenario
