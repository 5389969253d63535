// The bitmap font table and the loader of the ".sfo" files.
//
// A font file is a 128-byte header (free content) followed by the glyphs in code
// order, each height rows of width bytes. All fonts share one glyph pool; a font
// that is missing or short keeps zero (blank paper) glyphs.
#include <algorithm>
#include <cstdio>
#include <string>

#include "display/gx.h"
#include "control/engine.h"

namespace kelvo {

const SFont sfont[GX_NFONTS + 1] = {
    {"pc6x8.sfo", 8, 8, 256, 0},     {"pc8x16.sfo", 8, 16, 256, 0},
    {"helv15.sfo", 16, 16, 128, 0},  {"xm8x16b.sfo", 8, 16, 256, 0},
    {"helv29b.sfo", 22, 29, 128, 0}, {"helv22b.sfo", 16, 22, 128, 0},
    {"cour20b.sfo", 16, 20, 128, 0}, {"", -1, -1, -1, 0},
};

namespace {

constexpr long kHeaderBytes = 128;
constexpr size_t kHeaderRead = 40;
constexpr int kBlockGlyphs = 32;

// Reads the glyphs of one font into dst (already zeroed). False when the file
// cannot be opened; a short file leaves the rest zero.
bool read_font(const std::string& path, const SFont& f, uint8_t* dst) {
  std::FILE* fp = std::fopen(path.c_str(), "rb");
  if (!fp) return false;
  uint8_t header[kHeaderRead];
  if (std::fread(header, 1, kHeaderRead, fp) == kHeaderRead &&
      std::fseek(fp, kHeaderBytes, SEEK_SET) == 0) {
    const size_t block = size_t(f.width) * f.height * kBlockGlyphs;
    for (int b = 0; b < f.count / kBlockGlyphs; ++b) {
      if (std::fread(dst + b * block, 1, block, fp) != block) break;
    }
  }
  std::fclose(fp);
  return true;
}

}  // namespace

void gx_load_font_table(Engine& e, const SFont* table, const char* dir, size_t limit) {
  DisplayState& g = e.gx;
  gx_alloc(e);
  limit = std::min(limit, g.fontpool.size());
  std::fill(std::begin(g.fontp), std::end(g.fontp), nullptr);
  std::fill(std::begin(g.fontd), std::end(g.fontd), SFont{});
  size_t total = 0;
  for (int i = 0; i < GX_NFONTS && table[i].count != -1; ++i) {
    const SFont& f = table[i];
    if (f.width <= 0 || f.height <= 0 || f.count <= 0) continue;
    const size_t bytes = size_t(f.width) * f.height * f.count;
    // The budget is checked before reading so that the pool is never overrun.
    if (total + bytes > limit) {
      sim_log(e, "Fonts too big\n", LOG_ERROR);
      break;
    }
    uint8_t* dst = g.fontpool.data() + total;
    std::fill_n(dst, bytes, uint8_t(0));
    g.fontp[i] = dst;
    g.fontd[i] = f;
    const std::string path = std::string(dir) + "/" + f.name;
    if (!read_font(path, f, dst)) sim_log(e, "loadfont:can't open file\n", LOG_ERROR);
    total += bytes;
  }
}

void GxLoadFonts(Engine& e) {
  const std::string dir = e.files.suddirname + "/gfonts";
  gx_load_font_table(e, sfont, dir.c_str(), GX_FONTPOOL);
}

}  // namespace kelvo
