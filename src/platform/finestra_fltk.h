#pragma once
// The interface of a run on a display: the busy window and the message boxes, drawn
// with FLTK. Only programs link it; the compiler library knows the interface alone.
#include <memory>
#include <string>

#include "platform/interfaccia.h"

class Fl_Window;

namespace scenario {

// Pixel geometry of the busy window, from its twips at 15 twips per pixel.
struct Rettangolo {
    int x, y, w, h;
};
inline constexpr int larghezza_attesa = 280;  // 4200 twips
inline constexpr int altezza_attesa = 179;    // 2688 twips
inline constexpr Rettangolo riquadro_etichetta{64, 64, 177, 53};
inline constexpr int dimensione_etichetta = 32;  // 24 points at 96 dots per inch
inline constexpr const char* titolo_attesa = "Form1";
inline constexpr const char* testo_attesa = "Attendere";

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
