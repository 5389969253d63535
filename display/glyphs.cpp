// Text primitives over the bitmap fonts: glyph bytes 7 ink, 0 paper, 8 end of row.
#include "display/gx.h"
#include "display/gx_pixel.h"

namespace kelvo {

namespace {

// Glyph byte values. Any other byte inside a row plots nothing.
constexpr uint8_t kInk = 7, kPaper = 0, kEndRow = 8;

}  // namespace

// Glyphs of a font lie back to back, w*h bytes each. In an 8x8 font, code 65 starts at byte 65 *
// 64 = 4160. The result is null for a font not loaded or a code past its count.
const uint8_t* glyph_of(const DisplayState& g, int code, int font, int& w, int& h) {
  if (font < 0 || font >= GX_NFONTS || !g.fontp[font]) return nullptr;
  const SFont& f = g.fontd[font];
  if (code < 0 || code >= f.count) return nullptr;
  w = f.width;
  h = f.height;
  return g.fontp[font] + size_t(code) * w * h;
}

// Returns the widest row measured up to its end-of-row byte. Rows with a negative y are skipped,
// but their width still counts.
int GxChroo(Canvas& c, int code, int x, int y, int fg, int bg, int font) {
  int w = 0, h = 0;
  const uint8_t* gl = c.gx ? glyph_of(*c.gx, code, font, w, h) : nullptr;
  if (!gl || !c.__buf) return 0;
  const bool paint_paper = bg != GX_TRANSPARENT;
  int advance = 0;
  for (int row = 0; row < h; ++row) {
    const uint8_t* p = gl + row * w;
    const int sy = y + row;
    int col = 0;
    while (col < w && p[col] != kEndRow) ++col;
    if (col > advance) advance = col;
    if (sy < 0) continue;
    const ptrdiff_t off = gx_off(x, sy, c.__bdx);
    for (int i = 0; i < col; ++i) {
      if (p[i] == kInk)
        gx_put(c.__buf, off + 3 * i, c.__lo, c.__hi, fg);
      else if (p[i] == kPaper && paint_paper)
        gx_put(c.__buf, off + 3 * i, c.__lo, c.__hi, bg);
    }
  }
  return advance;
}

// Each glyph starts where the last one's advance ended. A glyph not found advances 0, so the next
// glyph lands at the same x.
int GxString(Canvas& c, int x, int y, const char* text, int fg, int bg, int font) {
  if (!text) return 0;
  int total = 0;
  for (const char* s = text; *s; ++s)
    total += GxChroo(c, static_cast<unsigned char>(*s), x + total, y, fg, bg, font);
  return total;
}

// Steps down by the font height, or by sfont's height when the font is not loaded.
int GxStringV(Canvas& c, int x, int y, const char* text, int fg, int bg, int font) {
  if (!text || font < 0 || font >= GX_NFONTS) return 0;
  const int h = c.gx && c.gx->fontp[font] ? c.gx->fontd[font].height : sfont[font].height;
  int total = 0;
  for (const char* s = text; *s; ++s) {
    GxChroo(c, static_cast<unsigned char>(*s), x, y + total, fg, bg, font);
    total += h;
  }
  return total;
}

// The shadow is drawn one pixel right and one pixel down before the face. Only these shadow passes
// paint bg.
int GxChrShad(Canvas& c, int code, int x, int y, int fg, int shadow, int bg, int font) {
  GxChroo(c, code, x + 1, y, shadow, bg, font);
  GxChroo(c, code, x, y + 1, shadow, bg, font);
  return GxChroo(c, code, x, y, fg, GX_TRANSPARENT, font);
}

// GxChrBoxP and GxChrBoxS differ only in which outline is white and which takes colour 3.
int GxChrBoxP(Canvas& c, int code, int x, int y, int fg, int fill, int, int font) {
  GxBox(c, x - 4, y, x + 8, y + 12, 0xFFFFFF);
  GxBox(c, x - 2, y + 2, x + 10, y + 14, 3);
  GxFilledBox(c, x - 3, y + 1, x + 9, y + 13, fill);
  return GxChroo(c, code, x, y, fg, GX_TRANSPARENT, font);
}

int GxChrBoxS(Canvas& c, int code, int x, int y, int fg, int fill, int, int font) {
  GxBox(c, x - 4, y, x + 8, y + 12, 3);
  GxBox(c, x - 2, y + 2, x + 10, y + 14, 0xFFFFFF);
  GxFilledBox(c, x - 3, y + 1, x + 9, y + 13, fill);
  return GxChroo(c, code, x, y, fg, GX_TRANSPARENT, font);
}

int GxChrCirS(Canvas& c, int code, int x, int y, int fg, int fill, int, int font) {
  GxSpot13S(c, x - 3, y + 1, x + 9, y + 13, fill);
  return GxChroo(c, code, x, y, fg, GX_TRANSPARENT, font);
}

// At CHX 9 the spot is flat. The glyph is raised one pixel.
int GxChrCirSip(Canvas& c, int code, int x, int y, int fg, int fill, int, int font) {
  if (c.gx && c.gx->CHX == 9)
    GxFlatSpot(c, x - 3, y + 1, x + 9, y + 13, fill);
  else
    GxSpot(c, x - 3, y + 1, x + 9, y + 13, fill);
  return GxChroo(c, code, x, y - 1, fg, GX_TRANSPARENT, font);
}

}  // namespace kelvo
