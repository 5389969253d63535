// Internal to the display module: guarded pixel stores shared by the primitives.
#pragma once

#include <cstddef>
#include <cstdint>

#include "display/gx.h"

namespace kelvo {

// Byte range [lo, hi) of the allocation holding p, relative to p (unbounded for
// memory that is not one of the engine's pixel buffers).
void gx_owning_span(const DisplayState& g, const uint8_t* p, ptrdiff_t& lo, ptrdiff_t& hi);

// Stores colour at byte offset off of buf (blue, green, red) when the whole pixel
// lies inside [lo, hi).
inline void gx_put(uint8_t* buf, ptrdiff_t off, ptrdiff_t lo, ptrdiff_t hi, int colour) {
  if (off < lo || off > hi - 3) return;
  uint8_t* p = buf + off;
  p[0] = uint8_t(colour);
  p[1] = uint8_t(colour >> 8);
  p[2] = uint8_t(colour >> 16);
}

inline ptrdiff_t gx_off(int x, int y, int stride) {
  return 3 * (ptrdiff_t(x) + ptrdiff_t(y) * stride);
}

}  // namespace kelvo
