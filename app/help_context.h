// Context Help: after "Help > Context Help" the pointer becomes a question
// arrow and the next click, on any control, the board or a menu item, does not
// act: it opens a small pop-up ("Kelvo Context Help") with that thing's help
// text and a link to its page of the help book. Escape cancels the pick, and
// a click on another window (the help book, a dialog) ends it and acts. The
// pop-up closes on Escape, on its Close link, or on a click elsewhere in the
// program, and that click acts as usual.
#pragma once

#include <wx/window.h>

#include <string>

namespace kelvo {

// Starts picking; frame is the main window, home the program's home directory.
void begin_context_help(wxWindow* frame, const std::string& home);

// What the help pop-up says about a thing of the window.
struct HelpTopic {
  wxString title;
  wxString text;
  std::string page;  // "name.html#anchor" in the help book
};

// The topic of a window of the main frame (the innermost window under the
// pointer); a window without a topic of its own takes its parent's.
HelpTopic topic_of_window(wxWindow* w);
// The topic of a main-menu item, from its label and status-bar help; false
// for an identifier that is not in the menu table.
bool topic_of_menu_item(int id, HelpTopic& out);

}  // namespace kelvo
