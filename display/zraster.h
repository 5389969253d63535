// The depth-buffered rasteriser of the 3D scene: clearing, depth-tested
// lines, the three span modes (opaque, transparent, texture-mapped board) and
// filled quadrilaterals.
//
// A Scene names the buffers one frame draws into and the values the spans
// read; it owns nothing. Depths are ints, smaller is nearer, 10000 is clear.
// Without a depth buffer (zbuf null) every span writes: flat drawing in the
// order of the calls.
#pragma once

#include <cstddef>
#include <cstdint>

#include "display/rotate.h"

namespace kelvo {

constexpr int ZCLEAR = 10000;
constexpr size_t ZBUF_ENTRIES = 1250 * 950 + 100;

// filled4zbuf flags.
enum : int {
  ZF_TRANSPARENT = 0x1,  // blend by g_trans2, depth kept
  ZF_TEXTURE = 0x2,      // the board texture (zhline_hor_map)
  ZF_OUTLINE = 0x4,      // edges in a darker colour
  ZF_OUTLINE_GREY = 0x8, // edges in 0x808080 (colour index below 5) or black
  ZF_OUTLINE_SAME = 0x10 // edges in the colour itself
};

struct Scene {
  uint8_t* prb = nullptr;  // frame buffer, 1250 x 950 pixels, bytes blue, green, red
  size_t prb_size = 0;
  int32_t* zbuf = nullptr;  // ZBUF_ENTRIES depths, or null
  // The board texture: S3DSIZE + 1 pixels square, stride bstride pixels.
  const uint8_t* bbuf = nullptr;
  size_t bbuf_size = 0;
  int bstride = 0;
  int S3DSIZE = 432;
  Projection pr;
  float g_trans = 0.9f;   // see-through of the board background (texel tag 0)
  float g_trans2 = 0.9f;  // see-through of transparent spans
  int semi_trans = 205;   // weight of tinted texels (tag 1) over g_cube_bg
  int32_t g_cube_bg = 0xECEAD8;
  int32_t nomap = 0xECEAD8;  // where a pixel maps outside the board
};

void clear_page_zbuf(Scene& s, int32_t colour);
// Depth-tested line, depth written.
void zhline(Scene& s, int x0, int y0, int z0, int x1, int y1, int z1, int32_t colour);
// Spans on row y from x0 to x1 with z interpolated.
void zhline_hor(Scene& s, int x0, int y, int z0, int x1, int z1, int32_t colour);
void zhline_hort(Scene& s, int x0, int y, int z0, int x1, int z1, int32_t colour);
void zhline_hor_map(Scene& s, int x0, int y, int z0, int x1, int z1);
// Quadrilateral of four corners (x moved by xoff, y taken as yoff - y).
void filled4zbuf(Scene& s, int xoff, int yoff, const int* x, const int* y, const int* z,
                 int32_t colour, int flags);
// The same with corners already in frame-buffer pixels.
void fill_quad(Scene& s, const int* x, const int* y, const int* z, int32_t colour, int flags);

// Colour of a pixel and its store (frame-buffer bytes blue, green, red).
inline int32_t scene_px(const uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16; }
inline void scene_put(uint8_t* p, int32_t c) {
  p[0] = uint8_t(c);
  p[1] = uint8_t(c >> 8);
  p[2] = uint8_t(c >> 16);
}

}  // namespace kelvo
