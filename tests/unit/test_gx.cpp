// Frame buffer, primitives, fonts, colours and the window image, checked pixel by pixel.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "display/gx.h"
#include "support.h"

namespace kelvo {
namespace {

using test::TestEngine;
using Pixels = std::set<std::pair<int, int>>;

// The canvas is 12 by 12 pixels at three bytes each, so the buffer is 432 bytes.
constexpr int kW = 12, kH = 12;
// Any pixel that differs from this colour counts as painted. The value itself has no meaning
// beyond being unlike every colour the tests draw.
constexpr int kPaper = 0x112233;

// A small private buffer as the drawing context, pre-filled with kPaper.
class SmallCanvas : public ::testing::Test {
 protected:
  // Members are initialised in declaration order. t must come before cv because frame_canvas reads
  // *t.
  TestEngine t;
  std::vector<uint8_t> buf = std::vector<uint8_t>(3 * kW * kH);
  Canvas cv = frame_canvas(*t);

  // This resets every pixel to kPaper and points the context at buf, with stride kW and a byte
  // limit of buf.size(). MlineDrawsExactPixels calls it again between cases so earlier lines do
  // not leak into later checks.
  void SetUp() override {
    for (int i = 0; i < kW * kH; ++i) put(i % kW, i / kW, kPaper);
    GxSetContext(cv, buf.data(), kW, buf.size());
  }
  // Stores the colour low byte first. For example, kPaper 0x112233 becomes the bytes 0x33, 0x22,
  // 0x11.
  void put(int x, int y, int c) {
    uint8_t* p = &buf[3 * (x + y * kW)];
    p[0] = uint8_t(c), p[1] = uint8_t(c >> 8), p[2] = uint8_t(c >> 16);
  }
  // Reads back the three bytes in the same order that put writes them, so at(x, y) returns the int
  // passed to put.
  int at(int x, int y) const {
    const uint8_t* p = &buf[3 * (x + y * kW)];
    return p[0] | p[1] << 8 | p[2] << 16;
  }
  // Returns an ordered set, so comparing it with a wanted set ignores drawing order and duplicate
  // plots.
  Pixels painted() const {
    Pixels s;
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x)
        if (at(x, y) != kPaper) s.insert({x, y});
    return s;
  }
};

// ---- lines and boxes ----

struct LineCase {
  const char* name;
  int x0, y0, x1, y1;
  Pixels want;
};

// Reversed endpoints must give the same pixel set as forward ones. An x beyond the stride is
// clamped to column 11, so a line lying wholly past it collapses to one pixel.
TEST_F(SmallCanvas, MlineDrawsExactPixels) {
  const LineCase cases[] = {
      {"point", 3, 4, 3, 4, {{3, 4}}},
      {"horizontal reversed", 7, 5, 4, 5, {{4, 5}, {5, 5}, {6, 5}, {7, 5}}},
      {"vertical", 3, 1, 3, 3, {{3, 1}, {3, 2}, {3, 3}}},
      {"shallow", 0, 0, 4, 2, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}}},
      {"shallow reversed", 4, 2, 0, 0, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}}},
      {"steep", 0, 0, 2, 4, {{0, 0}, {0, 1}, {1, 2}, {1, 3}, {2, 4}}},
      {"steep going left", 2, 4, 0, 0, {{0, 0}, {0, 1}, {1, 2}, {1, 3}, {2, 4}}},
      {"rising", 0, 3, 3, 0, {{0, 3}, {1, 2}, {2, 1}, {3, 0}}},
      {"x1 past the stride", 8, 2, 40, 2, {{8, 2}, {9, 2}, {10, 2}, {11, 2}}},
      {"both x past the stride", 20, 6, 30, 6, {{11, 6}}},
  };
  for (const auto& c : cases) {
    SetUp();
    // mline takes the raw buffer and stride directly rather than reading them from the context.
    mline(cv, buf.data(), c.x0, c.y0, c.x1, c.y1, kW, 0xFF0000);
    EXPECT_EQ(painted(), c.want) << c.name;
  }
}

// The box spans rows -3 to 2, but only rows 0 to 2 exist. The top edge is therefore dropped, and
// row 0 carries the clipped sides instead, giving edges on rows 0 and 2 and columns 1 and 4.
TEST_F(SmallCanvas, BoxWithNegativeTopStartsAtRowZero) {
  GxBox(cv, 1, 2, 4, -3, 0x00FF00);
  Pixels want;
  for (int x = 1; x <= 4; ++x) want.insert({x, 0}), want.insert({x, 2});
  for (int y = 0; y <= 2; ++y) want.insert({1, y}), want.insert({4, y});
  EXPECT_EQ(painted(), want);
}

