// Frame buffer, drawing context, fonts and colours.
//
// Everything the engine shows is drawn in software into 24-bit buffers (bytes
// blue, green, red) and handed to the GUI as the window image obuf (bytes red,
// green, blue, 839 x 670). Only the engine thread draws.
#pragma once

#include <cstdint>
#include <vector>

namespace kelvo {

struct Engine;

constexpr int PRB_W = 1250;
constexpr int PRB_H = 950;
constexpr int OBUF_W = 839;
constexpr int OBUF_H = 670;
constexpr int OBUF_ROW = 2517;

struct DisplayState {
  std::vector<uint8_t> prb;   // frame buffer, 1250 x 950, stride 1250
  std::vector<uint8_t> bbuf;  // board buffer, stride BBUFSIZE
  std::vector<uint8_t> bbufa; // editor companion buffer
  std::vector<float> zbuf;    // depth buffer of the frame buffer
  std::vector<uint8_t> obuf;  // window image, RGB
  uint8_t* __buf = nullptr;   // drawing context
  int __bdx = PRB_W;
  int XO = 0, YO = 0;
  int BBUFSIZE = 433;
  int BBXOFF = 0, BBYOFF = 40;
  int g_frame = 0;
  int g_flash = 0;
  int g_board_2d = 1;         // the view shown is the 2D grid

  // Colours.
  int32_t g_cube_bg = 0xECEAD8;
  int32_t g_cube_bg2 = 0xE4E2D0;
  int32_t g_cube_bg_r = 0xD9EAEC;
  int32_t g_board_bg = 0xCCCCC8;
  int32_t g_clfloor = 0xB3B0AC;
  int32_t semi_trans = 205;
};

}  // namespace kelvo
