// Buffers, the canvas on them and the start-up of the display.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>

#include "display/gx.h"
#include "display/gx_pixel.h"
#include "control/engine.h"

namespace kelvo {

// Finds which of prb, bbuf, bbufa or obuf holds p and gives that buffer's bounds relative to p: lo
// = -(p - start), never positive, and hi = end - p. For p = prb.data() + 3000, lo is -3000 and hi
// is PRB_BYTES - 3000. std::less is used because it gives a total order even for pointers into
// unrelated arrays.
void gx_owning_span(const DisplayState& g, const uint8_t* p, ptrdiff_t& lo, ptrdiff_t& hi) {
  struct Span {
    const uint8_t* data;
    size_t size;
  };
  const Span bufs[] = {{g.prb.data(), g.prb.size()},
                       {g.bbuf.data(), g.bbuf.size()},
                       {g.bbufa.data(), g.bbufa.size()},
                       {g.obuf.data(), g.obuf.size()}};
  std::less_equal<const uint8_t*> le;
  std::less<const uint8_t*> lt;
  for (const Span& v : bufs) {
    // Buffers not yet allocated are skipped, so before gx_alloc every pointer gets the unbounded
    // span.
    if (v.size == 0) continue;
    const uint8_t* b = v.data;
    const uint8_t* end = b + v.size;
    if (le(b, p) && lt(p, end)) {
      lo = -(p - b);
      hi = end - p;
      return;
    }
  }
  lo = std::numeric_limits<ptrdiff_t>::min();
  hi = std::numeric_limits<ptrdiff_t>::max();
}

void gx_alloc(Engine& e) {
  DisplayState& g = e.gx;
  // A non-empty prb marks a finished allocation; later calls keep every buffer's contents.
  if (!g.prb.empty()) return;
  g.prb.assign(PRB_BYTES, 0);
  g.bbuf.reset(BBUF_BYTES);
  g.bbufa.assign(BBUFA_BYTES, 0);
  g.zbuf.reset(size_t(PRB_W) * PRB_H);
  g.obuf.assign(OBUF_BYTES, 0);
  g.fontpool.reset(GX_FONTPOOL);
  // take_frame reads shown on the GUI thread, so it is sized under the same lock.
  std::lock_guard<std::mutex> lk(g.frame_mutex);
  g.shown.assign(SHOWN_BYTES, 0);
}

Canvas frame_canvas(Engine& e) {
  DisplayState& g = e.gx;
  Canvas c;
  c.gx = &g;
  c.prb = g.prb.data();
  c.prb_size = g.prb.size();
  c.bbuf = g.bbuf.data();
  c.bbuf_size = g.bbuf.size();
  c.bgcol = g.bgcol;
  c.bgcol2 = g.bgcol2;
  c.cube_bg = g.g_cube_bg;
  GxSetContext(c, c.prb, PRB_W);
  return c;
}

void GxSetContext(Canvas& c, uint8_t* buf, int stride) {
  c.__buf = buf;
  c.__bdx = stride;
  // A null buffer gets the empty span, so gx_put rejects every store.
  if (!buf) {
    c.__lo = c.__hi = 0;
    return;
  }
  if (c.gx) {
    gx_owning_span(*c.gx, buf, c.__lo, c.__hi);
  } else {
    c.__lo = std::numeric_limits<ptrdiff_t>::min();
    c.__hi = std::numeric_limits<ptrdiff_t>::max();
  }
}

void GxSetContext(Canvas& c, uint8_t* buf, int stride, size_t size) {
  c.__buf = buf;
  c.__bdx = stride;
  c.__lo = 0;
  // The bounds are [0, size); a size below 3 leaves no room for a whole pixel.
  c.__hi = buf ? ptrdiff_t(size) : 0;
}

void GxInit(Engine& e) {
  DisplayState& g = e.gx;
  gx_alloc(e);
  GxLoadFonts(e);
  init_colors(e);
  const int gridsize = 36 * g.CHX;
  // The stride is one pixel wider than the grid: at CHX 12 the grid is 432 and the stride 433, so
  // columns 0 through 432 fit in a row.
  g.BBUFSIZE = gridsize + 1;
  // The last three bytes of bbufa stay zero.
  std::fill_n(g.bbufa.begin(), BBUFA_FILL, uint8_t(0xFF));
  Canvas c = frame_canvas(e);
  // 433 rows of 433 pixels take 562467 bytes, inside BBUF_BYTES, and the span comes from bbuf, so
  // the border box stays within that buffer.
  GxSetContext(c, c.bbuf, g.BBUFSIZE);
  GxBox(c, 0, 0, gridsize, gridsize, 0x00FF00);
}

}  // namespace kelvo
