// The help book "shelp": HTML pages under <home>/help shown with the toolkit's
// help viewer, and the context help of the controls.
#pragma once

#include <wx/window.h>

#include <string>

namespace kelvo {

// Installs the context-help provider (before any control gets a help text).
void install_help_provider();
// Opens the book for a Help menu identifier (3 context help, 4 contents,
// 5 getting started, 6 Kelvo, 7 tutorials, 9 Sudoku); false for other ids.
bool show_help(wxWindow* parent, const std::string& home, int id);

}  // namespace kelvo
