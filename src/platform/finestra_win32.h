#pragma once
// The interface of a run on a Windows desktop: the busy window and the message box drawn
// by the system's own controls (a window with a static label, the system's message box),
// so that nothing but the program is shipped.
#include <memory>
#include <string>

#include "platform/aspetto_attesa.h"
#include "platform/interfaccia.h"

// The system's handle types, as <windows.h> declares them, kept out of this header.
struct HWND__;
struct HFONT__;

namespace scenario {

class InterfacciaWin32 : public Interfaccia {
public:
    // The interface with its busy window made but not shown; nothing when the system
    // makes no window (no desktop to draw on, as under Wine without an X display).
    static std::unique_ptr<InterfacciaWin32> apri();

    ~InterfacciaWin32() override;
    InterfacciaWin32(const InterfacciaWin32&) = delete;
    InterfacciaWin32& operator=(const InterfacciaWin32&) = delete;

    void mostra_attesa() override;
    // The box, owned by the busy window when it is up; on standard error when the system
    // shows no box.
    void mostra_errore(const std::string& testo) override;
    void mostra_errore_fatale(const std::string& testo) override;

private:
    InterfacciaWin32(HWND__* attesa, HFONT__* carattere) : attesa_(attesa), carattere_(carattere) {}
    HWND__* attesa_;
    HFONT__* carattere_;
    InterfacciaConsole console_;
};

// The default title of the application's boxes: the program's file name without its
// extension, as the program is called; empty when the system does not say it.
std::wstring titolo_applicazione_win32();

}  // namespace scenario
