// kelvo-mkpics OUTDIR
//
// Draws the program's pictures (icons, tool button images) from simple shapes
// and writes them into OUTDIR. Each picture is one entry of kPictures: a file
// name, a size, a drawing function and an output format. Pictures are drawn into
// an RGBA image; the writers below turn it into a Windows icon or a BMP file.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// ---- image and shapes ----

struct Image {
  int w, h;
  std::vector<uint32_t> px;  // 0xAARRGGBB, row 0 at the top
  Image(int w_, int h_, uint32_t fill) : w(w_), h(h_), px(size_t(w_) * h_, fill) {}
  void set(int x, int y, uint32_t c) {
    if (x >= 0 && y >= 0 && x < w && y < h) px[size_t(y) * w + x] = c;
  }
  uint32_t at(int x, int y) const { return px[size_t(y) * w + x]; }
};

constexpr uint32_t opaque(uint32_t rgb) { return 0xFF000000u | rgb; }

void fill_rect(Image& im, int x0, int y0, int x1, int y1, uint32_t c) {
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) im.set(x, y, c);
}

// 5 x 7 digit shapes, one string per row, '#' is ink.
constexpr const char* kDigits5x7[10][7] = {
    {" ### ", "#   #", "#  ##", "# # #", "##  #", "#   #", " ### "},
    {"  #  ", " ##  ", "  #  ", "  #  ", "  #  ", "  #  ", " ### "},
    {" ### ", "#   #", "    #", "   # ", "  #  ", " #   ", "#####"},
    {"#####", "   # ", "  #  ", "   # ", "    #", "#   #", " ### "},
    {"   # ", "  ## ", " # # ", "#  # ", "#####", "   # ", "   # "},
    {"#####", "#    ", "#### ", "    #", "    #", "#   #", " ### "},
    {"  ## ", " #   ", "#    ", "#### ", "#   #", "#   #", " ### "},
    {"#####", "    #", "   # ", "  #  ", " #   ", " #   ", " #   "},
    {" ### ", "#   #", "#   #", " ### ", "#   #", "#   #", " ### "},
    {" ### ", "#   #", "#   #", " ####", "    #", "   # ", " ##  "},
};

// Digit d with its top-left corner at (x, y); each shape pixel becomes scale x scale.
void draw_digit(Image& im, int d, int x, int y, int scale, uint32_t c) {
  for (int r = 0; r < 7; ++r)
    for (int k = 0; k < 5; ++k)
      if (kDigits5x7[d][r][k] == '#')
        fill_rect(im, x + k * scale, y + r * scale, x + k * scale + scale - 1,
                  y + r * scale + scale - 1, c);
}

// ---- pictures ----

// The program icon: a 3 x 3 grid of boxes with a digit in the centre box.
void draw_icon(Image& im) {
  const uint32_t paper = opaque(0xECEAD8), line = opaque(0x303040), digit = opaque(0xC02020);
  fill_rect(im, 0, 0, im.w - 1, im.h - 1, paper);
  for (int i : {0, 10, 21, 31}) {
    fill_rect(im, i, 0, i, 31, line);
    fill_rect(im, 0, i, 31, i, line);
  }
  fill_rect(im, 11, 11, 20, 20, opaque(0xFFFFFF));
  draw_digit(im, 9, 13, 12, 1, digit);
  draw_digit(im, 9, 14, 12, 1, digit);  // twice, one pixel apart: a bold stroke
  // Small pencil marks in the corner boxes.
  const uint32_t mark = opaque(0x3060C0);
  for (int bx : {1, 22})
    for (int by : {1, 22}) fill_rect(im, bx + 3, by + 3, bx + 5, by + 5, mark);
}

enum class Format { Ico, Bmp };

struct Picture {
  const char* file;
  int w, h;
  void (*draw)(Image&);
  Format format;
};

const Picture kPictures[] = {
    {"iconx.ico", 32, 32, draw_icon, Format::Ico},
};

// ---- writers ----

void put16(std::vector<uint8_t>& o, unsigned v) {
  o.push_back(uint8_t(v));
  o.push_back(uint8_t(v >> 8));
}
void put32(std::vector<uint8_t>& o, uint32_t v) {
  put16(o, v & 0xFFFF);
  put16(o, v >> 16);
}

// BITMAPINFOHEADER with the given height field, bits per pixel and data size.
void info_header(std::vector<uint8_t>& o, int w, int hfield, int bpp, uint32_t data) {
  put32(o, 40);
  put32(o, uint32_t(w));
  put32(o, uint32_t(hfield));
  put16(o, 1);
  put16(o, unsigned(bpp));
  put32(o, 0);  // uncompressed
  put32(o, data);
  put32(o, 2835);  // 72 dpi
  put32(o, 2835);
  put32(o, 0);
  put32(o, 0);
}

// One image of 32-bit BGRA, bottom-up, followed by an all-opaque AND mask.
std::vector<uint8_t> ico_bytes(const Image& im) {
  const uint32_t mask_row = uint32_t((im.w + 31) / 32) * 4;
  const uint32_t data = uint32_t(im.w) * im.h * 4 + mask_row * im.h;
  std::vector<uint8_t> o;
  put16(o, 0);  // reserved
  put16(o, 1);  // icon
  put16(o, 1);  // one image
  o.push_back(uint8_t(im.w >= 256 ? 0 : im.w));
  o.push_back(uint8_t(im.h >= 256 ? 0 : im.h));
  o.push_back(0);  // no palette
  o.push_back(0);
  put16(o, 1);   // planes
  put16(o, 32);  // bits per pixel
  put32(o, 40 + data);
  put32(o, 6 + 16);
  info_header(o, im.w, 2 * im.h, 32, data);
  for (int y = im.h - 1; y >= 0; --y)
    for (int x = 0; x < im.w; ++x) put32(o, im.at(x, y));
  o.insert(o.end(), size_t(mask_row) * im.h, 0);
  return o;
}

// 24-bit BMP, bottom-up, rows padded to 4 bytes.
std::vector<uint8_t> bmp_bytes(const Image& im) {
  const uint32_t row = (uint32_t(im.w) * 3 + 3) & ~3u;
  const uint32_t data = row * im.h;
  std::vector<uint8_t> o;
  o.push_back('B');
  o.push_back('M');
  put32(o, 14 + 40 + data);
  put32(o, 0);
  put32(o, 14 + 40);
  info_header(o, im.w, im.h, 24, data);
  for (int y = im.h - 1; y >= 0; --y) {
    for (int x = 0; x < im.w; ++x) {
      const uint32_t c = im.at(x, y);
      o.push_back(uint8_t(c));
      o.push_back(uint8_t(c >> 8));
      o.push_back(uint8_t(c >> 16));
    }
    o.insert(o.end(), row - uint32_t(im.w) * 3, 0);
  }
  return o;
}

bool write_file(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::FILE* fp = std::fopen(path.c_str(), "wb");
  if (!fp) return false;
  const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), fp) == bytes.size();
  return std::fclose(fp) == 0 && ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: kelvo-mkpics OUTDIR\n");
    return 2;
  }
  int failed = 0;
  for (const Picture& p : kPictures) {
    Image im(p.w, p.h, 0);
    p.draw(im);
    const auto bytes = p.format == Format::Ico ? ico_bytes(im) : bmp_bytes(im);
    const std::string path = std::string(argv[1]) + "/" + p.file;
    if (!write_file(path, bytes)) {
      std::fprintf(stderr, "kelvo-mkpics: can't write %s\n", path.c_str());
      ++failed;
    }
  }
  return failed ? 1 : 0;
}
