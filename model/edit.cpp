// Grid edits at the cursor, cell colour marks, assumptions, the error check
// and "Restore Original Puzzle" (see edit.h).
#include "model/edit.h"

#include <cstdio>
#include <cstring>

#include "model/bits.h"
#include "control/engine.h"
#include "model/singles.h"
#include "model/undo.h"
#include "model/trace.h"

namespace kelvo {

namespace {

// Tests only the live bit, so true and false candidates both count as not live whatever user flags
// they carry.
inline bool live(uint8_t v) { return v & CUBE_LIVE; }
// Replaces just the two state bits; the red, blue, AUR, virtual and candidate-mark flags in the
// same byte are kept.
inline void set_state(uint8_t& v, int s) { v = static_cast<uint8_t>((v & ~CUBE_STATE) | s); }

bool candidates_hidden(const Engine& e) { return e.cs.g_dispmode & DM_HIDE_CANDIDATES; }
bool view_2d(const Engine& e) { return e.cs.board_mode & BOARD_2D; }
bool warn_on(const Engine& e) {
  return e.cube.have_solution == 1 && (dfs_u16(e, DFS_DISPLAY) & DISP_WARN_ERRORS);
}
// Solution digit (1..9) of candidate n's cell, 0 when unknown.
int solution_digit(const Engine& e, int n) { return e.cube.SOL[n / 9]; }

void request_analysis(Engine& e) { e.loop.o_command = O_ANALYSE; }

// Clears live candidate n in the cube, the selection, the dead list and the result map.
void clear_one(Engine& e, int n) {
  set_state(e.cube.G99[n], CUBE_FALSE);
  e.cube.cur3d[n] = 0;
  remove_dead_candidate(e, n);
  e.grave.grave[n] = 0;  // a removed candidate shows no result
}

void log_cleared(Engine& e, int n) {
  // The candidate is printed digit first: n = 100 gives digit 100 % 9 + 1 = 2, row 2, column 19 /
  // 9 + 1 = 3, so "2r2c3".
  sim_logf(e, LOG_NOTE, "Clear Candidate %dr%dc%d\n", n % 9 + 1, n / 81 + 1, n % 81 / 9 + 1);
  // Clearing a candidate is wrong when its digit is the cell's solution digit; checked only with a
  // unique solution and error warnings on.
  if (warn_on(e) && solution_digit(e, n) == n % 9 + 1)
    sim_log(e, "Wrong Candidate...\n", LOG_ERROR);
}

}  // namespace

int cursor_cand(const Engine& e) {
  const EditState& ed = e.edit;
  // Candidate order is 81r + 9c + d, so cursor row 2, column 3, digit 4 gives 162 + 27 + 4 = 193.
  return 81 * ed.g_row + 9 * ed.g_col + ed.g_cand;
}

void set_value(Engine& e) {
  const int n = cursor_cand(e);
  // A candidate that is not live cannot be assigned; the message is logged only while candidates
  // are hidden, otherwise the call returns silently.
  if (!live(e.cube.G99[n])) {
    if (candidates_hidden(e)) sim_log(e, "Impossible Digit\n", LOG_ERROR);
    return;
  }
  // The undo step is pushed before the cube changes so that undo returns to the state before the
  // assignment.
  ud_push(e);
  set_state(e.cube.G99[n], CUBE_TRUE);
  clear_can_sets(e, n);
  e.loop.g_redraw = 1;
  request_analysis(e);
  const int r = n / 81 + 1, c = n % 81 / 9 + 1, d = n % 9 + 1;
  sim_logf(e, LOG_SUCCESS, "Assign r%dc%d=%d\n", r, c, d);
  if (warn_on(e) && solution_digit(e, n) != d) sim_log(e, "Wrong Digit...\n", LOG_ERROR);
}

void put_candy(Engine& e) {
  uint8_t& v = e.cube.G99[cursor_cand(e)];
  // With candidates hidden the candidate is revived directly, with no undo step and no
  // re-analysis.
  if (candidates_hidden(e)) {
    set_state(v, CUBE_LIVE);
    return;
  }
  // An already live candidate returns before the undo push, so no empty step is recorded.
  if ((v & CUBE_STATE) == CUBE_LIVE) return;
  ud_push(e);
  request_analysis(e);
  set_state(v, CUBE_LIVE);
}

void remove_candidate(Engine& e, int type) {
  const int n = cursor_cand(e);
  if (view_2d(e) && candidates_hidden(e)) return;
  if (!live(e.cube.G99[n])) return;
  // Type 1 only toggles the candidate mark; it pushes no undo step and requests no analysis.
  if (type == 1) {
    e.cube.G99[n] ^= CUBE_CMARK;
    e.loop.g_redraw = 1;
    return;
  }
  ud_push(e);
  clear_one(e, n);
  log_cleared(e, n);
  request_analysis(e);
}

int remove_candidates(Engine& e, int apply) {
  const int n = cursor_cand(e);
  // Nothing is counted unless the cursor candidate is itself live and an elimination; with apply 0
  // the count is returned and no candidate changes.
  if (!live(e.cube.G99[n]) || !is_elimination(e, n)) return 0;
  if (apply) ud_push(e);
  int count = 0;
  for (int m = 0; m < NCAND; m++) {
    if (!live(e.cube.G99[m]) || !is_elimination(e, m)) continue;
    count++;
    if (apply) clear_one(e, m);
  }
  request_analysis(e);
  return count;
}

void erase_cursor3d(Engine& e, int type) {
  if (!live(e.cube.G99[cursor_cand(e)])) return;
  // Type 0 clears the selected live candidates, 1 toggles their candidate marks, 2 toggles their
  // AUR marks; only 0 and 2 are undoable and re-analysed.
  if (type == 0 || type == 2) ud_push(e);
  for (int m = 0; m < NCAND; m++) {
    if (!e.cube.cur3d[m]) continue;
    uint8_t& v = e.cube.G99[m];
    if (type == 0) {
      if (!live(v)) continue;
      clear_one(e, m);
      log_cleared(e, m);
    } else if (type == 1) {
      v ^= CUBE_CMARK;
    } else if (type == 2) {
      v ^= CUBE_AUR;
    }
  }
  if (type == 0 || type == 2) request_analysis(e);
  e.loop.g_redraw = 1;
}

void erase_virtual(Engine& e, int type) {
  const int n = cursor_cand(e);
  if (!live(e.cube.G99[n])) return;
  ud_push(e);
  uint8_t* g = e.cube.G99;
  switch (type) {
    case 0:
      g[n] ^= CUBE_VIRTUAL;
      break;
    case 1:
      // Case 1 replaces the virtual set by the current 3D selection and empties the selection in
      // the same pass.
      for (int m = 0; m < NCAND; m++) {
        g[m] &= static_cast<uint8_t>(~CUBE_VIRTUAL);
        if (e.cube.cur3d[m]) g[m] |= CUBE_VIRTUAL;
        e.cube.cur3d[m] = 0;
      }
      break;
    case 2:
      clear_pencil(e, CUBE_VIRTUAL);
      break;
    case 3:
      clear_pencil(e, CUBE_AUR);
      break;
    default:
      break;
  }
  request_analysis(e);
}

// ---- cell colour marks (cmark and cur2d are column-major: 9c + r) ----

namespace {
inline void set_colour(uint8_t& m, int colour) {
  // The low nibble holds the colour and the high nibble is kept, so colours run 0..15 and 0 means
  // unmarked.
  m = static_cast<uint8_t>((m & 0xf0) | (colour & 0x0f));
}
}  // namespace

void mark_cell(Engine& e, int colour) {
  for (int k = 0; k < 81; k++)
    if (e.cube.cur2d[k]) set_colour(e.cube.cmark[k], colour);
  e.loop.g_redraw = 1;
}

void unmark_cell(Engine& e) { mark_cell(e, 0); }

void remove_marks(Engine& e) {
  // The colour under the cursor is read column-major (9c + r); an uncoloured cursor cell removes
  // nothing.
  const int colour = e.cube.cmark[9 * e.edit.g_col + e.edit.g_row] & 0x0f;
  if (!colour) return;
  for (uint8_t& m : e.cube.cmark)
    if ((m & 0x0f) == colour) set_colour(m, 0);
  e.loop.g_redraw = 1;
}

void hatch_cell(Engine& e, int colour) {
  uint8_t sel[81];
  std::memcpy(sel, e.cube.cur2d, sizeof sel);
  for (int k = 0; k < 81; k++) {
    if (!sel[k]) continue;
    // k is column-major, so the row is k % 9 and the column k / 9; b is the box number 0..8.
    const int r = k % 9, c = k / 9, b = 3 * (r / 3) + c / 3;
    for (int j = 0; j < 81; j++) {
      const int rj = j % 9, cj = j / 9;
      // Every cell sharing a row, column or box with the selected cell, the cell itself included,
      // is painted.
      if (rj != r && cj != c && 3 * (rj / 3) + cj / 3 != b) continue;
      uint8_t& m = e.cube.cmark[j];
      const int old = m & 0x0f;
      // A cell already holding another colour becomes 9, marking overlap: hatching colour 3 over
      // colour 5 gives 9, while an uncoloured cell or one with colour 3 gets 3.
      set_colour(m, old && old != colour ? 9 : colour);
    }
  }
  e.loop.g_redraw = 1;
}

void set_assume_values(Engine& e, int v) {
  if (view_2d(e) && candidates_hidden(e)) return;
  // v = 9 drops every assumption and the whole selection; v = 0 only empties the selection; any
  // other v presets it for each selected candidate.
  if (v == 9) {
    clear_PB_assume(e);
    std::memset(e.cube.cur3d, 0, sizeof e.cube.cur3d);
  } else {
    for (int n = 0; n < NCAND; n++) {
      if (!e.cube.cur3d[n]) continue;
      if (v) preset_PB_assume(e, n, v);
      e.cube.cur3d[n] = 0;
    }
  }
  request_analysis(e);
}

// ---- error check, restore, game state ----

void check_for_errors(Engine& e) {
  CubeState& cu = e.cube;
  // Errors are judged only against a unique known solution.
  if (cu.have_solution != 1) return;
  clear_errors(e);
  LoopState& L = e.loop;
  // With warnings off no error is shown, so none may hold back the singles.
  L.p_error = 0;
  if (!(dfs_u16(e, DFS_DISPLAY) & DISP_WARN_ERRORS)) return;
  for (int r = 0; r < 9; r++)
    for (int c = 0; c < 9; c++) {
      // SOL is row-major (9r + c) while hlflag is column-major (9c + r); cells with no solution
      // digit are skipped.
      const int sd = cu.SOL[9 * r + c];
      if (sd < 1 || sd > 9) continue;
      const uint8_t* cell = cu.G99 + 81 * r + 9 * c;
      uint8_t& hl = cu.hlflag[9 * c + r];
      // The solution digit was eliminated: highlight 70 and error bits 0x46.
      if ((cell[sd - 1] & CUBE_STATE) == CUBE_FALSE) {
        hl = 70;
        L.p_error |= 0x46;
      }
      for (int d = 0; d < 9; d++)
        if (d != sd - 1 && (cell[d] & CUBE_STATE) == CUBE_TRUE) {
          hl = 135;
          L.p_error |= 0x87;
        }
    }
  if (L.p_error) L.g_redraw = 1;
}

int restore_saved_puz(Engine& e) {
  CubeState& cu = e.cube;
  // Kept so that a failure leaves everything exactly as it was, even when the
  // push below added no step.
  uint8_t cube[NCAND], sol[81];
  std::memcpy(cube, cu.G99, sizeof cube);
  std::memcpy(sol, cu.SOL, sizeof sol);
  const int had = cu.have_solution;
  const int32_t done = e.loop.g_game_done, err = e.loop.g_error;
  UndoState& u = e.undo;
  const int head = u.ud_head, tail = u.ud_tail, tops = u.ud_tops, arrows = u.ud_arrows;

  // The push comes before the restore so that a successful restore can be undone.
  ud_push(e);
  restore_puzzleo(e);
  cu.have_solution = 1;
  clear_candidates(e, 0);
  // A backtrack limited to 3 that returns 1 means the stored givens have exactly one solution.
  if (backtrack(e, 3) == 1) {
    sim_trace(e, "Original Puzzle Loaded");
    cu.have_solution = 1;
    return 1;
  }
  sim_trace(e, "No valid stored puzzle");
  std::memcpy(cu.G99, cube, sizeof cube);
  std::memcpy(cu.SOL, sol, sizeof sol);
  cu.have_solution = had;
  e.loop.g_game_done = done;
  e.loop.g_error = err;
  u.ud_head = head;
  u.ud_tail = tail;
  u.ud_tops = tops;
  // The sizes are recomputed from the restored head, tail and tops modulo UD_SLOTS, so a head that
  // has wrapped past slot 0 still gives a non-negative count.
  u.ud_size = (head - tail + UD_SLOTS) % UD_SLOTS;
  u.ud_tsize = (tops - tail + UD_SLOTS) % UD_SLOTS;
  u.ud_arrows = arrows;
  return 0;
}

void clear_game_state(Engine& e) {
  e.loop.g_game_done = 0;
  e.loop.g_error = 0;
  e.loop.p_error = 0;
  UndoState& u = e.undo;
  // Resets the grid status along with the solved, contradiction and error flags above.
  u.g_gridstat = 0;
  // A new grid: the solver window's steps start again from it, so no step of
  // the old puzzle is shown, stepped to or printed with the new one.
  if (u.mud_enabled) {
    mud_clear(e, 0);
    std::memset(u.sstep_cur, 0, sizeof u.sstep_cur);
    mud_push(e, 1);
  }
}

}  // namespace kelvo
