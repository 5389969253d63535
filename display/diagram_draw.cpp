// Drawing the logic diagram beside the grid: the scale button, the set names
// heading rows and columns, the candidate labels in the cells, the line bits
// of empty cells, and the mark of the stored-diagram state.
#include <algorithm>
#include <cstdio>

#include "display/grid.h"
#include "display/gx.h"
#include "control/engine.h"
#include "logic/diagram.h"

namespace kelvo {

namespace {

constexpr int kPaper = 0xF4F2E6;
constexpr int kButton = 0xD8D4C0;
constexpr int kFrame = 0x606060;
constexpr int kHeading = 0x202020;
constexpr int kCandHeading = 0x770000;
constexpr int kHighlight = 0xFFD890;
constexpr int kLabel = 0x000080;
constexpr int kLine = 0x404040;

// Panel position to frame-buffer position: the window shows the frame from
// (sx, sy) on, blitted at (BLITX, BLITY).
struct ToFrame {
  int dx, dy;
  explicit ToFrame(const Engine& e) {
    int sx, sy;
    window_origin(e, sx, sy);
    dx = sx - e.lay.BLITX;
    dy = sy - e.lay.BLITY;
  }
};

const char* row_name(int id) {
  if (id == MD_ELIMSET) return "Elm";
  if (id == 324) return "Vir";
  return s2xs_out(id);
}

void draw_button(const Engine& e, Canvas& cv, const ToFrame& f, int x, int y) {
  GxFilledBox(cv, x + f.dx, y + f.dy, x + f.dx + (MD_BUTTON_X1 - MD_BUTTON_X0),
              y + f.dy + (MD_BUTTON_Y1 - MD_BUTTON_Y0), kButton);
  GxBox(cv, x + f.dx, y + f.dy, x + f.dx + (MD_BUTTON_X1 - MD_BUTTON_X0),
        y + f.dy + (MD_BUTTON_Y1 - MD_BUTTON_Y0), kFrame);
  char text[8];
  std::snprintf(text, sizeof text, "Map %d", e.cs.bf_scale);
  GxString(cv, x + f.dx + 4, y + f.dy + 10, text, kHeading, GX_TRANSPARENT, 0);
}

}  // namespace

// Only a diagram that will be drawn is settled: the caller leaves it out in
// the compact layout, and without a scale or sets only the button shows.
void prepare_spanning(Engine& e) {
  DiagramState& D = e.diag;
  if (e.gx.prb.empty() || diagram_level(e) == 0 || e.lay.compact) return;
  const int scale = e.cs.bf_scale;
  if (scale == 0 || D.m_sets == 0 || D.m_lets == 0) return;
  D.MDx = D.MDy = scale == 2 ? 16 : 8;
  diagram_apply_drag(e, e.loop.wox.load(), e.loop.woy.load());
  compare_mat(e);
}

void show_spanning(const Engine& e, Canvas& cv, int x, int y) {
  const DiagramState& D = e.diag;
  if (!cv.prb || diagram_level(e) == 0) return;
  GxSetContext(cv, cv.prb, PRB_W, cv.prb_size);
  const ToFrame f(e);
  draw_button(e, cv, f, x, y);
  const int scale = e.cs.bf_scale;
  if (scale == 0 || D.m_sets == 0 || D.m_lets == 0) return;
  const int state = e.cs.m_orflag;  // compare_mat's result, settled with the frame

  const int cx = MD_CELL_X + (x - MD_BUTTON_X0) + f.dx, cy = MD_CELL_Y + (y - MD_BUTTON_Y0) + f.dy;
  const int md = D.MDx;
  const int cols = std::min(D.m_lets, scale == 2 ? 42 : 83);
  int rows = std::min(D.m_sets, scale == 2 ? 35 : 70);
  while (rows > 0 && cy + (rows - 1) * md - f.dy > MD_LAST_ROW_Y) --rows;
  rows = std::min(rows, (PRB_H - cy) / md);
  if (rows <= 0) return;
  const int font = scale == 2 ? 1 : 0;
  const int pad = scale == 2 ? 4 : 0;
  const bool dragging = D.dragflag.load() != 0;

  // Paper under the headings and cells, so the diagram reads over the board.
  GxFilledBox(cv, cx - 28, cy - 28, cx + cols * md, cy + rows * md, kPaper);
  draw_button(e, cv, f, x, y);

  for (int c = 0; c < cols; ++c) {
    const int id = D.m_let[c];
    const int hx = cx + c * md;
    if (dragging && c == D.dragx) GxFilledBox(cv, hx, cy - 27, hx + md - 1, cy - 1, kHighlight);
    if (id >= MD_CANDCOL)
      GxStringV(cv, hx + pad, cy - 25, p2xp(e, id - MD_CANDCOL, P2XP_DIGITS), kCandHeading,
                GX_TRANSPARENT, 0);
    else
      GxStringV(cv, hx + pad, cy - 25, s2xsl_out(id), kHeading, GX_TRANSPARENT, 0);
  }
  for (int r = 0; r < rows; ++r) {
    const int ry = cy + r * md;
    if (dragging && r == D.dragm) GxFilledBox(cv, cx - 27, ry, cx - 1, ry + md - 1, kHighlight);
    GxString(cv, cx - 26, ry + pad, row_name(D.m_set[r]), kHeading, GX_TRANSPARENT, 0);
    for (int c = 0; c < cols; ++c) {
      const int px = cx + c * md;
      const uint16_t* cell = D.cell(r, c);
      if (cell[0]) {
        const uint8_t label = cell[0] <= NCAND ? D.nonod[cell[0]] : ' ';
        if (label >= 'A')
          GxChroo(cv, label, px, ry, kLabel, GX_TRANSPARENT, font);
        else
          GxFilledBox(cv, px + md / 4, ry + md / 4, px + md - 1 - md / 4, ry + md - 1 - md / 4,
                      kLabel);
        continue;
      }
      const uint8_t bits = D.links(r, c);
      if (bits & 0x01) GxFilledBox(cv, px, ry + md / 2, px + md - 1, ry + md / 2, kLine);
      if (bits & 0x02) GxFilledBox(cv, px + md / 2, ry, px + md / 2, ry + md - 1, kLine);
    }
  }

  // The stored-diagram state, below the row headings.
  const int colour = state == 3 ? 0xCC4444 : state == 1 ? 0x333333 : 0x909090;
  const char* mark = (state != 0 && e.files.m_orsave) ? "[*]" : "*";
  GxString(cv, cx - 26, cy + rows * md + 2, mark, colour, GX_TRANSPARENT, 0);
}

}  // namespace kelvo
