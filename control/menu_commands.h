// What the menu and tool-button commands ask of the engine.
//
// Most commands only store a command word (o_command, p_command) that the
// engine loop polls; menu_execute does that part so it can be tested without a
// window. The stop protocol lives here: while an operation runs (exitflag 0) a
// command that would start work sets exitflag to 1 instead, which stops the
// operation, and posts nothing. Commands that need a window, the clipboard or
// a dialog are left to the GUI (MENU_GUI).
//
// Call with the engine lock held: some commands change engine tables.
#pragma once

#include <cstdint>
#include <string>

namespace kelvo {

struct Engine;

enum class CmdKind : uint8_t {
  OWord,      // o_command = value, under the stop protocol
  PWord,      // p_command = value, under the stop protocol
  PWordStop,  // p_command = value; a running operation is also stopped
  Marks,      // g_tmpvar = aux, then p_command = value, under the stop protocol
  Stop,       // exitflag = 1
  Cover,      // in the cover-group view: confirm or leave with code value
  Assume,     // set_assume_values(aux), under the stop protocol
  NewGame,    // stop a running batch, else clear the game state and p_command = value
  ApplyLogic, // apply the shown eliminations and assignments (one undo step), then p_command = value when idle
  NewPath,    // a new empty logic path becomes current
  SaveBase,   // keep the current logic as the base, then o_command = value
};

struct MenuCommand {
  int id;
  CmdKind kind;
  int32_t value;
  int32_t aux;
};

enum MenuResult {
  MENU_POSTED = 0,   // the command word was stored (or the state changed)
  MENU_STOPPED = 1,  // an operation was running: it was asked to stop instead
  MENU_IGNORED = 2,  // not applicable now (cover commands outside the cover view)
  MENU_GUI = 3,      // not a command word: the GUI handles the identifier
};

// The command-word entry of an identifier, or nullptr when it has none.
const MenuCommand* menu_command_word(int id);
// Carries out the command word of id; MENU_GUI when there is none.
int menu_execute(Engine& e, int id);

// Whether menu_execute(id) touches engine tables (needs the engine lock) rather
// than only the shared command words.
bool menu_needs_lock(int id);

// Paste commands 148..156: the o_command value that reads the paste buffer, or 0.
int32_t paste_command_word(int id);
// Stores clipboard text in the paste buffer and posts the paste command, under
// the stop protocol. Empty text or an identifier outside 148..156 changes nothing.
int menu_paste(Engine& e, int id, const std::string& text);

// The stop protocol itself: true when the engine is idle; otherwise asks the
// running operation to stop and returns false.
bool idle_or_stop(Engine& e);

}  // namespace kelvo
