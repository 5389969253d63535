// Rounded candidate markers: the shaded 13-row spot and the 11-row octagons.
#include <algorithm>

#include "display/gx.h"

namespace kelvo {

namespace {

// Colours of the shading: kEdgeDark marks each row's left edge, kWhite its right edge and the line
// under the spot, and kSpotTopLine the line above GxSpot.
constexpr int kEdgeDark = 0x505053;
constexpr int kWhite = 0xFFFFFF;
constexpr int kSpotTopLine = 0x606063;

// Insets from both ends, row by row.
constexpr int kSpot13[13] = {4, 2, 1, 1, 0, 0, 0, 0, 0, 1, 1, 2, 4};
// Row 0 is inset 3 pixels from x0 and from x1; rows 3 to 7 run the full width.
constexpr int kOctagon[11] = {3, 2, 1, 0, 0, 0, 0, 0, 1, 2, 3};

void hline(Canvas& c, int xa, int xb, int y, int colour) {
  mline(c, c.__buf, xa, y, xb, y, c.__bdx, colour);
}

}  // namespace

// The top row is the smaller of y0 and y1, raised to 0; the other y is not used. The spot is 14
// rows tall: 13 shaded rows plus the white line at y + 13.
void GxSpot13S(Canvas& c, int x0, int y0, int x1, int y1, int colour) {
  const int y = std::max(0, std::min(y0, y1));
  for (int i = 0; i < 13; ++i) {
    const int xa = x0 + kSpot13[i], xb = x1 - kSpot13[i];
    hline(c, xa, xb, y + i, colour);
    // The dark pixel sits just left of the span here, whereas GxSpot overwrites the span's first
    // pixel.
    GxPlot(c, xa - 1, y + i, kEdgeDark);
    GxPlot(c, xb + 1, y + i, kWhite);
  }
  hline(c, x0 + 4, x1 - 4, y + 13, kWhite);
}

void GxSpot(Canvas& c, int x0, int y0, int x1, int y1, int colour) {
  const int y = std::max(0, std::min(y0, y1));
  // The line above is drawn only when y > 0, so row y - 1 is never negative.
  if (y > 0) hline(c, x0 + 3, x1 - 3, y - 1, kSpotTopLine);
  for (int i = 0; i < 11; ++i) {
    const int xa = x0 + kOctagon[i], xb = x1 - kOctagon[i];
    hline(c, xa, xb, y + i, colour);
    GxPlot(c, xa, y + i, kEdgeDark);
    GxPlot(c, xb + 1, y + i, kWhite);
  }
  hline(c, x0 + 3, x1 - 3, y + 11, kWhite);
}

// The same octagon as GxSpot, with no edge pixels and no lines above or below.
void GxFlatSpot(Canvas& c, int x0, int y0, int x1, int y1, int colour) {
  const int y = std::max(0, std::min(y0, y1));
  for (int i = 0; i < 11; ++i) hline(c, x0 + kOctagon[i], x1 - kOctagon[i], y + i, colour);
}

}  // namespace kelvo
