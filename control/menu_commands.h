// What the menu and tool-button commands ask of the engine.
//
// Most commands only store a command word bit (o_command, p_command) that the
// engine loop polls; menu_execute does that part, as the command's row in
// control/command_table.h says, so it can be tested without a window. The
// stop protocol lives here: while an operation runs (exitflag 0) a command
// that would start work sets exitflag to 1 instead, which stops the
// operation, and posts nothing. Commands that need a window, the clipboard or
// a dialog are left to the GUI (MENU_GUI).
//
// Call with the engine lock held: some commands change engine tables.
#pragma once

#include <cstdint>
#include <string>

namespace kelvo {

struct Engine;

enum MenuResult {
  MENU_POSTED = 0,   // the command word was stored (or the state changed)
  MENU_STOPPED = 1,  // an operation was running: it was asked to stop instead
  MENU_IGNORED = 2,  // not applicable now (cover commands outside the cover view)
  MENU_GUI = 3,      // not a command word: the GUI handles the identifier
};

// Carries out the command of id; MENU_GUI when the GUI must act.
int menu_execute(Engine& e, int id);

// Whether menu_execute(id) touches engine tables (needs the engine lock) rather
// than only the shared command words.
bool menu_needs_lock(int id);

// Paste commands: the o_command bit that reads the paste buffer, or 0.
int32_t paste_command_word(int id);
// Stores clipboard text in the paste buffer and posts the paste command, under
// the stop protocol. Empty text or an identifier that is no paste command
// changes nothing.
int menu_paste(Engine& e, int id, const std::string& text);

// The stop protocol itself: true when the engine is idle; otherwise asks the
// running operation to stop and returns false.
bool idle_or_stop(Engine& e);

}  // namespace kelvo
