// The order of the logic diagram: storing it with the case, putting a stored
// order back, comparing the shown order with the stored one, and reordering
// rows and columns by dragging them with the pointer.
#include <algorithm>
#include <cstring>

#include "control/engine.h"
#include "model/defaults_record.h"
#include "logic/diagram.h"

namespace kelvo {

namespace {

// Clamps a stored count into 0..MD_STORE. Callers compare the clamped value with the raw one, so a
// stored count of 120 or -1 makes the stored order unusable instead of being read past the arrays.
int stored_count(int32_t n) { return std::clamp<int32_t>(n, 0, MD_STORE); }

bool contains(const int16_t* a, int n, int16_t v) { return std::find(a, a + n, v) != a + n; }

// Swaps the two row ids and their cells in the m_lets columns in use. Line bits are not moved, so
// callers rebuild them with load_links afterwards.
void swap_rows(DiagramState& D, int a, int b) {
  if (a == b) return;
  std::swap(D.m_set[a], D.m_set[b]);
  for (int c = 0; c < D.m_lets; ++c)
    for (int k = 0; k < MD_DEPTH; ++k) std::swap(D.cell(a, c)[k], D.cell(b, c)[k]);
}

void swap_cols(DiagramState& D, int a, int b) {
  if (a == b) return;
  std::swap(D.m_let[a], D.m_let[b]);
  for (int r = 0; r < D.m_sets; ++r)
    for (int k = 0; k < MD_DEPTH; ++k) std::swap(D.cell(r, a)[k], D.cell(r, b)[k]);
}

// Moves row `from` to `to`, the rows in between shifting by one place.
void move_row(DiagramState& D, int from, int to) {
  // Only one of the two loops runs. Moving row 2 to 5 swaps 2-3, 3-4 and 4-5, so rows 3..5 end up
  // at 2..4. When from equals to, nothing moves.
  for (int r = from; r < to; ++r) swap_rows(D, r, r + 1);
  for (int r = from; r > to; --r) swap_rows(D, r, r - 1);
}

void move_col(DiagramState& D, int from, int to) {
  for (int c = from; c < to; ++c) swap_cols(D, c, c + 1);
  for (int c = from; c > to; --c) swap_cols(D, c, c - 1);
}

// Scale 2 gives 16-pixel cells; scales 0 and 1 give 8.
void set_cell_size(DiagramState& D, int scale) { D.MDx = D.MDy = scale == 2 ? 16 : 8; }

bool on_button(int x, int y) {
  return x >= MD_BUTTON_X0 && x <= MD_BUTTON_X1 && y >= MD_BUTTON_Y0 && y <= MD_BUTTON_Y1;
}

// The pointer may work the diagram: expert level, not the compact layout, no 3D drag.
bool pointer_allowed(const Engine& e) {
  return diagram_level(e) != 0 && !e.lay.compact && !e.ptr.g_drag;
}

// Scale 0 counts as no diagram on screen. With MDx 8 and 10 columns, x from 215 to 294 is inside.
bool inside_cells(const Engine& e, int x, int y) {
  const DiagramState& D = e.diag;
  if (e.cs.bf_scale == 0 || D.m_sets == 0 || D.m_lets == 0) return false;
  const int dx = x - MD_CELL_X, dy = y - MD_CELL_Y;
  return dx >= 0 && dx < D.MDx * D.m_lets && dy >= 0 && dy < D.MDy * D.m_sets;
}

}  // namespace

int save_file_matrix(Engine& e) {
  const DiagramState& D = e.diag;
  CaseSettings& cs = e.cs;
  // A larger diagram cannot fit the MD_STORE-sized stored arrays, so nothing is stored and 0 tells
  // the caller.
  if (D.m_sets > MD_STORE || D.m_lets > MD_STORE) {
    sim_log(e, "Save diagram too big\n", LOG_ERROR);
    return 0;
  }
  std::copy(D.m_set, D.m_set + D.m_sets, cs.m_oss);
  std::copy(D.m_let, D.m_let + D.m_lets, cs.m_ols);
  cs.m_orsets = D.m_sets;
  cs.m_orlets = D.m_lets;
  // 3 is the value compare_mat gives an exact match, so the order just saved reads as matching.
  cs.m_orflag = 3;
  e.files.m_orsave = 1;
  return 1;
}

void load_file_matrix(Engine& e) {
  DiagramState& D = e.diag;
  const CaseSettings& cs = e.cs;
  // The stored order is applied only when its counts equal the current ones and every stored id is
  // present; any mismatch leaves the diagram untouched.
  if (cs.m_orflag == 0 || D.m_sets == 0) return;
  const int ns = stored_count(cs.m_orsets), nl = stored_count(cs.m_orlets);
  if (ns != cs.m_orsets || nl != cs.m_orlets || ns != D.m_sets || nl != D.m_lets) return;
  for (int i = 0; i < ns; ++i)
    if (!contains(D.m_set, D.m_sets, cs.m_oss[i])) return;
  for (int i = 0; i < nl; ++i)
    if (!contains(D.m_let, D.m_lets, cs.m_ols[i])) return;
  // Position i takes the row whose id is the i-th stored one. Rows before i are already final, so
  // the search starts at i.
  for (int i = 0; i < ns; ++i)
    for (int j = i; j < D.m_sets; ++j)
      if (D.m_set[j] == cs.m_oss[i]) {
        swap_rows(D, i, j);
        break;
      }
  for (int i = 0; i < nl; ++i)
    for (int j = i; j < D.m_lets; ++j)
      if (D.m_let[j] == cs.m_ols[i]) {
        swap_cols(D, i, j);
        break;
      }
  // The swaps moved cells but not line bits; load_links recomputes them for the new order.
  load_links(e);
  e.files.m_orsave = 0;
  e.loop.g_redraw = 1;
}

int compare_mat(Engine& e) {
  DiagramState& D = e.diag;
  CaseSettings& cs = e.cs;
  // An oversized diagram keeps the previous flag instead of being compared.
  if (D.m_sets > MD_STORE || D.m_lets > MD_STORE) {
    // Once per diagram: the check runs with every frame.
    if (!D.cmp_said) sim_log(e, "Cmp diagram too big\n", LOG_ERROR);
    D.cmp_said = 1;
    return cs.m_orflag;
  }
  const int ns = stored_count(cs.m_orsets), nl = stored_count(cs.m_orlets);
  int flag = 0;
  // Gives 3 for the same order, 1 for the same ids in another order, and 0 otherwise, including
  // when both orders are empty.
  if (ns == D.m_sets && nl == D.m_lets && ns + nl > 0) {
    if (std::equal(D.m_set, D.m_set + ns, cs.m_oss) &&
        std::equal(D.m_let, D.m_let + nl, cs.m_ols)) {
      flag = 3;
    } else {
      flag = 1;
      // Each id must appear in the other list, checked in both directions.
      for (int i = 0; i < ns && flag; ++i)
        if (!contains(cs.m_oss, ns, D.m_set[i]) || !contains(D.m_set, ns, cs.m_oss[i])) flag = 0;
      for (int i = 0; i < nl && flag; ++i)
        if (!contains(cs.m_ols, nl, D.m_let[i]) || !contains(D.m_let, nl, cs.m_ols[i])) flag = 0;
    }
  }
  cs.m_orflag = flag;
  return flag;
}

void diagram_cycle_scale(Engine& e) {
  // The scale goes 0, 1, 2, 0. Scale 0 hides the cells from the pointer (see inside_cells).
  e.cs.bf_scale = static_cast<uint8_t>((e.cs.bf_scale + 1) % 3);
  set_cell_size(e.diag, e.cs.bf_scale);
  e.loop.g_redraw = 1;
}

int get_pera_mouse(Engine& e, int up) {
  DiagramState& D = e.diag;
  // Button up ends a drag without the permission check, so a drag always stops.
  if (up) {
    D.dragflag = 0;  // the order on screen stays
    return 0;
  }
  if (!pointer_allowed(e)) return 0;
  const int x = e.loop.wox.load(), y = e.loop.woy.load();
  if (on_button(x, y)) return 2;
  // The cell size is refreshed from the current scale before the hit test, which divides by it.
  set_cell_size(D, e.cs.bf_scale);
  if (!inside_cells(e, x, y)) return 0;
  // With y = 90 and MDy 8, the pressed row is (90 - 66) / 8 = 3.
  D.perselm = D.dragm = (y - MD_CELL_Y) / D.MDy;
  D.perselx = D.dragx = (x - MD_CELL_X) / D.MDx;
  // The snapshot is taken before dragflag is raised, so every drag step starts from the press-time
  // state.
  D.matrixo = D.matrix;
  std::copy(D.m_set, D.m_set + MD_MAX, D.m_seto);
  std::copy(D.m_let, D.m_let + MD_MAX, D.m_leto);
  D.dragflag = 1;
  return 1;
}

int diagram_dclick(Engine& e) {
  if (!pointer_allowed(e)) return 0;
  const int x = e.loop.wox.load(), y = e.loop.woy.load();
  if (on_button(x, y)) {
    diagram_cycle_scale(e);
    return 1;
  }
  set_cell_size(e.diag, e.cs.bf_scale);
  return inside_cells(e, x, y) ? 1 : 0;
}

void diagram_apply_drag(Engine& e, int x, int y) {
  DiagramState& D = e.diag;
  // Nothing happens without a drag in progress or without a snapshot of the matrix's size.
  if (!D.dragflag || D.matrixo.size() != D.matrix.size()) return;
  if (D.perselm < 0 || D.perselm >= D.m_sets || D.perselx < 0 || D.perselx >= D.m_lets) return;
  // Restoring the snapshot on each call makes a move relative to the pressed position, not
  // cumulative over motion events.
  D.matrix = D.matrixo;
  std::copy(D.m_seto, D.m_seto + MD_MAX, D.m_set);
  std::copy(D.m_leto, D.m_leto + MD_MAX, D.m_let);
  D.dragx = D.dragm = -1;
  // Left of the cells, the pressed column stays put; right of the last column, it clamps to the
  // last column.
  if (x >= MD_CELL_X && D.MDx > 0) {
    D.dragx = std::min((x - MD_CELL_X) / D.MDx, D.m_lets - 1);
    move_col(D, D.perselx, D.dragx);
  }
  // Rows are not clamped: a pointer below the last row leaves the pressed row where it was.
  if (y >= MD_CELL_Y && D.MDy > 0 && (y - MD_CELL_Y) / D.MDy < D.m_sets) {
    D.dragm = (y - MD_CELL_Y) / D.MDy;
    move_row(D, D.perselm, D.dragm);
  }
  load_links(e);
}

}  // namespace kelvo
