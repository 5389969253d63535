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

// ---- tool button pictures ----
//
// Every button picture comes in three states drawn by the same shape function:
// normal (dark ink on light grey), selected (white ink on blue) and disabled
// (grey ink on light grey). A shape draws with the ink it is given.

constexpr int TW = 24, TH = 22;  // tool button picture size

struct Style {
  uint32_t paper, ink, edge;
};
constexpr Style kNormal{opaque(0xE8E8E4), opaque(0x202050), opaque(0x909090)};
constexpr Style kSelected{opaque(0x3060C0), opaque(0xFFFFFF), opaque(0x183060)};
constexpr Style kDisabled{opaque(0xE8E8E4), opaque(0xB0B0B0), opaque(0xC0C0C0)};

// 5 x 7 letters and signs for the mode and tool pictures.
struct Glyph {
  char c;
  const char* rows[7];
};
constexpr Glyph kLetters[] = {
    {'A', {" ### ", "#   #", "#   #", "#####", "#   #", "#   #", "#   #"}},
    {'C', {" ### ", "#   #", "#    ", "#    ", "#    ", "#   #", " ### "}},
    {'T', {"#####", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", "  #  "}},
    {'Z', {"#####", "    #", "   # ", "  #  ", " #   ", "#    ", "#####"}},
    {'+', {"     ", "  #  ", "  #  ", "#####", "  #  ", "  #  ", "     "}},
};

void draw_glyph(Image& im, char c, int x, int y, int scale, uint32_t ink) {
  for (const Glyph& g : kLetters) {
    if (g.c != c) continue;
    for (int r = 0; r < 7; ++r)
      for (int k = 0; k < 5; ++k)
        if (g.rows[r][k] == '#')
          fill_rect(im, x + k * scale, y + r * scale, x + k * scale + scale - 1,
                    y + r * scale + scale - 1, ink);
  }
}

void frame_box(Image& im, const Style& st) {
  fill_rect(im, 0, 0, im.w - 1, im.h - 1, st.edge);
  fill_rect(im, 1, 1, im.w - 2, im.h - 2, st.paper);
}

// A shape: draws on the framed picture with the style's ink; arg selects a variant.
using Shape = void (*)(Image&, const Style&, int arg);

void shape_digit(Image& im, const Style& st, int d) { draw_digit(im, d, 7, 4, 2, st.ink); }
void shape_letter(Image& im, const Style& st, int c) { draw_glyph(im, char(c), 7, 4, 2, st.ink); }

void shape_blank(Image&, const Style&, int) {}

// Filters: 0 Cell (a cell with its candidates), 1 Hatch (stripes), 2 Hide (one
// candidate left), 3 Truth (a house bar with a T).
void shape_filter(Image& im, const Style& st, int f) {
  switch (f) {
    case 0:
      for (int i : {4, 19})
        fill_rect(im, i, 3, i, 18, st.ink), fill_rect(im, 4, i - 1, 19, i - 1, st.ink);
      for (int r = 0; r < 3; ++r)
        for (int k = 0; k < 3; ++k)
          fill_rect(im, 7 + 4 * k, 6 + 4 * r, 8 + 4 * k, 7 + 4 * r, st.ink);
      break;
    case 1:
      for (int k = -20; k < 24; k += 5)
        for (int t = 0; t < 20; ++t)
          im.set(k + t + 2, 20 - t, st.ink), im.set(k + t + 3, 20 - t, st.ink);
      break;
    case 2:
      for (int r = 0; r < 3; ++r)
        for (int k = 0; k < 3; ++k) {
          const bool kept = r == 1 && k == 1;
          const int x = 5 + 5 * k, y = 4 + 5 * r;
          if (kept)
            fill_rect(im, x - 1, y - 1, x + 3, y + 3, st.ink);
          else
            im.set(x + 1, y + 1, st.ink);
        }
      break;
    default:
      fill_rect(im, 3, 17, 20, 18, st.ink);
      draw_glyph(im, 'T', 7, 2, 2, st.ink);
      break;
  }
}

// Candidates shown (arg 0) or hidden (arg 1: the grid of dots crossed out).
void shape_cand(Image& im, const Style& st, int hidden) {
  for (int r = 0; r < 3; ++r)
    for (int k = 0; k < 3; ++k) fill_rect(im, 5 + 6 * k, 4 + 6 * r, 7 + 6 * k, 6 + 6 * r, st.ink);
  if (hidden)
    for (int t = 0; t < 16; ++t) {
      im.set(4 + t, 3 + t, st.ink), im.set(5 + t, 3 + t, st.ink);
      im.set(19 - t, 3 + t, st.ink), im.set(20 - t, 3 + t, st.ink);
    }
}

// The maker: a new grid with its level (0..9; 10 for harder and harder; -1 a tick).
void shape_game(Image& im, const Style& st, int level) {
  fill_rect(im, 2, 2, 21, 2, st.ink);
  fill_rect(im, 2, 19, 21, 19, st.ink);
  if (level < 0) {
    for (int t = 0; t < 5; ++t) fill_rect(im, 6 + t, 10 + t, 7 + t, 11 + t, st.ink);
    for (int t = 0; t < 9; ++t) fill_rect(im, 11 + t, 14 - t, 12 + t, 15 - t, st.ink);
  } else if (level >= 10) {
    draw_glyph(im, '+', 2, 4, 2, st.ink);
    draw_glyph(im, '+', 12, 4, 2, st.ink);
  } else {
    draw_digit(im, level, 7, 4, 2, st.ink);
  }
}

// Scissors over a cell: apply the visible eliminations.
void shape_cut(Image& im, const Style& st, int) {
  for (int t = 0; t < 14; ++t) {
    fill_rect(im, 5 + t, 4 + t, 6 + t, 5 + t, st.ink);
    fill_rect(im, 18 - t, 4 + t, 19 - t, 5 + t, st.ink);
  }
}

// A folder (arg 1: with an arrow out of it, the explorer).
void shape_folder(Image& im, const Style& st, int explorer) {
  fill_rect(im, 3, 6, 9, 7, st.ink);
  fill_rect(im, 3, 8, 20, 8, st.ink);
  fill_rect(im, 3, 18, 20, 18, st.ink);
  fill_rect(im, 3, 8, 3, 18, st.ink);
  fill_rect(im, 20, 8, 20, 18, st.ink);
  if (explorer) {
    fill_rect(im, 8, 13, 15, 13, st.ink);
    for (int t = 0; t < 3; ++t) fill_rect(im, 13 - t, 10 + t, 13 - t, 16 - t, st.ink);
  }
}

// A bent arrow: -1 back (undo), 1 forward (redo).
void shape_arrow(Image& im, const Style& st, int dir) {
  const int x0 = 5, x1 = 18;
  fill_rect(im, x0, 10, x1, 11, st.ink);
  fill_rect(im, dir < 0 ? x1 - 1 : x0, 11, dir < 0 ? x1 : x0 + 1, 17, st.ink);
  const int tip = dir < 0 ? x0 - 2 : x1 + 2;
  for (int t = 0; t < 5; ++t) fill_rect(im, tip - dir * t, 10 - t, tip - dir * t, 11 + t, st.ink);
}

// A triangle pointing left (-1) or right (1): the previous or next logic path.
void shape_triangle(Image& im, const Style& st, int dir) {
  for (int t = 0; t < 8; ++t) {
    const int x = dir < 0 ? 7 + t : 16 - t;
    fill_rect(im, x, 11 - t, x, 10 + t, st.ink);
  }
}

struct ToolPicture {
  const char* normal;
  const char* selected;  // nullptr: none
  const char* disabled;  // nullptr: none
  Shape shape;
  int arg;
};

const ToolPicture kToolPictures[] = {
    {"none", nullptr, nullptr, shape_blank, 0},
    {"n1$", "n1$s", "n1$d", shape_digit, 1},
    {"n2$", "n2$s", "n2$d", shape_digit, 2},
    {"n3$", "n3$s", "n3$d", shape_digit, 3},
    {"n4$", "n4$s", "n4$d", shape_digit, 4},
    {"n5$", "n5$s", "n5$d", shape_digit, 5},
    {"n6$", "n6$s", "n6$d", shape_digit, 6},
    {"n7$", "n7$s", "n7$d", shape_digit, 7},
    {"n8$", "n8$s", "n8$d", shape_digit, 8},
    {"n9$", "n9$s", "n9$d", shape_digit, 9},
    {"filt$b", "filt$bs", "filt$bd", shape_filter, 0},
    {"filt$c", "filt$cs", "filt$cd", shape_filter, 1},
    {"filt$a", "filt$as", "filt$ad", shape_filter, 2},
    {"filt$d", "filt$ds", "filt$dd", shape_filter, 3},
    {"cand$a", nullptr, "cand$d", shape_cand, 0},
    {"cand$b", nullptr, nullptr, shape_cand, 1},
    {"game0$", nullptr, nullptr, shape_game, 0},
    {"game1$", nullptr, nullptr, shape_game, 1},
    {"game2$", nullptr, nullptr, shape_game, 2},
    {"game3$", nullptr, nullptr, shape_game, 3},
    {"game4$", nullptr, nullptr, shape_game, 4},
    {"game5$", nullptr, nullptr, shape_game, 5},
    {"game6$", nullptr, nullptr, shape_game, 6},
    {"game7$", nullptr, nullptr, shape_game, 7},
    {"game8$", nullptr, "game$d", shape_game, 8},
    {"game9$", nullptr, nullptr, shape_game, 9},
    {"gamepp$", nullptr, nullptr, shape_game, 10},
    {"game_a", "game_s", nullptr, shape_game, -1},
    {"ruz$", "ruz$s", "ruz$d", shape_letter, 'Z'},
    {"modec$", "modec$s", "modec$d", shape_letter, 'C'},
    {"modea$", "modea$s", "modea$d", shape_letter, 'A'},
    {"modet$", "modet$s", "modet$d", shape_letter, 'T'},
    {"cutex$", "cutex$s", "cutax$d", shape_cut, 0},
    {"open-win7", "open_s", "open_d", shape_folder, 0},
    {"expo2$", "expo2$s", "expo2$d", shape_folder, 1},
    {"arr2$r", "arr2r$s", "arr2r$d", shape_arrow, -1},
    {"arr2$l", "arr2l$s", "arr2l$d", shape_arrow, 1},
    {"lbutl$", "lbutl$s", "lbutl$d", shape_triangle, -1},
    {"lbutr$", "lbutr$s", "lbutr$d", shape_triangle, 1},
};

Image tool_image(const ToolPicture& t, const Style& st) {
  Image im(TW, TH, st.paper);
  frame_box(im, st);
  t.shape(im, st, t.arg);
  return im;
}

// ---- method tree icons ----
//
// 16 x 16 on a transparent background. A leaf is a check box; a folder is a
// folder with a small check box on it. The box shows the check state: 0 empty,
// 1 a tick, 2 a tick on gold (favoured), 3 a grey dash; 4 (folders only) a
// dash on gold: mixed members, one of them favoured. The locked item gets a
// yield sign.

constexpr int TREE_ICON = 16;

void draw_tick(Image& im, int x, int y, int s, uint32_t ink) {
  // A short stroke down to the bottom third, then a long one up to the corner.
  const int k = s / 3;
  for (int t = 0; t <= k; ++t) fill_rect(im, x + t, y + s - 1 - k + t - 1, x + t, y + s - 1 - k + t, ink);
  for (int t = 0; t < s - k; ++t)
    fill_rect(im, x + k + t, y + s - 2 - t, x + k + t, y + s - 1 - t, ink);
}

// The check box of state at (x, y), size s x s.
void draw_check_box(Image& im, int x, int y, int s, int state) {
  const uint32_t edge = opaque(0x404050), white = opaque(0xFFFFFF), gold = opaque(0xF0C030);
  const uint32_t tick = opaque(0x108020), grey = opaque(0x909090);
  fill_rect(im, x, y, x + s - 1, y + s - 1, edge);
  const bool golden = state == 2 || state == 4;
  fill_rect(im, x + 1, y + 1, x + s - 2, y + s - 2, golden ? gold : state == 3 ? opaque(0xE0E0E0) : white);
  const int m = s / 2;
  if (state == 1 || state == 2) draw_tick(im, x + 2, y + 2, s - 4, state == 2 ? opaque(0x804000) : tick);
  if (state == 3) fill_rect(im, x + 3, y + m - 1, x + s - 4, y + m, grey);
  if (state == 4) fill_rect(im, x + 3, y + m - 1, x + s - 4, y + m, opaque(0x804000));
}

void draw_tree_leaf(Image& im, int state) { draw_check_box(im, 2, 2, 12, state); }

void draw_tree_folder(Image& im, int state) {
  const uint32_t edge = opaque(0x806020), body = opaque(0xF0D080), tab = opaque(0xE0B860);
  fill_rect(im, 0, 2, 6, 4, edge);
  fill_rect(im, 1, 3, 5, 4, tab);
  fill_rect(im, 0, 4, 15, 14, edge);
  fill_rect(im, 1, 5, 14, 13, body);
  draw_check_box(im, 6, 6, 10, state);
}

// A yield sign: a red-edged triangle pointing down.
void draw_tree_locked(Image& im, int) {
  const uint32_t red = opaque(0xD02020), white = opaque(0xFFFFFF);
  for (int y = 1; y <= 14; ++y) {
    const int half = (15 - y) / 2;
    fill_rect(im, 8 - half - 1, y, 7 + half + 1, y, red);
  }
  for (int y = 3; y <= 10; ++y) {
    const int half = (15 - y) / 2 - 2;
    if (half >= 0) fill_rect(im, 8 - half - 1, y, 7 + half + 1, y, white);
  }
}

struct TreeIcon {
  const char* file;
  void (*draw)(Image&, int);
  int state;
};

// Image list order: leaves 0-3, folders 4-8, the locked item 9.
const TreeIcon kTreeIcons[] = {
    {"tree0.ico", draw_tree_leaf, 0},     {"tree1.ico", draw_tree_leaf, 1},
    {"tree2.ico", draw_tree_leaf, 2},     {"tree3.ico", draw_tree_leaf, 3},
    {"rtree0.ico", draw_tree_folder, 0},  {"rtree1.ico", draw_tree_folder, 1},
    {"rtree2.ico", draw_tree_folder, 2},  {"rtree3.ico", draw_tree_folder, 3},
    {"rtree4.ico", draw_tree_folder, 4},  {"yield.ico", draw_tree_locked, 0},
};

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

// One image of 32-bit BGRA, bottom-up, followed by the AND mask: a set bit
// where the pixel is fully transparent, for readers that ignore the alpha.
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
  for (int y = im.h - 1; y >= 0; --y) {
    std::vector<uint8_t> row(mask_row, 0);
    for (int x = 0; x < im.w; ++x)
      if ((im.at(x, y) >> 24) == 0) row[size_t(x) / 8] |= uint8_t(0x80u >> (x % 8));
    o.insert(o.end(), row.begin(), row.end());
  }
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

// Writes one picture as "<dir>/<name>.bmp"; counts a failure.
void write_bmp(const std::string& dir, const char* name, const Image& im, int& failed) {
  const std::string path = dir + "/" + name + ".bmp";
  if (!write_file(path, bmp_bytes(im))) {
    std::fprintf(stderr, "kelvo-mkpics: can't write %s\n", path.c_str());
    ++failed;
  }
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
  for (const TreeIcon& t : kTreeIcons) {
    Image im(TREE_ICON, TREE_ICON, 0);
    t.draw(im, t.state);
    const std::string path = std::string(argv[1]) + "/" + t.file;
    if (!write_file(path, ico_bytes(im))) {
      std::fprintf(stderr, "kelvo-mkpics: can't write %s\n", path.c_str());
      ++failed;
    }
  }
  for (const ToolPicture& t : kToolPictures) {
    write_bmp(argv[1], t.normal, tool_image(t, kNormal), failed);
    if (t.selected) write_bmp(argv[1], t.selected, tool_image(t, kSelected), failed);
    if (t.disabled) write_bmp(argv[1], t.disabled, tool_image(t, kDisabled), failed);
  }
  return failed ? 1 : 0;
}
