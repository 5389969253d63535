// kelvo-mkfonts FONTDIR OUTDIR
//
// Renders the program's seven bitmap fonts (".sfo") from DejaVu TrueType faces
// with FreeType. A font file is a 128-byte header (here: the 40-byte descriptor
// name, width, height, count, 0, then zeros) and the glyphs in code order, each
// height rows of width bytes: 7 ink, 0 paper, 8 end of row. Proportional fonts
// end each row right after the glyph's advance so that text spaces naturally;
// fixed-pitch fonts fill the whole cell.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct FontSpec {
  const char* file;   // output name
  int width, height;  // cell
  int count;          // glyphs
  const char* face;   // DejaVu file
  int pixels;         // em size in pixels
  bool proportional;
  int threshold;     // coverage (0..255) that counts as ink
  bool hinted_mono;  // hint for black-and-white output (crisper at tiny sizes)
};

// Em sizes are chosen so that digits fill most of the cell height and sit centred
// with room for descenders below them.
constexpr FontSpec kFonts[] = {
    {"pc6x8.sfo", 8, 8, 256, "DejaVuSansMono.ttf", 9, false, 90, true},
    {"pc8x16.sfo", 8, 16, 256, "DejaVuSansMono.ttf", 13, false, 100, false},
    {"helv15.sfo", 16, 16, 128, "DejaVuSans.ttf", 14, true, 100, false},
    {"xm8x16b.sfo", 8, 16, 256, "DejaVuSansMono-Bold.ttf", 13, false, 110, false},
    {"helv29b.sfo", 22, 29, 128, "DejaVuSans-Bold.ttf", 27, true, 120, false},
    {"helv22b.sfo", 16, 22, 128, "DejaVuSans-Bold.ttf", 20, true, 120, false},
    {"cour20b.sfo", 16, 20, 128, "DejaVuSansMono-Bold.ttf", 19, false, 120, false},
};

constexpr uint8_t kInk = 7, kPaper = 0, kEndRow = 8;

// Code page 437 above 127, so the 256-glyph fonts carry the usual box and block shapes.
constexpr uint16_t kCp437High[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF,
    0x00EE, 0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA,
    0x00F1, 0x00D1, 0x00AA, 0x00BA, 0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557,
    0x255D, 0x255C, 0x255B, 0x2510, 0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559,
    0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4, 0x03A6, 0x0398, 0x03A9, 0x03B4,
    0x221E, 0x03C6, 0x03B5, 0x2229, 0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0};

uint32_t unicode_of(int code) {
  if (code >= 32 && code < 127) return uint32_t(code);
  if (code >= 128) return kCp437High[code - 128];
  return 0;  // control codes stay blank
}

int round26(long v) { return int((v + 32) >> 6); }

class Renderer {
 public:
  Renderer(FT_Face face, const FontSpec& spec) : face_(face), s_(spec) {}

  // Baseline row that centres the digit '0' vertically in the cell, kept low
  // enough for the tallest letters and high enough for descenders when possible.
  int baseline() {
    int top = 0, rows = 0;
    if (!load('0')) return s_.height * 3 / 4;
    top = face_->glyph->bitmap_top;
    rows = int(face_->glyph->bitmap.rows);
    int base = (s_.height - rows + 1) / 2 + top;
    const int desc = -round26(face_->size->metrics.descender);
    base = std::min(base, s_.height - std::min(desc, 2));
    return std::max(base, top);
  }

  // Renders one glyph into cell (width x height bytes).
  void glyph(int code, int base, uint8_t* cell) {
    const int w = s_.width, h = s_.height;
    const uint32_t cp = unicode_of(code);
    if (cp == 0 || !load(cp)) {
      // Blank: a fixed-pitch cell of paper, or a proportional glyph of width 0.
      std::fill_n(cell, w * h, s_.proportional ? kEndRow : kPaper);
      return;
    }
    const FT_GlyphSlot g = face_->glyph;
    const FT_Bitmap& bm = g->bitmap;
    const int advance = round26(g->advance.x);
    int x0, end;
    if (s_.proportional) {
      x0 = std::max(0, g->bitmap_left);
      end = std::min(w, std::max(advance, x0 + int(bm.width)));
    } else {
      x0 = g->bitmap_left + (w - advance) / 2;
      end = w;
    }
    const int y0 = base - g->bitmap_top;
    for (int r = 0; r < h; ++r) {
      uint8_t* row = cell + r * w;
      for (int c = 0; c < w; ++c) row[c] = c < end ? kPaper : kEndRow;
      const int br = r - y0;
      if (br < 0 || br >= int(bm.rows)) continue;
      const uint8_t* src = bm.buffer + br * bm.pitch;
      for (int bc = 0; bc < int(bm.width); ++bc) {
        const int c = x0 + bc;
        if (c >= 0 && c < end && src[bc] >= s_.threshold) row[c] = kInk;
      }
    }
  }

 private:
  bool load(uint32_t cp) {
    const FT_UInt idx = FT_Get_Char_Index(face_, cp);
    if (idx == 0) return false;
    const int target = s_.hinted_mono ? FT_LOAD_TARGET_MONO : FT_LOAD_TARGET_NORMAL;
    if (FT_Load_Glyph(face_, idx, FT_LOAD_DEFAULT | target)) return false;
    if (FT_Render_Glyph(face_->glyph, FT_RENDER_MODE_NORMAL)) return false;
    return face_->glyph->bitmap.pixel_mode == FT_PIXEL_MODE_GRAY;
  }

  FT_Face face_;
  const FontSpec& s_;
};

void put16(uint8_t* p, int v) {
  p[0] = uint8_t(v);
  p[1] = uint8_t(v >> 8);
}

bool make_font(FT_Library lib, const std::string& fontdir, const std::string& outdir,
               const FontSpec& spec) {
  const std::string facepath = fontdir + "/" + spec.face;
  FT_Face face;
  if (FT_New_Face(lib, facepath.c_str(), 0, &face)) {
    std::fprintf(stderr, "kelvo-mkfonts: can't open %s\n", facepath.c_str());
    return false;
  }
  FT_Set_Pixel_Sizes(face, 0, spec.pixels);
  Renderer r(face, spec);
  const int base = r.baseline();

  std::vector<uint8_t> out(128 + size_t(spec.width) * spec.height * spec.count, 0);
  std::strncpy(reinterpret_cast<char*>(out.data()), spec.file, 31);
  put16(&out[32], spec.width);
  put16(&out[34], spec.height);
  put16(&out[36], spec.count);
  for (int code = 0; code < spec.count; ++code)
    r.glyph(code, base, &out[128 + size_t(code) * spec.width * spec.height]);
  FT_Done_Face(face);

  const std::string path = outdir + "/" + spec.file;
  std::FILE* fp = std::fopen(path.c_str(), "wb");
  if (!fp) {
    std::fprintf(stderr, "kelvo-mkfonts: can't write %s\n", path.c_str());
    return false;
  }
  const bool ok = std::fwrite(out.data(), 1, out.size(), fp) == out.size();
  return std::fclose(fp) == 0 && ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: kelvo-mkfonts FONTDIR OUTDIR\n");
    return 2;
  }
  FT_Library lib;
  if (FT_Init_FreeType(&lib)) {
    std::fprintf(stderr, "kelvo-mkfonts: FreeType failed to start\n");
    return 1;
  }
  int failed = 0;
  for (const FontSpec& spec : kFonts) failed += !make_font(lib, argv[1], argv[2], spec);
  FT_Done_FreeType(lib);
  return failed ? 1 : 0;
}
