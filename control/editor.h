// The candidate / given editor: a modal loop on the engine thread that lets
// the user click candidates and givens into the grid until Enter, Shift+Enter
// or Escape (or the matching commands) end it.
//
// The GUI writes the pointer (wox, woy), the buttons (w_clip) and the keys
// (w_keycode, w_keystat) into LoopState; the editor posts each board as
// callback 102 and waits, in 3 ms steps and for a bounded time, until the GUI
// sets g_edit_drawn.
#pragma once

namespace kelvo {

struct Engine;

// Runs the editor. With clear the logic and the cube are emptied first;
// otherwise the present state is pushed so that Escape can return to it.
void prob_entry(Engine& e, int clear);
// Enters (1) or leaves (0) edit mode: the saved settings, colours and redraw.
void start_edit(Engine& e, int on);
// Editor key: Enter 's', Shift+Enter 'S', '1'..'9' themselves, Escape 27, else 0.
int e_dokeys(Engine& e, int key);
// Draws the editor board and hands it to the GUI; with wait, also waits until
// the mouse buttons are released.
void update_edit(Engine& e, int wait);
// Candidate 1..9 under panel position (x, y) by its 3 x 3 place in the cell, with
// the cell's row and column; -1 off the grid. The one place that maps the
// pointer onto the drawn board.
int get_cell_cand_e(const Engine& e, int x, int y, int& row, int& col);

}  // namespace kelvo
