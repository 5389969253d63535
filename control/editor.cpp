// The candidate / given editor (see editor.h).
#include "control/editor.h"

#include <cstring>

#include "display/render.h"
#include "model/bits.h"
#include "model/edit.h"
#include "control/engine.h"
#include "control/menu_state.h"
#include "display/pointer.h"
#include "logic/perm.h"
#include "model/singles.h"
#include "model/undo.h"

namespace kelvo {

namespace {

// Bounds of the waits for the GUI: 3 ms steps, about one second each.
constexpr int kWaitStep = 3;
constexpr int kWaitSteps = 333;

constexpr int kKeyEnter = 13;
constexpr int kKeyPadEnter = 370;
constexpr int kKeyEscape = 27;
constexpr int kShift = 1;

enum class Leave { No, Abort, Save, AddAll };

// Top menus usable while editing: Edit Puzzle (its exit items) and Help.
constexpr int kEditorTops = (1 << 2) | (1 << 10);

bool stopping(const Engine& e) { return e.loop.stop_request.load(); }

// The candidate under the pointer gets a grey box (drawn by the board in edit mode).
void set_hot(Engine& e, int n) { e.edit.e_hot = n; }

// Left: drop the cell's digit and toggle the candidate. Right: make it the digit, or clear it.
void click_candidate(Engine& e, int n, bool right) {
  uint8_t* cell = e.cube.G99 + n / 9 * 9;
  uint8_t& v = e.cube.G99[n];
  if (!right) {
    for (int d = 0; d < 9; d++)
      if ((cell[d] & CUBE_STATE) == CUBE_TRUE) cell[d] &= static_cast<uint8_t>(~CUBE_STATE);
    const int s = (v & CUBE_STATE) == CUBE_LIVE ? CUBE_FALSE : CUBE_LIVE;
    v = static_cast<uint8_t>((v & ~CUBE_STATE) | s);
    return;
  }
  const bool was_digit = (v & CUBE_STATE) == CUBE_TRUE;
  for (int d = 0; d < 9; d++) cell[d] &= static_cast<uint8_t>(~CUBE_STATE);
  if (!was_digit) v |= CUBE_TRUE;
}

// Key '1'..'9': the digit's plane in the open cells; fewer than 41 of them
// holding it live fill the plane, otherwise it is cleared. A cell with a
// digit (a given or a placed value) keeps it and its candidates as they are.
void toggle_plane(Engine& e, int d) {
  uint8_t* g = e.cube.G99;
  auto open = [g](int cell) {
    for (int k = 0; k < 9; k++)
      if ((g[9 * cell + k] & CUBE_STATE) == CUBE_TRUE) return false;
    return true;
  };
  int live = 0;
  for (int cell = 0; cell < 81; cell++)
    live += open(cell) && (g[9 * cell + d] & CUBE_STATE) == CUBE_LIVE;
  const int s = live < 41 ? CUBE_LIVE : CUBE_FALSE;
  for (int cell = 0; cell < 81; cell++) {
    if (!open(cell)) continue;
    uint8_t& v = g[9 * cell + d];
    v = static_cast<uint8_t>((v & ~CUBE_STATE) | s);
  }
}

void add_all_candidates(Engine& e) {
  for (uint8_t& v : e.cube.G99)
    if ((v & CUBE_STATE) != CUBE_TRUE) v = static_cast<uint8_t>((v & ~CUBE_STATE) | CUBE_LIVE);
  clear_candidates(e, 0);
}

// Takes one pending command or key; returns how the editor should go on.
Leave poll_commands(Engine& e) {
  LoopState& L = e.loop;
  const int32_t cmd = L.o_command.load();
  if (cmd & (O_EDIT_ABORT | O_EDIT_SAVE | O_EDIT_ADD_ALL)) {
    L.o_command = 0;
    if (cmd & O_EDIT_ABORT) return Leave::Abort;
    if (cmd & O_EDIT_ADD_ALL) return Leave::AddAll;
    return Leave::Save;
  }
  const int key = L.w_keycode.exchange(0);
  if (!key) return Leave::No;
  const int k = e_dokeys(e, key);
  if (k == 27) return Leave::Abort;
  if (k == 'S') return Leave::AddAll;
  if (k == 's') return Leave::Save;
  if (k >= '1' && k <= '9') {
    toggle_plane(e, k - '1');
    update_edit(e, 0);
  }
  return Leave::No;
}

}  // namespace

int get_cell_cand_e(const Engine& e, int x, int y, int& row, int& col) {
  // The board's place in the panel as the pointer's hit test finds it.
  const int cell = 4 * (e.gx.CHX > 0 ? e.gx.CHX : 12);
  int x0, y0;
  board_origin(e, x0, y0);
  const int bx = x - x0, by = y - y0;
  row = col = -1;
  if (bx < 0 || by < 0) return -1;
  const int c = bx / cell, r = by / cell;
  if (c > 8 || r > 8) return -1;
  row = r;
  col = c;
  const int sc = 3 * (bx - cell * c) / cell, sr = 3 * (by - cell * r) / cell;
  return 3 * sr + sc + 1;
}

int e_dokeys(Engine& e, int key) {
  if (key == kKeyEnter || key == kKeyPadEnter) return (e.loop.w_keystat & kShift) ? 'S' : 's';
  if (key >= '1' && key <= '9') return key;
  if (key == kKeyEscape) return 27;
  return 0;
}

void update_edit(Engine& e, int wait) {
  LoopState& L = e.loop;
  L.g_edit_drawn = 0;
  render_frame(e);
  callbackn(e, CB_EDITOR_FRAME, 0);
  for (int i = 0; i < kWaitSteps && !L.g_edit_drawn && !stopping(e); i++) idle_sleep(e, kWaitStep);
  if (wait)
    for (int i = 0; i < kWaitSteps && L.w_clip && !stopping(e); i++) idle_sleep(e, kWaitStep);
}

void start_edit(Engine& e, int on) {
  EditState& ed = e.edit;
  GridState& G = e.grid;
  if (on) {
    if (ed.editing) return;
    ed.editing = true;
    ed.e_saved_options = e.cs.a_options & OPT_VIRTUAL;
    e.cs.a_options &= ~OPT_VIRTUAL;
    // Candidates stay in their 3 x 3 places, where a click finds them.
    ed.e_saved_setlap = G.g_setlap;
    ed.e_saved_moveit = G.g_moveit;
    G.g_setlap = G.g_moveit = 0;
    // The logic's colours belong to the grid before the edit; the pass after it
    // analyses the edited grid again.
    std::memset(e.cube.hbg, 0, sizeof e.cube.hbg);
    ed.e_hot = -1;
    e.gx.g_editmode = 1;
    ed.e_saved_tops = e.loop.g_menu_tops.load();
    menu_set(e, 1);
    lock_tops(e, MENU_ALL_TOPS, kEditorTops);
  } else {
    if (!ed.editing) return;
    ed.editing = false;
    set_hot(e, -1);
    e.cs.a_options |= ed.e_saved_options;
    G.g_setlap = ed.e_saved_setlap;
    G.g_moveit = ed.e_saved_moveit;
    e.gx.g_editmode = 0;
    menu_set(e, 0);
    lock_tops(e, MENU_ALL_TOPS, ed.e_saved_tops);
  }
  init_colors(e);
  e.loop.g_redraw = 1;
}

void prob_entry(Engine& e, int clear) {
  CubeState& cu = e.cube;
  LoopState& L = e.loop;
  uint8_t entry[NCAND];
  std::memcpy(entry, cu.G99, sizeof entry);
  const int head0 = e.undo.ud_head;
  if (clear) {
    gr_startup(e);
    new_path(e, 1);
    e.cs.g_pathno = 0;
    std::memset(cu.G99, 0, sizeof cu.G99);
  } else {
    ud_push(e);
  }
  // An equal-state push adds no slot; Escape then puts the entry cube back itself.
  const bool pushed = e.undo.ud_head != head0;

  start_edit(e, 1);
  update_edit(e, 0);
  L.w_press = 0;  // a press from before the editor is not a click
  Leave leave = Leave::No;
  while (leave == Leave::No) {
    if (stopping(e)) {
      leave = Leave::Abort;
      break;
    }
    int row, col;
    const int cand = get_cell_cand_e(e, L.wox, L.woy, row, col);
    if (row >= 0 && cand < 1) sim_logf(e, LOG_INFO, "CAND=%d \n", cand);
    if (row >= 0 && cand > 9) sim_log(e, "CAND 9+\n", LOG_SUCCESS);
    const bool on_cand = row >= 0 && cand >= 1 && cand <= 9;
    const int n = on_cand ? 81 * row + 9 * col + cand - 1 : -1;
    if (n != e.edit.e_hot) {
      set_hot(e, n);
      update_edit(e, 0);
    }

    // Presses are latched by the GUI: a click shorter than one poll still counts.
    const int pressed = L.w_press.exchange(0);
    if (on_cand && (pressed & 3)) {
      if (pressed & 1) click_candidate(e, n, false);
      if (pressed & 2) click_candidate(e, n, true);
      update_edit(e, 1);
      continue;
    }
    leave = poll_commands(e);
    if (leave == Leave::No) idle_sleep(e, kWaitStep);
  }

  switch (leave) {
    case Leave::Abort:
      if (pushed)
        ud_drop_last(e);
      else
        std::memcpy(cu.G99, entry, sizeof entry);
      break;
    case Leave::AddAll:
      add_all_candidates(e);
      auto_solve_quiet(e, 9);
      break;
    default:
      auto_solve_quiet(e, 9);
      break;
  }

  // A puzzle entered on a cleared grid is a new one, not the case loaded before.
  if (clear && leave != Leave::Abort) e.files.case_number = -1;

  set_hot(e, -1);
  start_edit(e, 0);
  clean_busets(e);
  render_frame(e);
  L.o_command = O_ANALYSE;
}

}  // namespace kelvo
