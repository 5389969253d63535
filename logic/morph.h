// Grid morphs: transposing the grid, and swapping two rows or columns of a band
// or stack, or two bands or stacks, by dragging between them.
//
// A morph moves every cell to a new place without changing the puzzle's logic.
// The cell moves are composed in MorphState::cellmap (old cell -> new cell) by
// swap_row, swap_col and transpose_cells, which also move the cube and, unless
// mor_solver, SOL, the cell marks and the error flags. do_translate then
// derives the set translation _stn from the composed map and rewrites the rest
// of the engine through it: every path's truth and link bitmaps, saved truth
// lists, drawn candidates and kill maps, the scratch and base bitmaps, the
// per-set flags, the result map, the assumptions and the navigator's stored
// steps. The user's AURs are the cube's AUR-corner marks, so they move with
// the cube and are rebuilt at the next pass.
#pragma once

#include <cstdint>

namespace kelvo {

struct Engine;

struct MorphState {
  int16_t _stn[324] = {};            // old set id -> new set id of the morph just made
  uint8_t cellmap[81] = {};          // composed cell moves (9r + c), identity between morphs
  bool pending = false;              // cellmap holds moves do_translate has not applied yet
  int g_mor_ro = -1, g_mor_co = -1;  // where the drag started (-1: not on the grid)
  int mor_solver = 0;                // 1: only the cube moves (solver states)
};

// ---- the moves (morph.cpp) ----
void swap_row(Engine& e, int a, int b);
void swap_col(Engine& e, int a, int b);
void transpose_cells(Engine& e);
// Rewrites the logic through the moves made since the last call and resets them.
void do_translate(Engine& e);

// ---- commands (morph_commands.cpp) ----
// "Transpose Grid": undo step (unless the navigator is open), the transposed
// grid and logic, the undo rules, and o_command 0x1010 for the next pass.
void morph_transpose(Engine& e);
// The drag from (g_mor_ro, g_mor_co) to the cursor (g_row, g_col): rows of one
// band swap, rows of two bands swap the bands; columns likewise. Returns 1 when
// something moved, 0 otherwise (a drag that starts and ends in one cell).
int make_morph(Engine& e);
// Rows: two rows of one band swap, otherwise their bands; the same for columns
// (0..8; a negative or equal pair moves nothing). 1 when something moved. The
// undo step, the log line and the command word are the caller's.
int morph_rows_cols(Engine& e, int ra, int rb, int ca, int cb);
// The pointer's Alt+Ctrl drag, after the hit test put the cursor under the
// pointer (on_grid false: the pointer is off the grid). on 1 remembers the
// start; on 0 makes the morph and returns make_morph's result.
int morph_drag(Engine& e, int on, bool on_grid);

}  // namespace kelvo
