// Buffers, the drawing context and the start-up of the display.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>

#include "display/gx.h"
#include "display/gx_pixel.h"
#include "control/engine.h"

namespace kelvo {

void gx_owning_span(DisplayState& g, const uint8_t* p, ptrdiff_t& lo, ptrdiff_t& hi) {
  const std::vector<uint8_t>* bufs[] = {&g.prb, &g.bbuf, &g.bbufa, &g.obuf};
  std::less_equal<const uint8_t*> le;
  std::less<const uint8_t*> lt;
  for (const auto* v : bufs) {
    if (v->empty()) continue;
    const uint8_t* b = v->data();
    const uint8_t* end = b + v->size();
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
  if (!g.prb.empty()) return;
  g.prb.assign(PRB_BYTES, 0);
  g.bbuf.assign(BBUF_BYTES, 0);
  g.bbufa.assign(BBUFA_BYTES, 0);
  g.zbuf.assign(size_t(PRB_W) * PRB_H, 0.0f);
  g.obuf.assign(OBUF_BYTES, 0);
  g.fontpool.assign(GX_FONTPOOL, 0);
  std::lock_guard<std::mutex> lk(g.frame_mutex);
  g.shown.assign(SHOWN_BYTES, 0);
}

void GxSetContext(Engine& e, uint8_t* buf, int stride) {
  DisplayState& g = e.gx;
  g.__buf = buf;
  g.__bdx = stride;
  if (!buf) {
    g.__lo = g.__hi = 0;
    return;
  }
  gx_owning_span(g, buf, g.__lo, g.__hi);
}

void GxSetContext(Engine& e, uint8_t* buf, int stride, size_t size) {
  DisplayState& g = e.gx;
  g.__buf = buf;
  g.__bdx = stride;
  g.__lo = 0;
  g.__hi = buf ? ptrdiff_t(size) : 0;
}

void GxInit(Engine& e) {
  DisplayState& g = e.gx;
  gx_alloc(e);
  GxLoadFonts(e);
  init_colors(e);
  const int gridsize = 36 * g.CHX;
  g.BBUFSIZE = gridsize + 1;
  GxSetContext(e, g.bbuf.data(), g.BBUFSIZE);
  std::fill_n(g.bbufa.begin(), BBUFA_FILL, uint8_t(0xFF));
  g.XO = g.YO = 0;
  GxBox(e, 0, 0, gridsize, gridsize, 0x00FF00);
  GxSetContext(e, g.prb.data(), PRB_W);
}

}  // namespace kelvo
