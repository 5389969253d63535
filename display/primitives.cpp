// Points, lines and boxes in the current drawing context.
#include <algorithm>
#include <cstdlib>

#include "display/gx.h"
#include "display/gx_pixel.h"

namespace kelvo {

void GxPlot(Canvas& c, int x, int y, int colour) {
  if (y < 0 || !c.__buf) return;
  gx_put(c.__buf, gx_off(x, y, c.__bdx), c.__lo, c.__hi, colour);
}

// Lines only stop at the right edge; every other bound is the caller's. The pixel
// guard merely keeps a stray line inside the allocation it was aimed at.
void mline(Canvas& c, uint8_t* buf, int x0, int y0, int x1, int y1, int stride, int colour) {
  if (!buf) return;
  ptrdiff_t lo, hi;
  if (buf == c.__buf || !c.gx) {
    lo = c.__lo;
    hi = c.__hi;
  } else {
    gx_owning_span(*c.gx, buf, lo, hi);
  }
  if (x0 >= stride) x0 = stride - 1;
  if (x1 >= stride) x1 = stride - 1;

  if (x0 == x1 && y0 == y1) {
    gx_put(buf, gx_off(x0, y0, stride), lo, hi, colour);
    return;
  }
  if (y0 == y1) {
    const int xa = std::min(x0, x1), xb = std::max(x0, x1);
    ptrdiff_t off = gx_off(xa, y0, stride);
    for (int x = xa; x <= xb; ++x, off += 3) gx_put(buf, off, lo, hi, colour);
    return;
  }

  const int dx = std::abs(x1 - x0), dy = std::abs(y1 - y0);
  if (dy > dx) {
    // Step y from the upper end.
    if (y0 > y1) {
      std::swap(x0, x1);
      std::swap(y0, y1);
    }
    const int sx = x1 > x0 ? 1 : -1;
    int d = 2 * dx - dy;
    int x = x0;
    for (int y = y0; y <= y1; ++y) {
      gx_put(buf, gx_off(x, y, stride), lo, hi, colour);
      if (d > 0) {
        x += sx;
        d += 2 * (dx - dy);
      } else {
        d += 2 * dx;
      }
    }
  } else {
    // Step x from the left end.
    if (x0 > x1) {
      std::swap(x0, x1);
      std::swap(y0, y1);
    }
    const int sy = y1 > y0 ? 1 : -1;
    int d = 2 * dy - dx;
    int y = y0;
    for (int x = x0; x <= x1; ++x) {
      gx_put(buf, gx_off(x, y, stride), lo, hi, colour);
      if (d > 0) {
        y += sy;
        d += 2 * (dy - dx);
      } else {
        d += 2 * dy;
      }
    }
  }
}

void GxBox(Canvas& c, int x0, int y0, int x1, int y1, int colour) {
  if (y0 > y1) std::swap(y0, y1);
  if (y0 < 0) y0 = 0;
  mline(c, c.__buf, x0, y0, x1, y0, c.__bdx, colour);
  mline(c, c.__buf, x1, y0, x1, y1, c.__bdx, colour);
  mline(c, c.__buf, x1, y1, x0, y1, c.__bdx, colour);
  mline(c, c.__buf, x0, y1, x0, y0, c.__bdx, colour);
}

void GxFilledBox(Canvas& c, int x0, int y0, int x1, int y1, int colour) {
  const int ya = std::max(0, std::min(y0, y1)), yb = std::max(y0, y1);
  for (int y = ya; y <= yb; ++y) mline(c, c.__buf, x0, y, x1, y, c.__bdx, colour);
}

}  // namespace kelvo
