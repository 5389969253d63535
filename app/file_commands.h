// The Load+Save menu's puzzle-file commands with their dialogs: Select Puzzle
// File, Delete Puzzle from File, the save and resave items and Load Puzzle by
// number.
//
// The dialogs live here; what the answers do to the puzzle file and the case
// numbers is in io/file_commands.h, where it is tested without a window.
#pragma once

namespace kelvo {

struct Engine;
class SimFrame;

// Runs puzzle-file command id on the GUI thread; false when id is not one of them.
bool file_command(SimFrame& frame, Engine& e, int id);
// Load Puzzle with Shift held: asks for the case number and loads that case.
// False when Shift is not held (a plain load of the selected case).
bool load_by_number(SimFrame& frame, Engine& e);
// Keeps the resave items enabled only while a case of the file is loaded.
void bind_resave_items(SimFrame& frame, Engine& e);

}  // namespace kelvo
