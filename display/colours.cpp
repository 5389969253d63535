// Colour arithmetic and the derived working colours.
#include <algorithm>

#include "display/gx.h"
#include "control/engine.h"
#include "model/defaults_record.h"

namespace kelvo {

namespace {

// Channel at shift: ch(0xE08003, 8) gives 0x80.
constexpr int ch(int32_t c, int shift) { return (c >> shift) & 0xFF; }

}  // namespace

// Red and green round down (arithmetic shift), blue rounds towards zero; the two
// differ by one for a negative channel difference that does not divide evenly.
int32_t blend(int32_t a, int32_t b, int t) {
  // Gives t/256 of a and the rest of b: t = 0 returns b, t = 256 returns a; blend(0xFFFFFF, 0,
  // 128) has red 0 + (255 * 128 >> 8) = 127.
  const int r = ch(b, 16) + (((ch(a, 16) - ch(b, 16)) * t) >> 8);
  const int g = ch(b, 8) + (((ch(a, 8) - ch(b, 8)) * t) >> 8);
  const int bl = ch(b, 0) + ((ch(a, 0) - ch(b, 0)) * t) / 256;
  return (r << 16) + (g << 8) + bl;
}

// Per-channel subtraction floored at 0: 0x050A10 minus 0x080808 gives 0x000208.
int32_t subcolor(int32_t a, int32_t b) {
  const int r = std::max(0, ch(a, 16) - ch(b, 16));
  const int g = std::max(0, ch(a, 8) - ch(b, 8));
  const int bl = std::max(0, ch(a, 0) - ch(b, 0));
  return (r << 16) | (g << 8) | bl;
}

void init_colors(Engine& e) {
  DisplayState& g = e.gx;
  // A strength outside 130..230 is reset to 205 before it weights wwcolor.
  if (g.semi_trans < 130 || g.semi_trans > 230) g.semi_trans = 205;
  if (g.g_editmode) {
    g.bgcol = g.g_cube_bg;
    // A plain subtraction of the whole value, unlike the per-channel subcolor used outside edit
    // mode.
    g.bgcol2 = g.g_cube_bg - 0x0A0A0C;
    g.TOP_GRID = g.TOP_GRID2 = g.TOP_BASE = 0xC0C0C0;
  } else {
    g.bgcol = g.g_cube_bg & ~3;
    g.g_cube_bg2 = subcolor(g.g_cube_bg, 0x080808);
    g.bgcol2 = g.g_cube_bg2;
    g.TOP_GRID = 0xC0C0CC;
    g.TOP_GRID2 = 0x90909C;
    g.TOP_BASE = 0x100800;
  }
  g.CL_SET = 0x606063;
  g.CL_CAND = 3;
  g._spot = g._spotb;
  for (int i = 0; i < 9; ++i) {
    // White weight is semi_trans - 100, so 30..130 of 256; at 205 it is 105.
    g.wwcolor[i] = blend(0xFFFFFF, g.twcolor[i], g.semi_trans - 100);
    g.uucolor[i] = blend(0xE0DDD4, g.twcolor[i], 212);
  }
  static constexpr int32_t kHls2d[6] = {0xE7A2B9, 0xA2E7B9, 0xA2BBE5, 0xE7BB89, 0x9C9C99, 0x939391};
  std::copy(std::begin(kHls2d), std::end(kHls2d), g.hls_2d);
}

void take_highlight_intensity(Engine& e) {
  // exchange(0) takes the pending value once; 0 or an out-of-range value leaves the colours alone.
  const int32_t v = e.loop.hl_intensity.exchange(0);
  if (v < 130 || v > 230) return;
  e.gx.semi_trans = v;
  init_colors(e);
}

int32_t logic_faded(const Engine& e, int32_t colour, int32_t base) {
  const int vis = std::clamp(static_cast<int>(e.loop.logic_vis.load()), 0, 100);
  // A zero colour passes through; full visibility keeps the colour, zero visibility drops it to 0.
  if (colour == 0 || vis >= 100) return colour;
  if (vis == 0) return 0;
  const int32_t kind = colour & 0x7F000000;
  // Keeps the flag bits, blends towards base (vis 50 gives t = 128) and tags the result opaque
  // with 3.
  return kind | blend(colour & 0xFFFFFF, base & 0xFFFFFF, vis * 256 / 100) | 3;
}

int32_t image_background(const Engine& e) {
  static constexpr int32_t kImageBg[4] = {0xECEAE0, 0xFFFFFC, 0xEFEFEC, 0xDEE3E8};
  const uint16_t choice = dfs_u16(e, DFS_IMAGE_BG);
  if (choice < 4) return kImageBg[choice];
  // Choices 0..3 come from the table, the custom choice from g_board_bg, any other from the stored
  // g_image_bg.
  if (choice == IMAGE_BG_CUSTOM) return e.gx.g_board_bg & 0xFFFFFF;
  return e.gx.g_image_bg;
}

void keep_image_background(Engine& e) { e.gx.g_image_bg = image_background(e); }

void set_custom_grid_color(Engine& e, int32_t rgb) {
  e.gx.g_board_bg = rgb & 0xFFFFFF;
  dfs_set_u16(e, DFS_IMAGE_BG, IMAGE_BG_CUSTOM);
  dfs_set_u16(e, DFS_DISPLAY, dfs_u16(e, DFS_DISPLAY) | DISP_IMAGE_MODE);
  e.loop.g_redraw = 1;
}

void use_image_backgrounds(const Engine& e, Canvas& c) {
  const int32_t bg = image_background(e);
  c.cube_bg = c.bgcol = bg;
  c.bgcol2 = bg - 0x080808;
}

}  // namespace kelvo
