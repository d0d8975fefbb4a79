/*
 * Starts an Xvfb server for a test and reads windows back as pixels through Xlib. ServerX forks
 * the server, learns its display number from a pipe and stops it when destroyed. It does not set
 * DISPLAY, which Schermo connects to, so a test must put nome() there before building a Schermo.
 * The window found by title with cerca or attendi is then passed to cattura.
 */
#include "prova/server_x.h"

#include <X11/Xutil.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <stdexcept>
#include <thread>

namespace scenario::prova {

namespace {

// Reads the display number Xvfb writes to its -displayfd pipe once it is ready.
std::string leggi_numero(int fd, int millisecondi) {
    std::string numero;
    pollfd p{fd, POLLIN, 0};
    // The timeout holds for each byte, not for the whole number. If the server ends early, read
    // returns 0 and the loop stops with what it has.
    while (poll(&p, 1, millisecondi) > 0) {
        char c;
        if (read(fd, &c, 1) != 1 || c == '\n') break;
        numero += c;
    }
    return numero;
}

}  // namespace

ServerX::ServerX() {
    int tubo[2];
    if (pipe(tubo) != 0) throw std::runtime_error("pipe");
    pid_ = fork();
    if (pid_ == 0) {
        prctl(PR_SET_PDEATHSIG, SIGTERM);  // no server outlives a test that crashed
        close(tubo[0]);
        // The descriptor stays open across the exec, so the server can be told its number as text.
        const std::string fd = std::to_string(tubo[1]);
        if (!freopen("/dev/null", "w", stderr) || !freopen("/dev/null", "w", stdout)) _exit(126);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "800x600x24", "-nolisten",
               "tcp", "-noreset", static_cast<char*>(nullptr));
        _exit(127);
    }
    // With this copy left open, the death of the server would not close the pipe, and the read
    // would wait out its 20 seconds.
    close(tubo[1]);
    const std::string numero = leggi_numero(tubo[0], 20000);
    close(tubo[0]);
    if (numero.empty()) {
        // A constructor that throws gets no destructor call, so the child is killed and reaped
        // here.
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        throw std::runtime_error("Xvfb did not start (script/setup installs it)");
    }
    nome_ = ":" + numero;
}

ServerX::~ServerX() {
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
}

Schermo::Schermo() : d_(XOpenDisplay(nullptr)) {
    if (d_ == nullptr) throw std::runtime_error("cannot open the test display");
}

Schermo::~Schermo() {
    XCloseDisplay(d_);
}

Window Schermo::cerca(const std::string& titolo) const {
    Window radice, padre, *figli = nullptr;
    unsigned n = 0;
    Window trovata = 0;
    if (!XQueryTree(d_, DefaultRootWindow(d_), &radice, &padre, &figli, &n)) return 0;
    for (unsigned i = 0; i < n && trovata == 0; ++i) {
        XWindowAttributes a;
        char* nome = nullptr;
        if (XGetWindowAttributes(d_, figli[i], &a) && a.map_state == IsViewable &&
            XFetchName(d_, figli[i], &nome) && nome != nullptr && titolo == nome)
            trovata = figli[i];
        // XFetchName allocates the name, so it is freed for a match and a mismatch alike.
        if (nome != nullptr) XFree(nome);
    }
    if (figli != nullptr) XFree(figli);
    return trovata;
}

Window Schermo::attendi(const std::string& titolo, double secondi) const {
    const auto limite = std::chrono::steady_clock::now() + std::chrono::duration<double>(secondi);
    for (;;) {
        // Searching before looking at the clock gives at least one search, even with a wait of 0.
        if (Window w = cerca(titolo)) return w;
        if (std::chrono::steady_clock::now() > limite) return 0;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

Immagine Schermo::cattura(Window w) const {
    XWindowAttributes a;
    Immagine img;
    if (!XGetWindowAttributes(d_, w, &a)) return img;
    XImage* x = XGetImage(d_, w, 0, 0, static_cast<unsigned>(a.width),
                          static_cast<unsigned>(a.height), AllPlanes, ZPixmap);
    if (x == nullptr) return img;
    img.w = a.width;
    img.h = a.height;
    for (int y = 0; y < img.h; ++y)
        for (int i = 0; i < img.w; ++i) {
            // The shifts expect eight bits per colour with red highest: 0x336699 becomes 51, 102,
            // 153. Pixels are stored row by row, the order Immagine::at indexes.
            const unsigned long p = XGetPixel(x, i, y);
            img.pixel.push_back({static_cast<int>((p & x->red_mask) >> 16),
                                 static_cast<int>((p & x->green_mask) >> 8),
                                 static_cast<int>(p & x->blue_mask)});
        }
    XDestroyImage(x);
    return img;
}

}  // namespace scenario::prova
