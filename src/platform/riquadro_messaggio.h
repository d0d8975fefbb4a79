#pragma once
// The modal message box: one text, exactly as given, and a single OK button.
#include <FL/Fl_Window.H>

#include <memory>
#include <string>

namespace scenario {

// Builds the box, not shown yet. The text is drawn as it stands: no '@' symbols,
// leading blanks kept. OK, Return and Escape close it.
std::unique_ptr<Fl_Window> crea_riquadro(const std::string& testo, const std::string& titolo);

// Shows the box and returns when it is closed.
void mostra_riquadro(const std::string& testo, const std::string& titolo);

// The platform's default title of the application's boxes: the program's name.
std::string titolo_applicazione();

}  // namespace scenario
