// The help book "shelp": HTML pages under <home>/help shown with the toolkit's
// help viewer, and Context Help, which explains the next thing clicked.
#pragma once

#include <wx/window.h>

#include <string>

namespace kelvo {

// Installs the help-text provider (before any control gets a help text).
void install_help_provider();
// Opens the book for a Help menu identifier (3 context help, 4 contents,
// 5 getting started, 6 Kelvo, 7 tutorials, 9 Sudoku); false for other ids.
bool show_help(wxWindow* parent, const std::string& home, int id);
// Opens the book at a page of <home>/help, "name.html" or "name.html#anchor";
// false (and a logged error) when the book or the page is missing.
bool show_help_page(wxWindow* parent, const std::string& home, const std::string& page);

}  // namespace kelvo
