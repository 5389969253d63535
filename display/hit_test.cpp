// Hit tests: which cell and candidate lie under a panel position, for the flat
// board and the 3D cube, and the selection cursors' queries.
#include <algorithm>
#include <climits>
#include <cstring>

#include "display/grid.h"
#include "display/gx.h"
#include "display/pointer.h"
#include "control/engine.h"
#include "logic/perm.h"

namespace kelvo {

namespace {

// Where the flat view lays the board and which part of the frame buffer the
// window shows (display/scene2d.cpp, display/to_windows.cpp). The window
// origin is clamped there, so a layout whose offsets point past the frame
// buffer moves the picture; the hit test follows the picture.
constexpr int kBoardCentreX = 625, kBoardCentreY = 475;
constexpr int kNotDrawn = 21845;

// Glyph centre relative to a candidate's anchor (the box candy_box draws).
constexpr int kGlyphCx = 3, kGlyphCy = 7;

bool moved_layout(const Engine& e) { return e.grid.g_moveit || e.grid.g_setlap; }

// Digit whose drawn glyph centre is nearest to board point (bx, by) of cell (c, r).
int nearest_digit(const Engine& e, int c, int r, int bx, int by) {
  int best = -1, bestd = INT_MAX;
  for (int d = 1; d <= 9; ++d) {
    int ax, ay;
    cand_anchor(e, c, r, d, ax, ay);
    ax += kGlyphCx;
    ay += kGlyphCy;
    const int dd = (ax - bx) * (ax - bx) + (ay - by) * (ay - by);
    if (dd < bestd) {
      bestd = dd;
      best = d - 1;
    }
  }
  return best;
}

bool view_is_2d(const Engine& e) { return (e.cs.board_mode & BOARD_2D) || e.gx.g_board_2d; }

}  // namespace

void board_origin(const Engine& e, int& x0, int& y0) {
  const int size = e.grid.S3DSIZE;
  int sx, sy;
  window_origin(e, sx, sy);
  x0 = e.lay.BLITX + kBoardCentreX - size / 2 - sx;
  y0 = e.lay.BLITY + kBoardCentreY - size / 2 - sy;
}

int get_cell_cand_at(const Engine& e, int x, int y, int& col, int& row) {
  col = row = -1;
  const int cell = 4 * e.gx.CHX;
  if (cell <= 0) return -1;
  int x0, y0;
  board_origin(e, x0, y0);
  const int bx = x - x0, by = y - y0;
  if (bx < 0 || by < 0) return -1;
  const int c = bx / cell, r = by / cell;
  if (c > 8 || r > 8) return -1;
  col = c;
  row = r;
  if (moved_layout(e)) return nearest_digit(e, c, r, bx, by);
  const int sc = 3 * (bx - cell * c) / cell, sr = 3 * (by - cell * r) / cell;
  return 3 * sr + sc;
}

int get_cell_cand(const Engine& e, int& col, int& row) {
  return get_cell_cand_at(e, e.loop.wox.load(), e.loop.woy.load(), col, row);
}

int cube_hit(const int16_t* X, const int16_t* Y, int dx0, int dy0) {
  int best = -1, bestd = 100;  // within 10 pixels
  for (int n = 0; n < NCAND; ++n) {
    if (X[n] == kNotDrawn || Y[n] == kNotDrawn) continue;
    const int dx = dx0 - X[n], dy = dy0 - Y[n];
    const int dd = dx * dx + dy * dy;
    if (dd < bestd) {
      bestd = dd;
      best = n;
    }
  }
  return best;
}

int get_cell_cand_3d(const Engine& e, int& col, int& row) {
  col = row = -1;
  const int16_t* X = nullptr;
  const int16_t* Y = nullptr;
  if (!cube_screen_pos(e, &X, &Y) || !X || !Y) return -1;
  const int half = e.grid.S3DSIZE / 2;
  const int dx0 = e.loop.wox + e.gx.BBXOFF - e.lay.BLITX - 2 * half + 60;
  const int dy0 = e.lay.BLITY + 2 * half - e.gx.BBYOFF - e.loop.woy - 60;
  // dx = dx0 - X, dy = dy0 - Y as the cube's projection measures them.
  const int n = cube_hit(X, Y, dx0, dy0);
  if (n < 0) return -1;
  row = n / 81;
  col = n % 81 / 9;
  return n % 9;
}

int get_pos_coord(Engine& e) {
  PointerState& p = e.ptr;
  int col, row;
  const int d = view_is_2d(e) ? get_cell_cand(e, col, row) : get_cell_cand_3d(e, col, row);
  if (d < 0 || col < 0 || row < 0) {
    p.g_sel = 0;
    return 0;
  }
  e.edit.g_row = row;
  e.edit.g_col = col;
  e.edit.g_cand = d;
  p.g_lad = 81 * row + 9 * col + d;
  p.g_sel = 1;
  const uint8_t* cell = e.cube.G99 + 81 * row + 9 * col;
  int bits = 0;
  for (int k = 0; k < 9; ++k) {
    if (cell[k] & CUBE_LIVE) bits |= 1 << (k + 2);
    if ((cell[k] & CUBE_STATE) == CUBE_TRUE) bits |= 1 << (k + 18);
  }
  p.g_cell = bits;
  return 1;
}

// ---- selection queries ----

int count_cursor2d(const Engine& e) {
  int n = 0;
  for (uint8_t v : e.cube.cur2d) n += v != 0;
  return n;
}

int count_cursor3d(const Engine& e) {
  int n = 0;
  for (uint8_t v : e.cube.cur3d) n += v != 0;
  return n;
}

int get_cursor2d(const Engine& e, int k) {
  for (int i = 0; i < 81; ++i)
    if (e.cube.cur2d[i] && k-- == 0) return i;
  return -1;
}

int get_cursor3d(const Engine& e, int k) {
  for (int i = 0; i < NCAND; ++i)
    if (e.cube.cur3d[i] && k-- == 0) return i;
  return -1;
}

int count_cmark(const Engine& e) {
  int n = 0;
  for (uint8_t m : e.cube.cmark) n += (m & 0x0f) != 0;
  return n;
}

void clear_cursors(Engine& e) {
  std::memset(e.cube.cur2d, 0, sizeof e.cube.cur2d);
  std::memset(e.cube.cur3d, 0, sizeof e.cube.cur3d);
}

}  // namespace kelvo
