// Window layout: the board scale and the positions that follow from it.
//
// The scale index comes from the display option word of the defaults record
// (0x200 and 0x2000 pick the character width, 0x800 the compact layout, which
// a window too small for the full layout also gets); the
// table row gives the board origin in the frame buffer, where the panel blits
// the frame, the frame size, the legend and chain text offsets and the
// puzzle list position.
#pragma once

#include <cstdint>

namespace kelvo {

struct Engine;

struct Layout {
  int scale = 1;     // index into chxsize
  int row = 1;       // row of the layout table (compact rows are 4..7)
  int chx = 12;      // candidate character width
  int grid = 432;    // grid size in pixels, 36 * chx
  int BUFDX = 54, BUFDY = 94;
  int BLITX = 160, BLITY = 0;
  int FRAMX = 812, FRAMY = 660;
  int legend_x = 54, legend_y = 280;
  int CHANX = 330, CHANY = 720;
  int list_x = 413, list_w = 237;
  bool compact = false;
};

// What the panel needs to show a frame, handed over with its image: the
// layout it was drawn for and the window's background colour.
struct FrameLayout {
  Layout lay;
  int32_t background = 0xECEAD8;  // g_cube_bg
};

extern const int chxsize[4];
extern const int _wbscale[8][12];

// The layout of a display option word; a small window (one smaller than the
// full layout needs) takes the compact one whatever the word says.
Layout window_layout(uint16_t display_word, bool small_window = false);
// Recomputes the layout from the defaults record and sets the frame-buffer
// board offsets BBXOFF/BBYOFF and the board buffer stride.
void scale_board(Engine& e);
// The frame size of the full (not compact) layout at the grid size of the word.
void full_frame_size(uint16_t display_word, int& w, int& h);

}  // namespace kelvo
