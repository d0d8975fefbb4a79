#pragma once
// The busy window: caption "Form1" and the label "Attendere", nothing else.
#include <FL/Fl_Window.H>

namespace scenario {

class FinestraAttesa : public Fl_Window {
public:
    FinestraAttesa();
    // True once the toolkit has painted the window on the screen.
    bool disegnata() const { return disegnata_; }

protected:
    void draw() override;

private:
    bool disegnata_ = false;
};

}  // namespace scenario