// Corners are given with x reversed (3 to 1) and y from 2 to -2. The fill still covers columns 1
// to 3 and rows 0 to 2, which is 9 pixels.
TEST_F(SmallCanvas, FilledBoxFillsFromRowZeroToLargerY) {
  GxFilledBox(cv, 3, 2, 1, -2, 0x0000FF);
  Pixels want;
  for (int y = 0; y <= 2; ++y)
    for (int x = 1; x <= 3; ++x) want.insert({x, y});
  EXPECT_EQ(painted(), want);
}

// The box covers rows 9 to 40, of which only 9 to 11 exist, giving 3 * 12 = 36 pixels. The plot at
// y = -1 must add none.
TEST_F(SmallCanvas, DrawingPastTheBufferEndIsDropped) {
  GxFilledBox(cv, 0, 9, 11, 40, 0xFFFFFF);
  GxPlot(cv, 5, -1, 0xFFFFFF);
  EXPECT_EQ(painted().size(), size_t(3 * kW));
  EXPECT_EQ(at(0, 9), 0xFFFFFF);
  EXPECT_EQ(at(11, 11), 0xFFFFFF);
}

// The 24 by 24 buffer starts all zero, so the count lambda sees only what the calls paint.
TEST(Spots, ShadedFlatAndOctagon) {
  TestEngine t;
  Canvas cv = frame_canvas(*t);
  constexpr int W = 24;
  std::vector<uint8_t> c(3 * W * W);
  GxSetContext(cv, c.data(), W, c.size());
  auto at = [&](int x, int y) {
    const uint8_t* p = &c[3 * (x + y * W)];
    return p[0] | p[1] << 8 | p[2] << 16;
  };
  auto count = [&](int colour) {
    int n = 0;
    for (int i = 0; i < W * W; ++i) n += at(i % W, i / W) == colour;
    return n;
  };

  // For this spot, the 0x505053 pixels flank the red row at columns 5 and 13. Exactly 13 of them
  // are painted in total.
  GxSpot13S(cv, 2, 9, 16, 2, 0xFF0000);  // y = min(y0, y1)
  EXPECT_EQ(at(5, 2), 0x505053);
  for (int x = 6; x <= 12; ++x) EXPECT_EQ(at(x, 2), 0xFF0000) << x;
  EXPECT_EQ(at(13, 2), 0xFFFFFF);
  EXPECT_EQ(at(2, 6), 0xFF0000);  // full rows 4..8
  EXPECT_EQ(at(1, 6), 0x505053);
  EXPECT_EQ(at(9, 15), 0xFFFFFF);  // highlight below the 13 rows
  EXPECT_EQ(count(0x505053), 13);

  // The buffer is cleared between the three drawings so each count sees only its own pixels.
  std::fill(c.begin(), c.end(), 0);
  t->gx.CHX = 9;  // flat spot, glyph one row higher; no font loaded
  GxChrCirSip(cv, '1', 5, 4, 0, 0x00FF00, 0, 2);
  // None of the three surrounding colours may appear, only the glyph fill colour.
  EXPECT_EQ(count(0x505053) + count(0xFFFFFF) + count(0x606063), 0);
  EXPECT_EQ(at(2, 5 + 5), 0x00FF00);

  std::fill(c.begin(), c.end(), 0);
  t->gx.CHX = 12;
  // With CHX 12, the same call produces 11 pixels of 0x505053 plus a 0x606063 pixel at (5, 4).
  GxChrCirSip(cv, '1', 5, 4, 0, 0x00FF00, 0, 2);
  EXPECT_EQ(count(0x505053), 11);
  EXPECT_EQ(at(5, 4), 0x606063);  // line above the octagon
  EXPECT_EQ(at(2, 10), 0x505053);
  EXPECT_EQ(at(3, 10), 0x00FF00);
}

// ---- glyphs, from a generated font: 4 x 3 cells, 32 glyphs ----

constexpr int kFW = 4, kFH = 3;

