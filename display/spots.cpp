// Rounded candidate markers: the shaded 13-row spot and the 11-row octagons.
#include <algorithm>

#include "display/gx.h"
#include "control/engine.h"

namespace kelvo {

namespace {

constexpr int kEdgeDark = 0x505053;
constexpr int kWhite = 0xFFFFFF;
constexpr int kSpotTopLine = 0x606063;

// Insets from both ends, row by row.
constexpr int kSpot13[13] = {4, 2, 1, 1, 0, 0, 0, 0, 0, 1, 1, 2, 4};
constexpr int kOctagon[11] = {3, 2, 1, 0, 0, 0, 0, 0, 1, 2, 3};

void hline(Engine& e, int xa, int xb, int y, int colour) {
  mline(e, e.gx.__buf, xa, y, xb, y, e.gx.__bdx, colour);
}

}  // namespace

void GxSpot13S(Engine& e, int x0, int y0, int x1, int y1, int colour) {
  const int y = std::max(0, std::min(y0, y1));
  for (int i = 0; i < 13; ++i) {
    const int xa = x0 + kSpot13[i], xb = x1 - kSpot13[i];
    hline(e, xa, xb, y + i, colour);
    GxPlot(e, xa - 1, y + i, kEdgeDark);
    GxPlot(e, xb + 1, y + i, kWhite);
  }
  hline(e, x0 + 4, x1 - 4, y + 13, kWhite);
}

void GxSpot(Engine& e, int x0, int y0, int x1, int y1, int colour) {
  const int y = std::max(0, std::min(y0, y1));
  if (y > 0) hline(e, x0 + 3, x1 - 3, y - 1, kSpotTopLine);
  for (int i = 0; i < 11; ++i) {
    const int xa = x0 + kOctagon[i], xb = x1 - kOctagon[i];
    hline(e, xa, xb, y + i, colour);
    GxPlot(e, xa, y + i, kEdgeDark);
    GxPlot(e, xb + 1, y + i, kWhite);
  }
  hline(e, x0 + 3, x1 - 3, y + 11, kWhite);
}

void GxFlatSpot(Engine& e, int x0, int y0, int x1, int y1, int colour) {
  const int y = std::max(0, std::min(y0, y1));
  for (int i = 0; i < 11; ++i) hline(e, x0 + kOctagon[i], x1 - kOctagon[i], y + i, colour);
}

}  // namespace kelvo
