// The flat view in the frame buffer: the board image laid unrotated onto the
// floor plane centred on (625, 475), the row and column labels, the solution
// mini grid and the texts drawn below the board.
#include <algorithm>

#include "display/grid.h"
#include "control/engine.h"

namespace kelvo {

namespace {

constexpr int kCentreX = 625, kCentreY = 475;

inline int px(const uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16; }
inline void put(uint8_t* p, int c) {
  p[0] = uint8_t(c);
  p[1] = uint8_t(c >> 8);
  p[2] = uint8_t(c >> 16);
}

}  // namespace

void set_grid_sizes(Engine& e) {
  GridState& G = e.grid;
  DisplayState& g = e.gx;
  g.CHX = e.lay.chx;
  G.S3DSIZE = 36 * g.CHX;
  G.S3DX = 4 * g.CHX;
  G.S3D2 = 2 * g.CHX;
  G.BOARD_ZOFF = G.S3DSIZE - G.S3DSIZE / 2 + 3;
  g.BBUFSIZE = G.S3DSIZE + 1;
  G.BigFNT = (dfs_u16(e, DFS_DISPLAY) & DISP_SMALL_GRID) ? 5 : 4;
  G.LEDGX = e.lay.FRAMX + e.lay.legend_x;
  G.LEDGY = e.lay.FRAMY - e.lay.legend_y;
}

void scale_grid(Engine& e) {
  set_grid_sizes(e);
  e.loop.g_redraw = 1;
}

// Texel tags (low bits of blue): 3 opaque, 1 tinted by semi_trans, 0 see-through
// by g_trans. Seen straight from above, texel (x, y) lands on frame pixel
// (625 - S/2 + x, 475 - S/2 + y).
void map_board_2d(const Engine& e, Canvas& cv) {
  const DisplayState& g = e.gx;
  if (!cv.prb || !cv.bbuf) return;
  const int size = std::min(e.grid.S3DSIZE + 1, g.BBUFSIZE);
  if (size <= 0 || size_t(size) * size * 3 > cv.bbuf_size) return;
  if (size_t(PRB_W) * PRB_H * 3 > cv.prb_size) return;
  float trans = e.cs.g_trans;
  if (!(trans > 0.0f && trans <= 1.0f)) trans = 1.0f;
  const int t0 = int(256 * trans);
  const int semi = g.semi_trans;
  const int x0 = kCentreX - e.grid.S3DSIZE / 2, y0 = kCentreY - e.grid.S3DSIZE / 2;
  int last_texel = -1, last_under = -1, last_out = 0;
  for (int y = 0; y < size; ++y) {
    const int fy = y0 + y;
    if (fy < 0 || fy >= PRB_H) continue;
    const uint8_t* src = cv.bbuf + 3 * size_t(y) * g.BBUFSIZE;
    for (int x = 0; x < size; ++x, src += 3) {
      const int fx = x0 + x;
      if (fx < 0 || fx >= PRB_W) continue;
      uint8_t* dst = cv.prb + 3 * (size_t(fy) * PRB_W + fx);
      const int texel = px(src);
      switch (src[0] & 3) {
        case 3:
          put(dst, texel);
          break;
        case 1:
          put(dst, trans < 0.1f ? blend(texel, px(dst), semi) : blend(texel, g.g_cube_bg, semi));
          break;
        default: {
          // Runs of one background over one floor colour are the common case.
          // Bars drawn beneath show through the background by g_trans;
          // elsewhere the floor is the background colour.
          const int under = px(dst);
          if (texel != last_texel || under != last_under) {
            last_texel = texel;
            last_under = under;
            last_out = under == g.g_cube_bg ? blend(texel, under, t0) : blend(under, texel, t0);
          }
          put(dst, last_out);
          break;
        }
      }
    }
  }
}

void draw_axis_labels(const Engine& e, Canvas& cv) {
  const int chx = e.gx.CHX;
  int k;
  switch (chx) {
    case 9:
      k = 0;
      break;
    case 11:
      k = 1;
      break;
    case 12:
      k = 2;
      break;
    case 14:
      k = 3;
      break;
    default:
      return;
  }
  static constexpr int kColY[4] = {290, 256, 235, 200};
  static constexpr int kColB[4] = {216, 147, 112, 45};
  static constexpr int kRowD[4] = {180, 108, 70, -2};
  static constexpr int kRowE[4] = {325, 291, 275, 246};
  const int wide = e.lay.compact ? 162 : 0;
  const int base = e.lay.BLITX + e.grid.S3DSIZE / 2 - 60;
  for (int i = 0; i < 9; ++i) {
    GxChroo(cv, '1' + i, base + kColB[k] + wide + i * e.grid.S3DX, kColY[k], 0xB0B0B0,
            GX_TRANSPARENT, 1);
    GxChroo(cv, '1' + i, base + kRowD[k] + wide, kRowE[k] + i * e.grid.S3DX, 0xB0B0B0,
            GX_TRANSPARENT, 1);
  }
}

void draw_solution_grid(const Engine& e, Canvas& cv) {
  const uint16_t opts = dfs_u16(e, DFS_DISPLAY);
  if (!(opts & DISP_SHOW_SOLUTION) || e.lay.compact || e.cube.have_solution < 1) return;
  const int x0 = e.grid.LEDGX - ((opts & DISP_LEGEND) || e.gx.CHX >= 12 ? 10 : 0);
  const int y0 = 750 - e.lay.BUFDY;
  const int colour = e.gx.g_board_2d ? 0x404040 : 0xA0A0A0;
  for (int i = 0; i < 9; ++i)
    for (int j = 0; j < 9; ++j) {
      const int v = e.cube.SOL[9 * i + j];
      if (v < 1 || v > 9) continue;
      GxChroo(cv, '0' + v, x0 + 8 * j + 3 * (j / 3), y0 + 8 * i + 3 * (i / 3), colour,
              GX_TRANSPARENT, 0);
    }
}

void draw_frame_texts(const Engine& e, Canvas& cv) {
  const GridState& G = e.grid;
  if (G.g_pick_cand) GxString(cv, 539, 750, "Select Candidate", 0xCC2203, e.gx.g_cube_bg, 0);
  if (G.g_chain_rec)
    GxString(cv, 499, 750, "LeftClick to Start, RightClick to Save", 0xCC2203, e.gx.g_cube_bg, 0);
  if (G.path_label[0])
    GxString(cv, e.lay.CHANX, e.lay.CHANY, G.path_label, 0x707050, GX_TRANSPARENT, 2);
}

}  // namespace kelvo