// Builds a 128-byte zero-padded header that starts with a name, followed by 32 glyphs of 12 bytes
// each, for 512 bytes in total. Each digit character becomes its numeric byte, so 7 inks, 0 is
// background, 5 is left alone and 8 ends a row, as the tests below rely on.
std::string glyph_font_bytes() {
  std::string f(128, '\0');
  std::memcpy(f.data(), "test font", 9);
  std::string glyphs(32 * kFW * kFH, '\0');
  auto set = [&](int code, const char* rows) {
    for (int i = 0; i < kFW * kFH; ++i) glyphs[code * kFW * kFH + i] = char(rows[i] - '0');
  };
  set(1,
      "8000"
      "8777"
      "8000");  // every row ends at once: width 0
  set(2,
      "7080"
      "0780"
      "5800");  // 2 wide (row 2 just 1), value 5 transparent
  set(3,
      "7777"
      "0000"
      "7777");  // full width
  return f + glyphs;
}

// Writes the generated font into a fresh temporary directory and loads it as font 0. The context
// is set again after the load so drawing goes to buf.
class Glyphs : public SmallCanvas {
 protected:
  std::string dir = test::make_temp_dir("gx-glyph");
  void SetUp() override {
    SmallCanvas::SetUp();
    test::write_file(dir + "/t.sfo", glyph_font_bytes());
    // The table ends at the entry whose fields are -1.
    const SFont table[] = {{"t.sfo", kFW, kFH, 32, 0}, {"", -1, -1, -1, 0}};
    gx_load_font_table(*t, table, dir.c_str(), GX_FONTPOOL);
    GxSetContext(cv, buf.data(), kW, buf.size());
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
};

TEST_F(Glyphs, WidthZeroGlyphAdvancesNothing) {
  // Glyph 1 has width 0, so nothing is painted. The string's advance is 0 + 2 + 0 + 4 = 6, the sum
  // of its glyph widths.
  EXPECT_EQ(GxChroo(cv, 1, 2, 2, 0xFFFFFF, 0, 0), 0);
  EXPECT_TRUE(painted().empty());
  EXPECT_EQ(GxString(cv, 0, 0, "\x01\x02\x01\x03", 0xFFFFFF, GX_TRANSPARENT, 0), 2 + 4);
}

TEST_F(Glyphs, TransparentBackgroundLeavesPaper) {
  // Glyph 2 drawn at (1, 1) inks cell (0, 0) and cell (1, 1), which land on pixels (1, 1) and (2,
  // 2). Its 0 cells are skipped under GX_TRANSPARENT.
  EXPECT_EQ(GxChroo(cv, 2, 1, 1, 0xFFFFFF, GX_TRANSPARENT, 0), 2);
  EXPECT_EQ(painted(), (Pixels{{1, 1}, {2, 2}}));
}

// A black background paints the two 0 cells at (2, 1) and (1, 2). Black differs from kPaper, so
// painted() counts four pixels.
TEST_F(Glyphs, OtherBackgroundPaintsPaper) {
  GxChroo(cv, 2, 1, 1, 0xFFFFFF, 0x000000, 0);
  EXPECT_EQ(at(1, 1), 0xFFFFFF);
  EXPECT_EQ(at(2, 1), 0x000000);
  EXPECT_EQ(at(1, 2), 0x000000);
  EXPECT_EQ(at(2, 2), 0xFFFFFF);
  EXPECT_EQ(at(1, 3), kPaper);  // value 5 is transparent
  EXPECT_EQ(painted().size(), 4u);
}

TEST_F(Glyphs, RowsAboveTheBufferAreSkipped) {
  // Glyph 3 at y = -2 loses rows -2 and -1, so only its last row lands on row 0. The advance is
  // still the full width of 4.
  EXPECT_EQ(GxChroo(cv, 3, 0, -2, 0xFFFFFF, GX_TRANSPARENT, 0), 4);
  EXPECT_EQ(painted(), (Pixels{{0, 0}, {1, 0}, {2, 0}, {3, 0}}));
}

TEST_F(Glyphs, InvalidCodeOrFontDrawsNothing) {
  // Code 32 equals the font's glyph count, so it is just out of range, as is -1.
  EXPECT_EQ(GxChroo(cv, 32, 0, 0, 0xFFFFFF, 0, 0), 0);
  EXPECT_EQ(GxChroo(cv, -1, 0, 0, 0xFFFFFF, 0, 0), 0);
  EXPECT_EQ(GxChroo(cv, 3, 0, 0, 0xFFFFFF, 0, 1), 0);  // font 1 not loaded
  // Byte 0xE9 lies past the 32 glyphs, so the string advances 0.
  EXPECT_EQ(GxString(cv, 0, 0, "\xE9", 0xFFFFFF, 0, 0), 0);
  EXPECT_TRUE(painted().empty());
}

TEST_F(Glyphs, VerticalStringStepsByGlyphHeight) {
  // The second glyph starts at y = 3. Glyph row 1 is all 0 under a transparent background, so (5,
  // 1) keeps the paper colour.
  EXPECT_EQ(GxStringV(cv, 5, 0, "\x03\x03", 0xFFFFFF, GX_TRANSPARENT, 0), 2 * kFH);
  EXPECT_EQ(at(5, 0), 0xFFFFFF);
  EXPECT_EQ(at(5, 3), 0xFFFFFF);
  EXPECT_EQ(at(5, 1), kPaper);
}

TEST_F(Glyphs, ShadowUnderTransparentForeground) {
  // Glyph 2's ink cells at (1, 1) and (2, 2) get their shadows at the two cells between them. The
  // foreground stays on top where the two overlap.
  GxChrShad(cv, 2, 1, 1, 0xFFFFFF, 0x0000FF, GX_TRANSPARENT, 0);
  EXPECT_EQ(at(1, 1), 0xFFFFFF);
  EXPECT_EQ(at(2, 1), 0x0000FF);  // shadow at (x + 1, y)
  EXPECT_EQ(at(1, 2), 0x0000FF);  // shadow at (x, y + 1)
  EXPECT_EQ(at(2, 2), 0xFFFFFF);
}

// ---- font files ----

class Fonts : public ::testing::Test {
 protected:
  TestEngine t;
  std::string home = test::make_temp_dir("gx-fonts");
  // The loader looks under suddirname + "/gfonts", so each test writes its files there.
  void SetUp() override {
    std::filesystem::create_directories(home + "/gfonts");
    t->files.suddirname = home;
  }
  void TearDown() override { std::filesystem::remove_all(home); }
  // A file for font i, cut to `keep` bytes, whose glyph bytes run 1, 2, 3, ...
  std::string font_file(int i, size_t keep) const {
    std::string s(128, 'h');
    for (size_t k = 0; k < font_bytes(i); ++k) s += char(1 + k % 250);
    return s.substr(0, keep);
  }
  static size_t font_bytes(int i) {
    return size_t(sfont[i].width) * sfont[i].height * sfont[i].count;
  }
  // Counts log entries whose text matches exactly and whose level is 3.
  int count_log(const std::string& text) const {
    int n = 0;
    for (const auto& l : t.host.logs) n += l.first == text && l.second == 3;
    return n;
  }
};

TEST_F(Fonts, TableMatchesTheFontFiles) {
  const struct {
    const char* name;
    int w, h, n;
  } want[] = {{"pc6x8.sfo", 8, 8, 256},     {"pc8x16.sfo", 8, 16, 256},
              {"helv15.sfo", 16, 16, 128},  {"xm8x16b.sfo", 8, 16, 256},
              {"helv29b.sfo", 22, 29, 128}, {"helv22b.sfo", 16, 22, 128},
              {"cour20b.sfo", 16, 20, 128}};
  for (int i = 0; i < GX_NFONTS; ++i) {
    EXPECT_STREQ(sfont[i].name, want[i].name);
    EXPECT_EQ(sfont[i].width, want[i].w);
    EXPECT_EQ(sfont[i].height, want[i].h);
    EXPECT_EQ(sfont[i].count, want[i].n);
  }
  // The entry just past the last font is the sentinel, marked by a count of -1.
  EXPECT_EQ(sfont[GX_NFONTS].count, -1);
}

TEST_F(Fonts, LoadsPresentFilesAndBlanksMissingOrShortOnes) {
  const size_t full = 128 + font_bytes(0);
  // That is 16 * 16 * 32 = 8192 bytes.
  const size_t block2 = size_t(16) * 16 * 32;  // one 32-glyph block of font 2
  test::write_file(home + "/gfonts/pc6x8.sfo", font_file(0, full));
  test::write_file(home + "/gfonts/helv15.sfo", font_file(2, 128 + block2 + 100));
  test::write_file(home + "/gfonts/xm8x16b.sfo", font_file(3, 30));  // not even a header
  GxLoadFonts(*t);

  // Fonts 1, 4, 5 and 6 have no file, giving 4 messages. Font 3's file exists even though it is
  // too short, so it adds none.
  EXPECT_EQ(count_log("loadfont:can't open file\n"), 4);
  EXPECT_EQ(count_log("Fonts too big\n"), 0);
  const DisplayState& g = t->gx;
  for (int i = 0; i < GX_NFONTS; ++i) ASSERT_NE(g.fontp[i], nullptr) << i;
  // One pool, fonts in order.
  for (int i = 1; i < GX_NFONTS; ++i) EXPECT_EQ(g.fontp[i], g.fontp[i - 1] + font_bytes(i - 1));

  const std::string f0 = font_file(0, full);
  EXPECT_EQ(std::memcmp(g.fontp[0], f0.data() + 128, font_bytes(0)), 0);
  // The last byte of the first block is 1 + 8191 % 250 = 192. The 100 bytes after that block are
  // not checked.
  EXPECT_EQ(g.fontp[2][0], 1);
  EXPECT_EQ(g.fontp[2][block2 - 1], uint8_t(1 + (block2 - 1) % 250));
  for (size_t k = block2 + 100; k < font_bytes(2); ++k) ASSERT_EQ(g.fontp[2][k], 0) << k;
  // Fonts 1 and 4 are missing and font 3 is shorter than a header; all must read as zeros.
  for (int i : {1, 3, 4}) {
    for (size_t k = 0; k < font_bytes(i); ++k) ASSERT_EQ(g.fontp[i][k], 0) << i << ":" << k;
  }
}

TEST_F(Fonts, ReloadAfterFileVanishedLeavesZeros) {
  test::write_file(home + "/gfonts/pc6x8.sfo", font_file(0, 128 + font_bytes(0)));
  GxLoadFonts(*t);
  std::filesystem::remove(home + "/gfonts/pc6x8.sfo");
  // The second load must clear font 0's earlier data rather than keep it.
  GxLoadFonts(*t);
  for (size_t k = 0; k < font_bytes(0); ++k) ASSERT_EQ(t->gx.fontp[0][k], 0) << k;
}

TEST_F(Fonts, BudgetStopsFurtherFonts) {
  const SFont table[] = {{"a.sfo", 8, 8, 32, 0}, {"b.sfo", 16, 16, 32, 0}, {"", -1, -1, -1, 0}};
  // The budget is 2048 + 100 bytes. Font a needs 2048 and fits; font b needs 8192 and does not, so
  // only one "too big" message is logged and fontp[1] stays null.
  gx_load_font_table(*t, table, (home + "/gfonts").c_str(), 8 * 8 * 32 + 100);
  EXPECT_EQ(count_log("Fonts too big\n"), 1);
  EXPECT_NE(t->gx.fontp[0], nullptr);
  EXPECT_EQ(t->gx.fontp[1], nullptr);
  Canvas cv = frame_canvas(*t);
  // Drawing with the unallocated font must return a width of 0.
  EXPECT_EQ(GxChroo(cv, 'A', 0, 0, 0, 0, 1), 0);
}

// The fonts the build renders: all present, digits inked and within their cells,
// proportional spaces narrower than the cell but not empty.
TEST(GeneratedFonts, LoadAndMeasureSensibly) {
  TestEngine t;
  t->files.suddirname = KELVO_HOME_DIR;
  GxLoadFonts(*t);
  // With the real font directory, not a single log line may appear.
  ASSERT_EQ(t.host.log_text(), "");
  Canvas cv = frame_canvas(*t);
  std::vector<uint8_t> canvas(3 * 64 * 64);
  for (int f = 0; f < GX_NFONTS; ++f) {
    // The context and canvas are reset for each font so the 0xFF check sees only that font's '8'.
    GxSetContext(cv, canvas.data(), 64, canvas.size());
    std::fill(canvas.begin(), canvas.end(), 0);
    const int w = GxChroo(cv, '8', 0, 0, 0xFFFFFF, GX_TRANSPARENT, f);
    EXPECT_GT(w, 0) << f;
    EXPECT_LE(w, sfont[f].width) << f;
    EXPECT_NE(std::count(canvas.begin(), canvas.end(), 0xFF), 0) << f;
    const int space = GxChroo(cv, ' ', 0, 0, 0, GX_TRANSPARENT, f);
    EXPECT_GT(space, 0) << f;
    // The space width bound is checked only for fonts whose name starts with 'h'.
    if (sfont[f].name[0] == 'h') {
      EXPECT_LT(space, sfont[f].width) << f;
    }
  }
}

// ---- colours ----

TEST(Colours, BlendAndSubcolor) {
  // t weighs a out of 256, so 256 gives a and 0 gives b. For example, half of 0x03 is 1.5, which
  // gives 1.
  const struct {
    int32_t a, b;
    int t;
    int32_t want;
  } blends[] = {
      {0x123456, 0xABCDEF, 256, 0x123456},
      {0x123456, 0xABCDEF, 0, 0xABCDEF},
      {0x030303, 0x000000, 128, 0x010101},
      // Negative difference: red and green round down, blue towards zero.
      {0x000000, 0x010101, 128, 0x000001},
      {0x000000, 0x030303, 128, 0x010102},
      {0xFFFFFF, 0xFF3939, 105, 0xFF8A8A},
  };
  for (const auto& c : blends)
    EXPECT_EQ(blend(c.a, c.b, c.t), c.want) << std::hex << c.a << " " << c.b << " " << c.t;

  // Subtraction is per channel and clamped at zero. For 0x10 - 0x20 the red channel becomes 0,
  // while the other channels give 0x10 and 0x20.
  EXPECT_EQ(subcolor(0x102030, 0x201010), 0x001020);
  EXPECT_EQ(subcolor(0xECEAD8, 0x080808), 0xE4E2D0);
  EXPECT_EQ(subcolor(0x050505, 0x080808), 0);
}

TEST(Colours, SemiTransClamp) {
  // Values outside 130 to 230 become 205, while both ends of the range are kept.
  const std::pair<int, int> cases[] = {{129, 205}, {231, 205}, {130, 130}, {230, 230}, {0, 205}};
  for (auto [in, want] : cases) {
    TestEngine t;
    t->gx.semi_trans = in;
    init_colors(*t);
    EXPECT_EQ(t->gx.semi_trans, want) << in;
    // For 205 the weight is 105, which gives 0xFF8A8A as in the blend table above.
    EXPECT_EQ(t->gx.wwcolor[1], blend(0xFFFFFF, 0xFF3939, want - 100));
  }
}

// The "Logic Visibility" slider fades logic colours towards the base, keeps
// the spot kind bits and the opaque tag, and at 0 leaves the candidate plain;
// Shift's highlight intensity is taken once, inside 130..230 only.
TEST(Colours, SliderFadesLogicAndSetsHighlightIntensity) {
  TestEngine t;
  struct Case {
    int vis;
    int32_t colour, want;
  } cases[] = {
      {100, 0x0381FF, 0x0381FF},
      {100, 0, 0},
      {50, 0, 0},  // no logic colour stays none
      {0, 0xFF5703, 0},
      {50, 0xFF5703, blend(0xFF5703, 0xECEAD8, 128) | 3},
      {50, 0x10C060F3, 0x10000000 | blend(0xC060F3, 0xECEAD8, 128) | 3},
  };
  for (const Case& c : cases) {
    t->loop.logic_vis = c.vis;
    EXPECT_EQ(logic_faded(*t, c.colour, 0xECEAD8), c.want) << c.vis << " " << std::hex << c.colour;
  }
  // The cases run in order on one engine. 129 and 231 are rejected and leave the earlier 150; 230
  // is accepted. The request is reset to 0 after every call.
  for (auto [asked, want] : {std::pair{150, 150}, {129, 150}, {231, 150}, {230, 230}}) {
    t->loop.hl_intensity = asked;
    take_highlight_intensity(*t);
    EXPECT_EQ(t->gx.semi_trans, want) << asked;
    EXPECT_EQ(t->loop.hl_intensity.load(), 0);
  }
  // wwcolor is recomputed from the final value: 230 - 100 = 130.
  EXPECT_EQ(t->gx.wwcolor[1], blend(0xFFFFFF, 0xFF3939, 130));
}

TEST(Colours, InitColorsNormalAndEditMode) {
  TestEngine t;
  DisplayState& g = t->gx;
  g.g_cube_bg = 0xECEADB;
  init_colors(*t);
  EXPECT_EQ(g.bgcol, 0xECEAD8);
  // Both equal 0xECEADB minus 0x080808 in each channel.
  EXPECT_EQ(g.g_cube_bg2, 0xE4E2D3);
  EXPECT_EQ(g.bgcol2, 0xE4E2D3);
  EXPECT_EQ(g.TOP_GRID, 0xC0C0CC);
  EXPECT_EQ(g.TOP_GRID2, 0x90909C);
  EXPECT_EQ(g.TOP_BASE, 0x100800);
  EXPECT_EQ(g.CL_SET, 0x606063);
  EXPECT_EQ(g.CL_CAND, 3);
  EXPECT_EQ(g._spot, g._spotb);
  EXPECT_EQ(g.wwcolor[1], 0xFF8A8A);
  // uucolor[0] is compared through blend itself, so the check covers the inputs rather than a
  // literal result.
  EXPECT_EQ(g.uucolor[0], blend(0xE0DDD4, 0, 212));
  EXPECT_EQ(g.hls_2d[0], 0xE7A2B9);
  EXPECT_EQ(g.hls_2d[5], 0x939391);

  g.g_editmode = 1;
  g.g_cube_bg = 0x100808;
  init_colors(*t);
  EXPECT_EQ(g.bgcol, 0x100808);
  // 0x100808 - 0x0A0A0C = 0x05FDFC.
  EXPECT_EQ(g.bgcol2, 0x100808 - 0x0A0A0C);  // one integer subtraction, borrows included
  EXPECT_EQ(g.g_cube_bg2, 0xE4E2D3);         // untouched in edit mode
  EXPECT_EQ(g.TOP_GRID, 0xC0C0C0);
  EXPECT_EQ(g.TOP_GRID2, 0xC0C0C0);
  EXPECT_EQ(g.TOP_BASE, 0xC0C0C0);
}

// ---- start-up ----

TEST(GxInitTest, BuffersBorderAndContext) {
  TestEngine t;
  t->files.suddirname = test::make_temp_dir("gx-init");  // no fonts there
  GxInit(*t);
  // The directory is removed once GxInit has returned; the font lookups have already happened by
  // then.
  std::filesystem::remove_all(t->files.suddirname);
  const DisplayState& g = t->gx;
  EXPECT_EQ(t.host.log_text().find("loadfont:can't open file\n") != std::string::npos, true);
  EXPECT_EQ(g.BBUFSIZE, 433);
  const Canvas cv = frame_canvas(*t);
  EXPECT_EQ(cv.__buf, g.prb.data());
  EXPECT_EQ(cv.__bdx, PRB_W);
  EXPECT_EQ(cv.__hi, ptrdiff_t(g.prb.size()));
  // The first BBUFA_FILL bytes are 0xFF and the byte after them is 0.
  EXPECT_EQ(g.bbufa[0], 0xFF);
  EXPECT_EQ(g.bbufa[BBUFA_FILL - 1], 0xFF);
  EXPECT_EQ(g.bbufa[BBUFA_FILL], 0);
  auto board = [&](int x, int y) {
    const uint8_t* p = &g.bbuf[3 * (x + y * g.BBUFSIZE)];
    return p[0] | p[1] << 8 | p[2] << 16;
  };
  // BBUFSIZE 433 puts the last row and column at 432. Points on all four edges must be green while
  // (1, 1) inside stays black.
  for (auto [x, y] : {std::pair{0, 0}, {432, 0}, {0, 432}, {432, 432}, {200, 432}, {432, 17}})
    EXPECT_EQ(board(x, y), 0x00FF00) << x << "," << y;
  EXPECT_EQ(board(1, 1), 0);
}

// ---- the window image ----

class Window : public ::testing::Test {
 protected:
  TestEngine t;
  int sx = 0, sy = 0;  // window origin in the frame buffer
  void SetUp() override {
    // Only gx_alloc is called, so no fonts are loaded. sx and sy locate the source window inside
    // prb from the board offsets and CHX.
    gx_alloc(*t);
    const int gs = 36 * t->gx.CHX;
    sx = t->gx.BBXOFF - gs + 685;
    sy = t->gx.BBYOFF - gs + 535;
  }
  // Source pixels are stored blue, green, red with a stride of PRB_W pixels.
  uint8_t* src(int x, int y) { return &t->gx.prb[3 * ((sy + y) * PRB_W + sx + x)]; }
  void set_src(int x, int y, int b, int g, int r) {
    uint8_t* p = src(x, y);
    p[0] = uint8_t(b), p[1] = uint8_t(g), p[2] = uint8_t(r);
  }
  // Output rows are OBUF_ROW bytes long and hold red, green, blue.
  const uint8_t* out(int x, int y) { return &t->gx.obuf[size_t(y) * OBUF_ROW + 3 * x]; }
  void expect_out(int x, int y, int r, int g, int b) {
    const uint8_t* p = out(x, y);
    EXPECT_EQ(p[0], r) << x << "," << y;
    EXPECT_EQ(p[1], g) << x << "," << y;
    EXPECT_EQ(p[2], b) << x << "," << y;
  }
};

// The flat fill has no contrast to sharpen, so only the byte order changes: 10, 20, 30 becomes 30,
// 20, 10.
TEST_F(Window, FlatAreaKeepsColourAndReordersToRgb) {
  for (int y = 0; y < OBUF_H; ++y)
    for (int x = 0; x < 840; ++x) set_src(x, y, 10, 20, 30);
  to_windows(*t);
  for (auto [x, y] : {std::pair{0, 0}, {400, 300}, {838, 669}, {838, 5}})
    expect_out(x, y, 30, 20, 10);
}

TEST_F(Window, SharpeningRule) {
  set_src(10, 10, 100, 100, 100);  // alone on black: f = 1.2
  set_src(20, 10, 100, 50, 0);     // likewise, per channel
  set_src(30, 10, 90, 90, 90);     // vertical pair: N = S, f = 1.175
  set_src(30, 11, 90, 90, 90);
  for (int y = 39; y <= 41; ++y)  // dark pixel among white ones: f clamps to 0.5
    for (int x = 39; x <= 41; ++x) set_src(x, y, 255, 255, 255);
  set_src(40, 40, 3, 2, 5);
  set_src(50, 0, 100, 100, 100);    // first row: unchanged
  set_src(50, 669, 100, 100, 100);  // last row: unchanged
  to_windows(*t);
  // Results are truncated. 90 * 1.175 = 105.75 gives 105, and 5 * 0.5 = 2.5 gives 2 for red.
  expect_out(10, 10, 120, 120, 120);
  expect_out(20, 10, 0, 60, 120);
  expect_out(30, 10, 105, 105, 105);
  expect_out(30, 11, 105, 105, 105);
  expect_out(40, 40, 2, 1, 1);
  expect_out(11, 10, 0, 0, 0);  // black stays black beside bright pixels
  expect_out(50, 0, 100, 100, 100);
  expect_out(50, 669, 100, 100, 100);
}

TEST_F(Window, FlashWritesSharpenedImageBackAfterUsingOriginals) {
  t->gx.g_flash = 1;
  set_src(30, 10, 90, 90, 90);
  set_src(30, 11, 90, 90, 90);
  set_src(50, 0, 100, 100, 100);
  to_windows(*t);
  // Both pixels of the pair read 105. Each was computed from the other's original 90, not from the
  // value written back.
  EXPECT_EQ(src(30, 10)[0], 105);
  EXPECT_EQ(src(30, 11)[0], 105);
  EXPECT_EQ(src(50, 0)[0], 100);
  expect_out(30, 11, 105, 105, 105);
}

TEST_F(Window, ThreeDViewCopiesPlainly) {
  t->gx.g_board_2d = 0;
  set_src(10, 10, 100, 50, 0);
  to_windows(*t);
  // Unsharpened output: the bytes are reversed, but 50 and 100 do not become 60 and 120.
  expect_out(10, 10, 0, 50, 100);
}

TEST_F(Window, PostsFrameAndHandsItOver) {
  set_src(838, 0, 1, 2, 3);
  set_src(839, 0, 7, 8, 9);  // 840th pixel: overwritten by row 1's first
  to_windows(*t);
  EXPECT_EQ(t->gx.g_frame, 1);
  EXPECT_EQ(t.host.count_callbacks(CB_FRAME), 1);
  std::vector<uint8_t> frame;
  ASSERT_TRUE(take_frame(*t, frame));
  ASSERT_EQ(frame.size(), size_t(OBUF_ROW) * OBUF_H);
  // The source bytes 1, 2, 3 come out with red first, so the value 3 is at byte 0 and 1 at byte 2.
  EXPECT_EQ(frame[3 * 838], 3);
  EXPECT_EQ(frame[3 * 838 + 2], 1);
  EXPECT_EQ(frame[OBUF_ROW], 0);
  // A second take without a new to_windows call returns false.
  EXPECT_FALSE(take_frame(*t, frame));  // nothing new
  to_windows(*t);
  EXPECT_TRUE(take_frame(*t, frame));
}

TEST_F(Window, OffsetsOutOfRangeStayInsideTheFrameBuffer) {
  // Offsets far outside prb in both directions. Each of the three calls must still finish and post
  // one frame.
  for (auto [bx, by] : {std::pair{5000, 5000}, {-5000, -5000}, {5000, -5000}}) {
    t->gx.BBXOFF = bx;
    t->gx.BBYOFF = by;
    to_windows(*t);
  }
  EXPECT_EQ(t.host.count_callbacks(CB_FRAME), 3);
}

}  // namespace
}  // namespace kelvo
