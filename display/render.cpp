// The frame: for now a plain 2D board — box backgrounds, lines, the cell
// values and the pencil-mark candidates — drawn straight into the frame buffer
// where the window shows the board. The full grid renderer replaces
// draw_plain_board.
#include "display/render.h"

#include "engine/engine.h"

namespace kelvo {

namespace {

constexpr int kXo[10] = {1, 0, 1, 2, 0, 1, 2, 0, 1, 2};
constexpr int kYo[10] = {1, 0, 0, 0, 1, 1, 1, 2, 2, 2};

void draw_plain_board(Engine& e) {
  DisplayState& g = e.gx;
  const int chx = e.lay.chx;
  const int grid = 36 * chx;
  const int cell = 4 * chx;
  // Board origin in the frame buffer: the spot the window shows as the board.
  const int x0 = 625 - grid / 2;
  const int y0 = 475 - grid / 2;
  GxSetContext(e, g.prb.data(), PRB_W);
  for (int b = 0; b < 9; ++b) {
    const int bx = x0 + (b % 3) * 3 * cell, by = y0 + (b / 3) * 3 * cell;
    GxFilledBox(e, bx, by, bx + 3 * cell, by + 3 * cell, (b & 1) ? g.bgcol2 : g.bgcol);
  }
  for (int i = 0; i <= 9; ++i) {
    const int colour = (i % 3) ? g.TOP_GRID : g.TOP_GRID2;
    mline(e, g.prb.data(), x0 + i * cell, y0, x0 + i * cell, y0 + grid, PRB_W, colour);
    mline(e, g.prb.data(), x0, y0 + i * cell, x0 + grid, y0 + i * cell, PRB_W, colour);
  }
  const int big = (dfs_u16(e, 2) & 0x200) ? 5 : 4;
  for (int r = 0; r < 9; ++r)
    for (int c = 0; c < 9; ++c) {
      const uint8_t* cube = e.cube.G99 + 81 * r + 9 * c;
      const int cx = x0 + cell * c, cy = y0 + cell * r;
      int value = 0;
      for (int d = 0; d < 9; ++d)
        if ((cube[d] & CUBE_STATE) == CUBE_TRUE) value = d + 1;
      if (value) {
        const int w = g.fontd[big].width, h = g.fontd[big].height;
        GxChroo(e, '0' + value, cx + (cell - w) / 2 + 2, cy + (cell - h) / 2, g.TOP_BASE,
                GX_TRANSPARENT, big);
        continue;
      }
      for (int d = 1; d <= 9; ++d) {
        if (!(cube[d - 1] & CUBE_LIVE)) continue;
        const int ax = cx + (chx + 2) * kXo[d] + chx / 2 + 1 + (chx == 14 ? 1 : 0);
        const int ay = cy + (chx + 2) * kYo[d] + chx / 2 - 3;
        GxChroo(e, '0' + d, ax - 3, ay - 2, g.CL_CAND, GX_TRANSPARENT, 0);
      }
    }
}

}  // namespace

void fill_frame(Engine& e, int32_t colour) {
  std::vector<uint8_t>& p = e.gx.prb;
  for (size_t i = 0; i + 2 < p.size(); i += 3) {
    p[i] = static_cast<uint8_t>(colour);
    p[i + 1] = static_cast<uint8_t>(colour >> 8);
    p[i + 2] = static_cast<uint8_t>(colour >> 16);
  }
}

void render_frame(Engine& e) {
  if (e.gx.prb.empty()) return;
  fill_frame(e, e.gx.g_cube_bg);
  draw_plain_board(e);
  publish_stats(e);
  to_windows(e);
}

}  // namespace kelvo
