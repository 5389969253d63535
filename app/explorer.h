// The puzzle file explorer window (D_POP5): directory trees (TTree) of the
// puzzle and library roots, puzzle lists (YList) of the chosen files, their
// pop-up menus, and the buttons that close it.
//
// The window only shows and asks; every file operation is a procedure of
// io/explorer.h run under the engine lock while the engine waits.
#pragma once

namespace kelvo {

struct Engine;
class SimFrame;

// Opens the explorer for menu or tool-button identifier id (71 library viewer,
// 72 library editor, 165 and 166 puzzle explorer); false for other ids.
bool explorer_command(SimFrame& frame, Engine& e, int id);
// While the explorer is open the main menus and the puzzle list stay disabled;
// the frame calls this after the engine set its menu state.
void explorer_lock_menus(SimFrame& frame);

}  // namespace kelvo
