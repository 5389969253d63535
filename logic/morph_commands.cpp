// The morph commands: "Transpose Grid" and the pointer's drag between rows or
// columns. Both run with the engine lock held and leave the next pass to the
// engine (o_command 0x1010: re-insert the path, leave the singles alone).
#include <cstdio>
#include <cstring>

#include "control/engine.h"
#include "logic/morph.h"
#include "model/undo.h"

namespace kelvo {

namespace {

int band(int line) { return line / 3; }

// Two lines of one band swap; two lines of different bands swap the bands.
void swap_lines_or_bands(Engine& e, int a, int b, void (*swap)(Engine&, int, int)) {
  if (band(a) == band(b)) {
    swap(e, a, b);
    return;
  }
  for (int k = 0; k < 3; ++k) swap(e, 3 * band(a) + k, 3 * band(b) + k);
}

bool valid_pair(int a, int b) { return a >= 0 && a <= 8 && b >= 0 && b <= 8 && a != b; }

// An undo step comes before the change unless the navigator steps a solution.
void push_undo(Engine& e) {
  if (!e.undo.mud_enabled) ud_push(e);
}

// After the change: with several paths (the ring keeps only the current one)
// or the navigator open, the undo history no longer fits the grid.
void finish(Engine& e) {
  if (e.loop.g_pathcount > 1 || e.undo.mud_enabled) _ud_clear(e, 1);
  e.loop.o_command = O_ANALYSE | O_SKIP_SINGLES;
  e.loop.g_redraw = 1;
}

}  // namespace

int morph_rows_cols(Engine& e, int ra, int rb, int ca, int cb) {
  const bool rows = valid_pair(ra, rb), cols = valid_pair(ca, cb);
  if (!rows && !cols) return 0;
  if (rows) swap_lines_or_bands(e, ra, rb, swap_row);
  if (cols) swap_lines_or_bands(e, ca, cb, swap_col);
  do_translate(e);
  return 1;
}

void morph_transpose(Engine& e) {
  e.morph.mor_solver = 0;
  push_undo(e);
  transpose_cells(e);
  do_translate(e);
  if (e.cs.a_options & OPT_DETAIL) sim_log(e, "Tranpose grid\n", LOG_SUCCESS);
  finish(e);
}

int make_morph(Engine& e) {
  MorphState& m = e.morph;
  m.mor_solver = 0;
  const int ro = m.g_mor_ro, co = m.g_mor_co;
  const int r = e.edit.g_row, c = e.edit.g_col;
  if (ro < 0 || co < 0 || (ro == r && co == c)) return 0;
  const bool rows = valid_pair(ro, r), cols = valid_pair(co, c);
  if (!rows && !cols) return 0;
  push_undo(e);
  morph_rows_cols(e, ro, r, co, c);
  if (e.cs.a_options & OPT_DETAIL) {
    char line[64] = "Morph ";
    const size_t used = std::strlen(line);
    int k = static_cast<int>(used);
    if (rows) k += std::snprintf(line + k, sizeof line - k, "(r%d,r%d) ", ro + 1, r + 1);
    if (cols) k += std::snprintf(line + k, sizeof line - k, "(c%d,c%d) ", co + 1, c + 1);
    std::snprintf(line + k, sizeof line - k, "\n");
    sim_log(e, line, LOG_SUCCESS);
  }
  finish(e);
  return 1;
}

int morph_drag(Engine& e, int on, bool on_grid) {
  MorphState& m = e.morph;
  if (on) {
    m.g_mor_ro = on_grid ? e.edit.g_row : -1;
    m.g_mor_co = on_grid ? e.edit.g_col : -1;
    return 0;
  }
  const int r = on_grid ? make_morph(e) : 0;
  m.g_mor_ro = m.g_mor_co = -1;
  return r;
}

}  // namespace kelvo
