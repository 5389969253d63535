// Pointer interaction on the grid: hit tests against the drawn board, the two
// selection cursors (cells in cur2d, candidates in cur3d), two-click placement
// of truths and links, candidate-mode node toggles, the wheel, the rubber band
// and the modifier dispatch of the panel's mouse events.
//
// The GUI thread calls pointer_event with panel coordinates and modifier bits;
// it takes the engine lock itself (raising the stop request first for the
// events that change the grid or the logic) and answers with PTR_ flags: the
// GUI opens the cell pop-up menu (display/cell_actions.h) on PTR_POPUP.
//
//   display/hit_test.cpp  get_cell_cand, get_cell_cand_3d, get_pos_coord
//   display/pointer.cpp   clicks, double clicks, wheel, rubber band, dispatch
//   display/cell_actions.cpp  the pop-up's items and actions on the selection
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>

namespace kelvo {

struct Engine;
struct Canvas;

// Modifier bits of w_keystat.
enum : int { KS_SHIFT = 1, KS_ALT = 2, KS_CTRL = 4 };

struct PointerState {
  int this_lrc = 0;  // 1 left click, 2 right click in progress
  // Hit result (the cursor g_row, g_col, g_cand is in e.edit).
  int g_lad = -1;  // candidate index under the pointer
  int g_sel = 0;   // 1 when the pointer is on the grid
  int g_cell = 0;  // bit k+2: digit k+1 live; bit k+18: digit k+1 is the value
  int glado = -1;  // candidate of the previous click
  // Last selection click; gno -1 for a cell. gro -1 after a completed action,
  // -2 after a click outside the grid.
  int gro = -1, gco = -1, gno = -1;
  int qedit_lset = 0;  // what two clicks place: 0 truth, 1 link
  // Rubber band in frame-buffer pixels.
  int g_rubber = 0;
  int rb_xo = 0, rb_yo = 0, rb_x = 0, rb_y = 0;
  int rb_save = 0;  // 1: the framed region waits to be saved by the engine pass
  // 3D: the cube follows the pointer; where it was frozen.
  std::atomic<int> g_drag{0};
  int xfreeze = 0, yfreeze = 0;
  // +1 next path, -1 previous, 0 none, 99 waiting for a direction.
  std::atomic<int> g_wheelpath{0};
  std::atomic<int> g_morph{0};  // an Alt+Ctrl morph drag is in progress (read before locking)
  int last_cell_cmd = 0;        // the pop-up's last command, for "repeat"
  int pending_delta = 0;        // wheel turn handed to do_wheels by pointer_event
};

// Result flags of the pointer routines.
enum : int { PTR_REDRAW = 1, PTR_POPUP = 2 };

// ---- hit tests (hit_test.cpp) ----
// Panel position of the board's top-left corner as the frame shows it.
void board_origin(const Engine& e, int& x0, int& y0);
// Digit 0..8 under panel position (x, y) of the 2D board, with column and row;
// -1 (and column, row -1) off the grid.
int get_cell_cand_at(const Engine& e, int x, int y, int& col, int& row);
// Same at the stored pointer position wox, woy.
int get_cell_cand(const Engine& e, int& col, int& row);
// Nearest drawn candidate within 10 pixels of (x, y) for the projected screen
// positions X, Y of the 729 candidates (21845: not drawn); -1 when none.
int cube_hit(const int16_t* X, const int16_t* Y, int dx0, int dy0);
// 3D hit test at wox, woy; digit as result, column and row out.
int get_cell_cand_3d(const Engine& e, int& col, int& row);
// Hit test of the current view; 1 with g_row, g_col, g_cand, g_lad, g_sel and
// g_cell set, 0 off the grid.
int get_pos_coord(Engine& e);

// ---- selection queries ----
int count_cursor2d(const Engine& e);
int count_cursor3d(const Engine& e);
int get_cursor2d(const Engine& e, int k);  // k-th selected cell (9c + r), -1 none
int get_cursor3d(const Engine& e, int k);  // k-th selected candidate, -1 none
int count_cmark(const Engine& e);          // cells with a colour mark
void clear_cursors(Engine& e);

// ---- pointer routines (pointer.cpp); the caller holds the engine lock ----
int left_click(Engine& e);
int left_dclick(Engine& e);
int left_clickup(Engine& e);
int right_click(Engine& e);
int right_dclick(Engine& e);
int do_wheels(Engine& e, int delta);
// Whether a wheel turn with these modifiers (1 Shift) loads the next or
// previous puzzle of the file (Shift in a logic mode, not in the cover view).
bool wheel_loads_case(const Engine& e, int keystat);
void mouse_morph(Engine& e, int on);
void rubber_band(Engine& e);
// Draws the band's edges into the frame buffer (every frame while active).
void draw_rubber(const Engine& e, Canvas& cv);
// The engine's side of a wheel request: moves one path and clears the request.
void apply_wheelpath(Engine& e);

// ---- the panel's entry point ----
enum class PtrEvent {
  LeftDown,
  LeftUp,
  LeftDClick,
  RightDown,
  RightUp,
  RightDClick,
  Motion,
  Wheel
};
// Stores the position and modifiers, applies the modifier dispatch, takes the
// engine lock as the event needs it and runs the routine. delta: wheel turn.
int pointer_event(Engine& e, PtrEvent ev, int x, int y, int keystat, int delta = 0);
// The engine lock for GUI work on the pointer's behalf. With stop the running
// operation is asked to stop and the wait is bounded (the candidate editor
// holds the lock for as long as it owns the pointer); without, only a free
// engine is taken. Check owns_lock().
std::unique_lock<std::mutex> pointer_lock(Engine& e, bool stop);

// Placeholders until their modules arrive: the pointer shape for the current
// mode and the chain display's click. The 3D cube's projected candidate
// positions come from display/cube3d.cpp (false while no cube is drawn).
void set_cursor(Engine& e);
void chain_click(Engine& e, int right);
bool cube_screen_pos(const Engine& e, const int16_t** X, const int16_t** Y);

}  // namespace kelvo
