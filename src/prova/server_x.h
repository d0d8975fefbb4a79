#pragma once
// Test helpers: an X server of the test's own, and a look at what it shows.
#include <X11/Xlib.h>
#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

namespace scenario::prova {

// An Xvfb server on a display number it picks itself (race-free with parallel tests),
// never the developer's display. Stopped with the object.
class ServerX {
public:
    ServerX();  // throws std::runtime_error when Xvfb does not start
    ~ServerX();
    ServerX(const ServerX&) = delete;
    ServerX& operator=(const ServerX&) = delete;
    const std::string& nome() const { return nome_; }  // ":N"

private:
    pid_t pid_ = -1;
    std::string nome_;
};

struct Colore {
    int r, g, b;
    bool operator==(const Colore&) const = default;
    int luminosita() const { return (r * 299 + g * 587 + b * 114) / 1000; }
};

struct Immagine {
    int w = 0, h = 0;
    std::vector<Colore> pixel;
    Colore at(int x, int y) const { return pixel[static_cast<size_t>(y * w + x)]; }
    bool operator==(const Immagine&) const = default;
};

// A connection of the test's own to the display DISPLAY names.
class Schermo {
public:
    Schermo();
    ~Schermo();
    Schermo(const Schermo&) = delete;
    Schermo& operator=(const Schermo&) = delete;
    Display* d() const { return d_; }

    // The viewable top-level window with caption `titolo`, or 0.
    Window cerca(const std::string& titolo) const;
    // Waits up to `secondi` for it.
    Window attendi(const std::string& titolo, double secondi) const;
    // The pixels of window `w` as the screen shows them.
    Immagine cattura(Window w) const;

private:
    Display* d_;
};

}  // namespace scenario::prova
