// Direct edits of the puzzle state at the cursor: assigning digits, removing
// and reviving candidates, the candidate / AUR-corner / virtual-set flags,
// cell colour marks, candidate assumptions, the error check against the known
// solution and "Restore Original Puzzle".
//
// Every change a user can undo pushes an undo step first (model/undo.h) and
// asks the engine for a re-analysis (O_ANALYSE). The singles sweep
// itself lives in model/singles.h.
#pragma once

#include <cstdint>

#include "model/options.h"


namespace kelvo {

struct Engine;

struct EditState {
  // The cursor: row and column 0..8, digit 0..8.
  int g_row = 0, g_col = 0, g_cand = 0;
  // Candidate editor (control/editor.h).
  int e_hot = -1;                // candidate highlighted under the pointer (grey box)
  bool editing = false;          // edit mode is on
  uint32_t e_saved_options = 0;  // a_options bits the editor turns off (OPT_VIRTUAL)
  int32_t e_saved_tops = 0;      // top menus enabled before editing
  int e_saved_setlap = 0, e_saved_moveit = 0;  // spread candidates, off while editing
};

// Candidate index of the cursor.
int cursor_cand(const Engine& e);

void set_value(Engine& e);
void put_candy(Engine& e);
void remove_candidate(Engine& e, int type);
int remove_candidates(Engine& e, int apply);
void erase_cursor3d(Engine& e, int type);
void erase_virtual(Engine& e, int type);

void mark_cell(Engine& e, int colour);
void unmark_cell(Engine& e);
void remove_marks(Engine& e);
void hatch_cell(Engine& e, int colour);

void set_assume_values(Engine& e, int v);

// Marks cells that contradict the known solution (hlflag 70 / 135, p_error 0x46 / 0x87).
void check_for_errors(Engine& e);
// Restores the givens kept with the case; 1 when they have exactly one solution.
int restore_saved_puz(Engine& e);
// Clears the solved / contradiction / error state shown with the grid.
void clear_game_state(Engine& e);

}  // namespace kelvo
