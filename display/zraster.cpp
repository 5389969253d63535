// Depth-buffered spans, lines and quadrilaterals of the 3D scene.
#include "display/zraster.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "display/gx.h"

namespace kelvo {

namespace {

constexpr int W = PRB_W, H = PRB_H;

// Row y of the frame clipped to the buffer: the pixel pointer of column 0 or null.
uint8_t* row_ptr(Scene& s, int y) {
  // Null when the buffer is absent, y is off the frame, or the row would run past prb_size.
  if (!s.prb || y < 0 || y >= H) return nullptr;
  if (3 * (size_t(y) + 1) * W > s.prb_size) return nullptr;
  return s.prb + 3 * size_t(y) * W;
}

// Span setup shared by the three modes: ordered ends clipped to the row, the
// depth at the first pixel and its step in 1/65536.
struct Span {
  int xa, xb;
  int64_t z, dz;
};

// Swapping the ends keeps each depth with its x. Depth is 16.16 fixed point. For example, x0 = -2,
// z0 = 0, x1 = 2, z1 = 400 gives dz = 100 << 16 and xa = 0, so z starts at 200 << 16. The result
// is false only when the span lies wholly off the row.
bool clip_span(int x0, int z0, int x1, int z1, Span& sp) {
  if (x0 > x1) {
    std::swap(x0, x1);
    std::swap(z0, z1);
  }
  if (x1 < 0 || x0 >= W) return false;
  const int64_t n = x1 - x0;
  // A one-pixel span (n = 0) keeps a constant depth.
  sp.dz = n ? (int64_t(z1 - z0) << 16) / n : 0;
  sp.xa = std::max(x0, 0);
  sp.xb = std::min(x1, W - 1);
  sp.z = (int64_t(z0) << 16) + sp.dz * (sp.xa - x0);
  return true;
}

// The blend of new colour c over old with weight w/256 of the old.
inline int32_t see_through(int32_t c, int32_t old, int w) { return blend(old, c, w); }

// ZF_OUTLINE wins over ZF_OUTLINE_GREY. Its three listed colours become grey, and any other colour
// is blended toward black. With neither flag set, as with ZF_OUTLINE_SAME, the colour is returned
// unchanged.
int32_t outline_colour(int32_t colour, int flags) {
  const int32_t c = colour & 0xFFFFFF;
  if (flags & ZF_OUTLINE) {
    if (c == 0xE0E000 || c == 0xE0E0E0 || c == 0x00E0E0) return 0xA0A0A0;
    return blend(0, c, 30);
  }
  if (flags & ZF_OUTLINE_GREY) return c < 5 ? 0x808080 : 0;
  return c;
}

}  // namespace

// Every depth entry is reset to ZCLEAR.
void clear_page_zbuf(Scene& s, int32_t colour) {
  if (s.zbuf) std::fill(s.zbuf, s.zbuf + ZBUF_ENTRIES, ZCLEAR);
  if (!s.prb) return;
  const size_t row = 3 * size_t(W);
  if (s.prb_size < row) return;
  // Row 0 is filled pixel by pixel and then copied to the rows below, but only to whole rows
  // within both prb_size and H.
  for (size_t i = 0; i < row; i += 3) scene_put(s.prb + i, colour);
  for (size_t off = row; off + row <= std::min(s.prb_size, row * H); off += row)
    std::memcpy(s.prb + off, s.prb, row);
}

void zhline(Scene& s, int x0, int y0, int z0, int x1, int y1, int z1, int32_t colour) {
  const int dx = x1 - x0, dy = y1 - y0;
  const int n = std::max(std::abs(dx), std::abs(dy));
  for (int i = 0; i <= n; ++i) {
    // Rounding to the nearest pixel: an offset of half a step, with the sign of the delta, is
    // added before dividing. For example, dx = 3 and n = 4 give x0 + 1 at i = 1.
    const int x = n ? x0 + (dx * i + (dx >= 0 ? n / 2 : -n / 2)) / n : x0;
    const int y = n ? y0 + (dy * i + (dy >= 0 ? n / 2 : -n / 2)) / n : y0;
    // The product is taken in 64 bits so that large depth differences do not overflow.
    const int z = n ? z0 + int(int64_t(z1 - z0) * i / n) : z0;
    if (x < 0 || x >= W) continue;
    uint8_t* row = row_ptr(s, y);
    if (!row) continue;
    const size_t k = size_t(y) * W + x;
    if (s.zbuf) {
      // The depth test is strict: a pixel at equal depth does not overwrite.
      if (z >= s.zbuf[k]) continue;
      s.zbuf[k] = z;
    }
    scene_put(row + 3 * x, colour);
  }
}

void zhline_hor(Scene& s, int x0, int y, int z0, int x1, int z1, int32_t colour) {
  uint8_t* row = row_ptr(s, y);
  Span sp;
  if (!row || !clip_span(x0, z0, x1, z1, sp)) return;
  int32_t* zr = s.zbuf ? s.zbuf + size_t(y) * W : nullptr;
  // Depth advances on every pixel, including pixels that fail the test.
  for (int x = sp.xa; x <= sp.xb; ++x, sp.z += sp.dz) {
    const int z = int(sp.z >> 16);
    if (zr) {
      if (z >= zr[x]) continue;
      zr[x] = z;
    }
    scene_put(row + 3 * x, colour);
  }
}

void zhline_hort(Scene& s, int x0, int y, int z0, int x1, int z1, int32_t colour) {
  uint8_t* row = row_ptr(s, y);
  Span sp;
  if (!row || !clip_span(x0, z0, x1, z1, sp)) return;
  const int32_t* zr = s.zbuf ? s.zbuf + size_t(y) * W : nullptr;
  // The weight of the old pixel, out of 256.
  const int w = int(s.g_trans2 * 256);
  // last_old starts at -1, which no 24-bit pixel can equal, so the first pixel always blends. Runs
  // of identical old pixels then reuse one blend.
  int32_t last_old = -1, last_out = 0;
  for (int x = sp.xa; x <= sp.xb; ++x, sp.z += sp.dz) {
    // Transparent spans test depth but never write it.
    if (zr && int(sp.z >> 16) >= zr[x]) continue;
    uint8_t* p = row + 3 * x;
    const int32_t old = scene_px(p);
    if (old != last_old) {
      last_old = old;
      last_out = see_through(colour, old, w);
    }
    scene_put(p, last_out);
  }
}

void zhline_hor_map(Scene& s, int x0, int y, int z0, int x1, int z1) {
  uint8_t* row = row_ptr(s, y);
  Span sp;
  if (!row || !clip_span(x0, z0, x1, z1, sp) || !s.bbuf) return;
  int32_t* zr = s.zbuf ? s.zbuf + size_t(y) * W : nullptr;
  const int size = s.S3DSIZE, half = size / 2;
  const int wt = int(s.g_trans * 256);
  const bool solid_tint = s.g_trans < 0.1f;
  const float* rm = s.pr.rm;
  for (int x = sp.xa; x <= sp.xb; ++x, sp.z += sp.dz) {
    const int z = int(sp.z >> 16);
    if (zr && z >= zr[x]) continue;
    const float f = proj_scale(s.pr, float(z));
    const float q[3] = {float(x - SCENE_CX) / f, float(SCENE_CY - y) / f, float(z)};
    // The inverse rotation of the point: where it lies on the board plane.
    const float rx = rm[0] * q[0] + rm[3] * q[1] + rm[6] * q[2];
    const float ry = rm[1] * q[0] + rm[4] * q[1] + rm[7] * q[2];
    // The point is moved so the board centre sits at half. ty is flipped, because board y grows
    // upward while texture rows grow downward.
    const int tx = int(std::floor(rx)) + half, ty = half - int(std::ceil(ry));
    int32_t texel = s.nomap;
    // Texture coordinates may reach size inclusive, because the texture is S3DSIZE + 1 pixels
    // square.
    if (tx >= 0 && ty >= 0 && tx <= size && ty <= size) {
      const size_t off = 3 * (size_t(ty) * s.bstride + tx);
      if (off + 3 <= s.bbuf_size) texel = scene_px(s.bbuf + off);
    }
    uint8_t* p = row + 3 * x;
    // The low two bits of a texel are its tag. Tag 3 is opaque and is the only tag that writes
    // depth. Tag 1 is tinted: it blends over the existing pixel when g_trans < 0.1, and over
    // g_cube_bg otherwise. Tags 0 and 2 are see-through.
    switch (texel & 3) {
      case 3:
        scene_put(p, texel);
        if (zr) zr[x] = z;
        break;
      case 1:
        scene_put(p, solid_tint ? blend(texel, scene_px(p), s.semi_trans)
                                : blend(texel, s.g_cube_bg, s.semi_trans));
        break;
      default:
        scene_put(p, see_through(texel, scene_px(p), wt));
        break;
    }
  }
}

void fill_quad(Scene& s, const int* x, const int* y, const int* z, int32_t colour, int flags) {
  // Edge walk: the leftmost and rightmost point of each row with its depth.
  int ymin = std::min({y[0], y[1], y[2], y[3]}), ymax = std::max({y[0], y[1], y[2], y[3]});
  if (ymax < 0 || ymin >= H) return;
  ymin = std::max(ymin, 0);
  ymax = std::min(ymax, H - 1);
  const int rows = ymax - ymin + 1;
  // The per-row extents live on the stack, one entry per frame row.
  int lx[H], rx[H], lz[H], rz[H];
  for (int r = 0; r < rows; ++r) {
    lx[r] = INT32_MAX;
    rx[r] = INT32_MIN;
  }
  const int32_t edge = outline_colour(colour, flags);
  const bool outline = flags & (ZF_OUTLINE | ZF_OUTLINE_GREY | ZF_OUTLINE_SAME);
  for (int k = 0; k < 4; ++k) {
    // The edges run corner to corner in order, and corner 3 wraps back to corner 0.
    const int j = (k + 1) & 3;
    const int dx = x[j] - x[k], dy = y[j] - y[k];
    const int n = std::max(std::abs(dx), std::abs(dy));
    for (int i = 0; i <= n; ++i) {
      const int px = n ? x[k] + (dx * i + (dx >= 0 ? n / 2 : -n / 2)) / n : x[k];
      const int py = n ? y[k] + (dy * i + (dy >= 0 ? n / 2 : -n / 2)) / n : y[k];
      const int pz = n ? z[k] + int(int64_t(z[j] - z[k]) * i / n) : z[k];
      if (py < ymin || py > ymax) continue;
      const int r = py - ymin;
      if (px < lx[r]) {
        lx[r] = px;
        lz[r] = pz;
      }
      if (px > rx[r]) {
        rx[r] = px;
        rz[r] = pz;
      }
    }
    // Outlines are drawn before the fill, so with a depth buffer a fill pixel at the same depth
    // leaves the outline in place.
    if (outline) zhline(s, x[k], y[k], z[k], x[j], y[j], z[j], edge);
  }
  for (int r = 0; r < rows; ++r) {
    // A row that no edge point reached is skipped.
    if (lx[r] > rx[r]) continue;
    const int py = ymin + r;
    // When several mode flags are set, texture wins over transparent, and transparent over opaque.
    if (flags & ZF_TEXTURE)
      zhline_hor_map(s, lx[r], py, lz[r], rx[r], rz[r]);
    else if (flags & ZF_TRANSPARENT)
      zhline_hort(s, lx[r], py, lz[r], rx[r], rz[r], colour);
    else
      zhline_hor(s, lx[r], py, lz[r], rx[r], rz[r], colour);
  }
}

void filled4zbuf(Scene& s, int xoff, int yoff, const int* x, const int* y, const int* z,
                 int32_t colour, int flags) {
  int sx[4], sy[4];
  for (int k = 0; k < 4; ++k) {
    sx[k] = x[k] + xoff;
    // Input y grows upward. For example, yoff = 500 and y = 20 give frame row 480.
    sy[k] = yoff - y[k];
  }
  fill_quad(s, sx, sy, z, colour, flags);
}

}  // namespace kelvo
