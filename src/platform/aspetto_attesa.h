#pragma once
// The busy window's look, the same on every host: its caption, its one label and their
// pixel geometry, from the twips of its layout at 15 twips per pixel.

namespace scenario {

struct Rettangolo {
    int x, y, w, h;
};
inline constexpr int larghezza_attesa = 280;  // client area, 4200 twips
inline constexpr int altezza_attesa = 179;    // 2688 twips
inline constexpr Rettangolo riquadro_etichetta{64, 64, 177, 53};
inline constexpr int dimensione_etichetta = 32;  // 24 points at 96 dots per inch
inline constexpr const char* titolo_attesa = "Form1";
inline constexpr const char* testo_attesa = "Attendere";

}  // namespace scenario
