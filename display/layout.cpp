/*
 * Turns the display option word into a window layout. Two bits pick one of four character widths
 * from chxsize, the compact flag or a small window moves to the lower four rows of _wbscale, and
 * that row's twelve numbers become the positions. scale_board stores the result in the engine and
 * derives the board offsets and stride. full_frame_size asks for the full row only.
 */
#include "display/layout.h"

#include "control/engine.h"

namespace kelvo {

const int chxsize[4] = {14, 12, 11, 10};

// BUFDX BUFDY BLITX BLITY FRAMX FRAMY legend-x legend-y CHANX CHANY list-x list-w
const int _wbscale[8][12] = {
    {0, 40, 160, 0, 920, 768, 0, 383, 289, 747, 422, 265},
    {54, 94, 160, 0, 812, 660, 54, 280, 330, 720, 413, 237},
    {82, 122, 160, 0, 756, 596, 82, 235, 350, 690, 413, 181},
    {110, 150, 160, 0, 700, 540, 128, 190, 380, 660, 413, 125},
    {70, 85, 0, 0, 615, 680, 240, 400, 349, 735, 413, 50},
    {70, 122, 0, 0, 615, 592, 240, 150, 349, 696, 413, 50},
    {70, 148, 0, 0, 615, 556, 240, 200, 349, 680, 413, 50},
    {70, 183, 0, 0, 615, 492, 240, 150, 349, 658, 413, 50},
};

Layout window_layout(uint16_t w, bool small_window) {
  Layout L;
  // 0x200 adds 2 and 0x2000 adds 1: with both set the scale is 3, chx 10 and the grid 360.
  L.scale = 2 * ((w & 0x200) ? 1 : 0) + ((w & 0x2000) ? 1 : 0);
  L.compact = (w & 0x800) != 0 || small_window;
  // The compact rows follow the four full ones, so scale 3 compact is row 7.
  L.row = L.scale + (L.compact ? 4 : 0);
  L.chx = chxsize[L.scale];
  L.grid = 36 * L.chx;
  const int* r = _wbscale[L.row];
  L.BUFDX = r[0];
  L.BUFDY = r[1];
  L.BLITX = r[2];
  L.BLITY = r[3];
  L.FRAMX = r[4];
  L.FRAMY = r[5];
  L.legend_x = r[6];
  L.legend_y = r[7];
  L.CHANX = r[8];
  L.CHANY = r[9];
  L.list_x = r[10];
  L.list_w = r[11];
  // The legend pushes narrow boards to the right.
  if (w & 0x8000) {
    if (L.chx == 11) {
      L.legend_x += 10;
    } else if (L.chx <= 10) {
      L.BUFDX += 20;
      L.CHANX += 20;
    }
  }
  return L;
}

void scale_board(Engine& e) {
  const Layout& L = e.lay = window_layout(dfs_u16(e, DFS_DISPLAY), e.loop.small_window.load());
  // The offsets are relative to a 432-pixel grid: row 1 gives BBXOFF 54 and BBYOFF 94, while row 3
  // with grid 360 gives 38 and 78.
  e.gx.BBXOFF = L.BUFDX + L.grid - 432;
  e.gx.BBYOFF = L.BUFDY + L.grid - 432;
  e.gx.BBUFSIZE = L.grid + 1;
}

void full_frame_size(uint16_t display_word, int& w, int& h) {
  // Clearing 0x800 while passing no small window forces a full row.
  const Layout full = window_layout(display_word & ~0x800);
  w = full.FRAMX;
  h = full.FRAMY;
}

}  // namespace kelvo
