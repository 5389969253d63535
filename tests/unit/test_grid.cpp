// The 2D grid: board pixels at the anchor points of every grid size, spot
// colours and ink, the frame composition, legend, status texts, tracks and the
// PNG writer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "display/grid.h"
#include "display/render.h"
#include "io/writepng.h"
#include "support.h"

namespace kelvo {
namespace {

using test::TestEngine;

struct Size {
  int grid;
  uint16_t bits;  // display options word bits of the size
  int chx;
};
constexpr Size kSizes[] = {{504, 0, 14},
                           {432, DISP_GRID_STEP, 12},
                           {396, DISP_SMALL_GRID, 11},
                           {360, DISP_SMALL_GRID | DISP_GRID_STEP, 10}};

constexpr uint16_t kSizeMask = DISP_SMALL_GRID | DISP_GRID_STEP;

int pixel(const uint8_t* buf, int stride, int x, int y) {
  const uint8_t* p = &buf[3 * (size_t(y) * stride + x)];
  return p[0] | p[1] << 8 | p[2] << 16;
}

class Grid : public ::testing::TestWithParam<Size> {
 protected:
  TestEngine t;

  void SetUp() override { setup(GetParam(), 0); }

  // A fresh engine at the given size with extra display option bits; the cube
  // holds no candidates until a test puts some in.
  void setup(const Size& s, uint16_t extra) {
    Engine& e = *t;
    e.files.suddirname = KELVO_HOME_DIR;
    init_defaults(e);
    const uint16_t w = dfs_u16(e, DFS_DISPLAY) & ~kSizeMask & ~DISP_LEGEND;
    dfs_set_u16(e, DFS_DISPLAY, w | s.bits | extra);
    GxInit(e);
    ASSERT_EQ(t.host.log_text().find("loadfont"), std::string::npos) << "fonts not built";
    scale_board(e);
    set_grid_sizes(e);
  }
  Engine& e() { return *t; }
  // The board image drawn on the engine's own buffers.
  void draw_board() {
    Canvas cv = frame_canvas(e());
    draw_board_buf(e(), cv, 1);
  }
  int board(int x, int y) { return pixel(e().gx.bbuf.data(), e().gx.BBUFSIZE, x, y); }
  int frame(int x, int y) { return pixel(e().gx.prb.data(), PRB_W, x, y); }
  void give(int c, int r, int v) {
    uint8_t* g = e().cube.G99 + 81 * r + 9 * c;
    for (int d = 0; d < 9; ++d) g[d] = d + 1 == v ? CUBE_TRUE : CUBE_FALSE;
  }
  // Ink pixels of a glyph, relative to its origin.
  std::vector<std::pair<int, int>> ink(int font, int code) {
    std::vector<std::pair<int, int>> pts;
    const SFont& f = e().gx.fontd[font];
    const uint8_t* gl = e().gx.fontp[font] + size_t(code) * f.width * f.height;
    for (int y = 0; y < f.height; ++y)
      for (int x = 0; x < f.width && gl[y * f.width + x] != 8; ++x)
        if (gl[y * f.width + x] == 7) pts.push_back({x, y});
    return pts;
  }
  // Every ink pixel of the glyph at (x, y) of the board has the colour.
  void expect_glyph(int font, int code, int x, int y, int colour) {
    const auto pts = ink(font, code);
    ASSERT_FALSE(pts.empty());
    for (auto [dx, dy] : pts)
      ASSERT_EQ(board(x + dx, y + dy), colour) << "glyph pixel " << dx << "," << dy;
  }
};

INSTANTIATE_TEST_SUITE_P(Sizes, Grid, ::testing::ValuesIn(kSizes),
                         [](const auto& info) { return std::to_string(info.param.grid); });

TEST_P(Grid, SizesFollowTheOptionWord) {
  EXPECT_EQ(e().gx.CHX, GetParam().chx);
  EXPECT_EQ(e().grid.S3DSIZE, GetParam().grid);
  EXPECT_EQ(e().gx.BBUFSIZE, GetParam().grid + 1);
  EXPECT_EQ(e().grid.BigFNT, (GetParam().bits & DISP_SMALL_GRID) ? 5 : 4);
}

TEST_P(Grid, BoxBackgroundsAndLines) {
  draw_board();
  const DisplayState& g = e().gx;
  const int cell = 4 * g.CHX;
  // Interiors by box parity: boxes 0, 2, 4, 6, 8 light, the others darker.
  for (int r = 0; r < 9; ++r)
    for (int c = 0; c < 9; ++c) {
      const int want = ((r / 3 + c / 3) & 1) ? g.bgcol2 : g.bgcol;
      EXPECT_EQ(board(c * cell + cell / 2, r * cell + cell / 2), want) << c << "," << r;
      EXPECT_EQ(board(c * cell + 1, r * cell + 1), want);
    }
  for (int i = 1; i <= 8; ++i) {
    const int want = (i == 3 || i == 6) ? g.TOP_GRID2 : g.TOP_GRID;
    EXPECT_EQ(board(i * cell, cell / 2), want) << "vertical " << i;
    EXPECT_EQ(board(cell / 2 + 5 * cell, i * cell), want) << "horizontal " << i;
  }
  EXPECT_NE(g.TOP_GRID, g.TOP_GRID2);
}

// "Use Custom Grid Color" draws the board on the image background of the
// choice, the second box colour 0x080808 darker, and puts the colours back.
TEST_P(Grid, CustomGridColourDrawsOnTheImageBackground) {
  struct Case {
    int choice;  // -1: chosen with Set Custom Grid Color
    int32_t bg;
  };
  for (const Case k : {Case{0, 0xECEAE0}, Case{3, 0xDEE3E8}, Case{-1, 0x336699}}) {
    SCOPED_TRACE(k.choice);
    Engine& en = e();
    if (k.choice >= 0) {
      dfs_set_u16(en, DFS_IMAGE_BG, static_cast<uint16_t>(k.choice));
      dfs_set_u16(en, DFS_DISPLAY, dfs_u16(en, DFS_DISPLAY) | DISP_IMAGE_MODE);
    } else {
      set_custom_grid_color(en, k.bg);
      EXPECT_TRUE(dfs_u16(en, DFS_DISPLAY) & DISP_IMAGE_MODE);
      EXPECT_EQ(en.gx.g_board_bg, k.bg);
    }
    const int32_t light = en.gx.bgcol, dark = en.gx.bgcol2, scene = en.gx.g_cube_bg;
    draw_board();
    const int cell = 4 * en.gx.CHX;
    EXPECT_EQ(board(cell / 2, cell / 2), k.bg);
    EXPECT_EQ(board(3 * cell + cell / 2, cell / 2), k.bg - 0x080808);
    EXPECT_EQ(en.gx.bgcol, light);
    EXPECT_EQ(en.gx.bgcol2, dark);
    EXPECT_EQ(en.gx.g_cube_bg, scene);
  }
  // Off again: the normal backgrounds.
  dfs_set_u16(e(), DFS_DISPLAY, dfs_u16(e(), DFS_DISPLAY) & ~DISP_IMAGE_MODE);
  draw_board();
  EXPECT_EQ(board(2 * e().gx.CHX, 2 * e().gx.CHX), e().gx.bgcol);
}

TEST_P(Grid, GivenDigitAtTheValueAnchor) {
  give(2, 1, 5);
  draw_board();
  const int chx = e().gx.CHX;
  // Centre anchor of cell (2, 1), then the value glyph's offset.
  int x = 4 * chx * 2 + (chx + 2) + chx / 2 + 1 + (chx == 14),
      y = 4 * chx + (chx + 2) + chx / 2 - 3;
  if (GetParam().bits & DISP_SMALL_GRID) x += 1, y += 5;
  expect_glyph(e().grid.BigFNT, '5', x - 3, y - 7, e().gx.CL_SET);
}

struct SpotCase {
  int hbg;
  int fill;
  int ink;
};

TEST_P(Grid, CandidateSpotsInTheirStateColour) {
  // Elimination on a dark spot takes white ink, assignment on a light one colour 3.
  const SpotCase cases[] = {{2, 0xFF5703, 0xFFFFFF}, {4, 0x03D503, 3}, {1, 0x0381FF, 0xFFFFFF}};
  const int chx = e().gx.CHX;
  const bool big = chx > 12;
  for (int r = 0; r < 9; ++r)
    for (int c = 0; c < 9; ++c) std::memset(e().cube.G99 + 81 * r + 9 * c, CUBE_LIVE, 9);
  for (const SpotCase& sc : cases) {
    const int c = 8, r = 8, d = 4;  // the far corner cell: anything past it would leave the board
    e().cube.hbg[81 * r + 9 * c + d - 1] = uint8_t(sc.hbg);
    draw_board();
    const int x = 4 * chx * c + (chx + 2) * 0 + chx / 2 + 1 + (chx == 14);
    const int y = 4 * chx * r + (chx + 2) * 1 + chx / 2 - 3;
    EXPECT_EQ(board(x - 2, y + 6), sc.fill) << "hbg " << sc.hbg;
    expect_glyph(2, '0' + d, x, big ? y : y - 1, sc.ink);
  }
  // A plain candidate: the digit alone in 0x505053 at its anchor, no spot.
  const int x = 4 * chx * 3 + (chx + 2) * 2 + chx / 2 + 1 + (chx == 14);
  const int y = 4 * chx * 4 + (chx + 2) * 2 + chx / 2 - 3;
  expect_glyph(2, '9', x, y, 0x505053);
  EXPECT_EQ(board(x - 2, y + 6), e().gx.bgcol);
}

TEST_P(Grid, CandidateInTheBackgroundColourIsNotDrawn) {
  Engine& en = e();
  draw_board();
  const std::vector<uint8_t> empty(en.gx.bbuf.begin(), en.gx.bbuf.end());
  std::memset(en.cube.G99, CUBE_LIVE, 9);  // cell (0, 0), a light box
  for (int d = 0; d < 9; ++d) en.cube.hbg[d] = 5;
  en.gx._spotb[5] = en.gx.bgcol;
  draw_board();
  EXPECT_EQ(std::vector<uint8_t>(en.gx.bbuf.begin(), en.gx.bbuf.end()), empty);
}

TEST_P(Grid, BoardSitsCentredInTheFrame) {
  Engine& en = e();
  give(0, 0, 7);
  en.cs.g_trans = 0.9f;
  compose_frame(en);
  const int s = en.grid.S3DSIZE, x0 = 625 - s / 2, y0 = 475 - s / 2;
  const int cell = 4 * en.gx.CHX;
  // Ink is copied as it is, backgrounds are see-through by g_trans.
  for (int y = 0; y <= s; y += 7)
    for (int x = 0; x <= s; x += 5) {
      const int texel = board(x, y);
      if ((texel & 3) == 3) {
        ASSERT_EQ(frame(x0 + x, y0 + y), texel) << x << "," << y;
      }
    }
  EXPECT_EQ(frame(x0 + 3 * cell + 2, y0 + 2), blend(en.gx.bgcol2, en.gx.g_cube_bg, 230));
  EXPECT_EQ(frame(x0 + 2, y0 + 2), en.gx.bgcol);
  EXPECT_EQ(frame(x0 - 2, y0 + 10), en.gx.g_cube_bg);
  EXPECT_EQ(frame(x0 + s + 2, y0 + 10), en.gx.g_cube_bg);
}

// WCAG contrast ratio of two colours.
double contrast(int a, int b) {
  auto lum = [](int c) {
    auto ch = [](int v) {
      const double s = v / 255.0;
      return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * ch(c >> 16 & 255) + 0.7152 * ch(c >> 8 & 255) + 0.0722 * ch(c & 255);
  };
  const double la = lum(a), lb = lum(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The digit filters (Cell with one digit, several all held, several some held;
// Hatch) and the cell marks fill cells light enough that the candidate ink
// 0x505053 keeps a contrast of at least 4.5 on the shown frame, for every
// digit's and mark's colour.
TEST_P(Grid, FilterFillsAndCellMarksKeepTheCandidatesReadable) {
  Engine& en = e();
  en.cs.g_trans = 0.9f;
  struct Case {
    const char* what;
    uint32_t mode;
    int digits;  // bit d-1 for digit d
    int held;    // the candidates of cell (4, 4)
  };
  std::vector<Case> cases = {{"several, all held", 0, 0x03, 0x07}, {"several, some held", 0, 0x03, 0x06}};
  for (int d = 0; d < 9; ++d) {
    cases.push_back({"one digit", 0, 1 << d, 1 << d | 0x100 >> (d == 8)});
    cases.push_back({"hatch", 1, 1 << d, 0});
  }
  const int cell = 4 * en.gx.CHX, s = en.grid.S3DSIZE;
  const int fx = 625 - s / 2 + 4 * cell + 5, fy = 475 - s / 2 + 4 * cell + 5;  // inside cell (4, 4)
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.what) + " " + std::to_string(c.digits));
    std::memset(en.cube.G99, CUBE_FALSE, NCAND);
    for (int d = 0; d < 9; ++d)
      if (c.held >> d & 1) en.cube.G99[81 * 4 + 9 * 4 + d] = CUBE_LIVE;
    if (c.mode == 1) give(4, 0, __posx[c.digits]);  // the placed digit sees (4, 4)
    en.cs.g_filter = c.mode | uint32_t(c.digits) << 6;
    compose_frame(en);
    const int fill = frame(fx, fy);
    // Cell (8, 8) sees neither.
    const int plain = frame(fx + 4 * cell, fy + 4 * cell);
    EXPECT_NE(fill, plain) << "the cell is not filled";
    EXPECT_GE(contrast(fill, 0x505053), 4.5) << std::hex << fill;
  }
  // The cell marks, at the lowest, the usual and the highest highlight intensity.
  en.cs.g_filter = 0;
  std::memset(en.cube.G99, CUBE_FALSE, NCAND);
  for (int semi : {130, 205, 230}) {
    en.gx.semi_trans = semi;
    init_colors(en);
    for (int m = 1; m <= 8; ++m) {
      SCOPED_TRACE("mark " + std::to_string(m) + " at " + std::to_string(semi));
      en.cube.cmark[9 * 4 + 4] = uint8_t(m);
      compose_frame(en);
      const int fill = frame(fx + 2, fy + 2);
      EXPECT_NE(fill, frame(fx + 4 * cell + 2, fy + 4 * cell + 2)) << "the cell is not marked";
      EXPECT_GE(contrast(fill, 0x505053), 4.5) << std::hex << fill;
    }
  }
}

TEST(GridAnchor, FormulaAtEachSize) {
  struct Case {
    int chx, c, r, d, x, y;
  };
  // Worked by hand from the cell unit: the CHX 14 anchor sits one pixel further right.
  const Case cases[] = {
      {14, 0, 0, 1, 9, 4},     {12, 0, 0, 1, 7, 3},     {11, 0, 0, 1, 6, 2},
      {10, 0, 0, 1, 6, 2},     {14, 8, 8, 9, 489, 484}, {12, 8, 8, 9, 419, 415},
      {10, 8, 8, 9, 350, 346}, {12, 2, 1, 0, 117, 65},
  };
  TestEngine t;
  for (const Case& c : cases) {
    t->gx.CHX = c.chx;
    int x, y;
    cand_anchor(*t, c.c, c.r, c.d, x, y);
    EXPECT_EQ(x, c.x) << c.chx << " " << c.d;
    EXPECT_EQ(y, c.y) << c.chx << " " << c.d;
  }
  // Spread candidates move out from the centre.
  t->gx.CHX = 12;
  t->grid.g_moveit = 1;
  int x, y;
  cand_anchor(*t, 0, 0, 1, x, y);
  EXPECT_EQ(x, 3);
  EXPECT_EQ(y, 7);
}

TEST(GridInk, BrightnessRule) {
  struct Case {
    int colour, ink;
  };
  const Case cases[] = {
      {0x0381FF, 0xFFFFFF}, {0x03D503, 3},        {0x00CC00, 0xFFFFFF},  // 204
      {0x00CD00, 3},        {0xC0CC00, 0xFFFFFF},                        // red's high bits ignored
      {0x3F8E00, 3},        {0xFFFFFF, 3},        {0x000000, 0xFFFFFF},
  };
  for (const Case& c : cases) EXPECT_EQ(spot_ink(c.colour), c.ink) << std::hex << c.colour;
}

// Everything switched on at once stays inside the board buffer and the frame
// buffer (checked by the sentinel here and by the sanitizers in CI).
TEST_P(Grid, EverythingDrawnStaysInsideTheBoard) {
  Engine& en = e();
  setup(GetParam(), DISP_LEGEND | DISP_ZONES | 0x0100 | 0x0080);
  for (int n = 0; n < NCAND; ++n) {
    en.cube.G99[n] = CUBE_LIVE | (n % 3 == 0 ? 0x20 : 0) | (n % 5 == 0 ? CUBE_CMARK | CUBE_AUR : 0);
    en.cube.hbg[n] = uint8_t(n % 16);  // 14, 15 are outside the colour table
    en.cube.cur3d[n] = uint8_t(n % 7 == 0);
  }
  give(4, 4, 9);
  for (int k = 0; k < 81; ++k) {
    en.cube.cmark[k] = uint8_t(k % 11);
    en.cube.zone[k] = uint8_t(k % 4 == 0 ? 0x43 : 0);
    en.cube.cur2d[k] = uint8_t(k % 9 == 0);
    en.cube.hlflag[k] = uint8_t(k % 13 == 0 ? 70 : 0);
    en.cube.SOL[k] = uint8_t(k % 9 + 1);
  }
  en.cube.have_solution = 1;
  en.grid.g_moveit = 1;
  en.loop.g_pathcount = 2;
  en.cs.g_filter = 0 | (0x1F << 6);
  const size_t used = 3 * size_t(en.gx.BBUFSIZE) * en.gx.BBUFSIZE;
  std::fill(en.gx.bbuf.begin() + used, en.gx.bbuf.end(), 0x5A);
  for (uint32_t mode = 0; mode < 4; ++mode) {
    en.cs.g_filter = mode | (0x1F << 6);
    render_frame(en);
  }
  for (size_t i = used; i < en.gx.bbuf.size(); ++i) ASSERT_EQ(en.gx.bbuf[i], 0x5A) << i;
  EXPECT_EQ(t.host.count_callbacks(CB_FRAME), 4);
}

TEST_P(Grid, LegendListsTheStatesShown) {
  Engine& en = e();
  setup(GetParam(), DISP_LEGEND);
  en.cube.G99[0] = CUBE_LIVE;
  en.cube.G99[1] = CUBE_LIVE;
  en.cube.hbg[0] = 1;  // a truth candidate
  en.cube.hbg[1] = 2;  // an elimination
  compose_frame(en);
  const int x = en.grid.LEDGX, y = en.grid.LEDGY + 22;
  EXPECT_EQ(frame(x - 2, y + 6), 0x0381FF);
  EXPECT_EQ(frame(x - 2, y + 16 + 6), 0xFF5703);
  EXPECT_EQ(frame(x - 2, y + 32 + 6), en.gx.g_cube_bg);

  setup(GetParam(), 0);
  compose_frame(en);
  EXPECT_EQ(frame(x - 2, y + 6), en.gx.g_cube_bg);
}

TEST(GridAxis, ColumnAndRowLabels) {
  TestEngine t;
  Engine& e = *t;
  e.files.suddirname = KELVO_HOME_DIR;
  init_defaults(e);
  dfs_set_u16(e, DFS_DISPLAY, DISP_GRID_STEP | 0x0100);  // 432 pixels
  GxInit(e);
  compose_frame(e);
  int hits = 0;
  for (int y = 235; y < 235 + 16; ++y)
    for (int x = 428; x < 428 + 8; ++x) hits += pixel(e.gx.prb.data(), PRB_W, x, y) == 0xB0B0B0;
  EXPECT_GT(hits, 3);
}

TEST(GridStatus, PathTexts) {
  struct Case {
    int pathcount, pathno;
    uint16_t opts;
    const char* path;
    const char* rank;
  };
  const Case cases[] = {
      {3, 1, 0, "Path 2/3", "rank ?"},
      {3, 0, DISP_COMPACT, "1/3", "rank ?"},
      {0, 0, 0, "Paths 0", ""},
      {0, 0, DISP_COMPACT, "0", ""},
  };
  for (const Case& c : cases) {
    TestEngine t;
    gx_alloc(*t);
    t->loop.g_pathcount = c.pathcount;
    t->cs.g_pathno = c.pathno;
    dfs_set_u16(*t, DFS_DISPLAY, c.opts);
    render_frame(*t);
    char out[3][STATUS_LEN];
    ASSERT_TRUE(take_status(*t, out));
    EXPECT_STREQ(out[0], c.path);
    EXPECT_STREQ(out[1], c.rank);
    EXPECT_FALSE(take_status(*t, out)) << "taken once";
    EXPECT_TRUE(t->loop.shown.flags & (1 << 4));
  }
}

TEST(GridStatus, PermutationCountInThousands) {
  TestEngine t;
  gx_alloc(*t);
  t->loop.g_pathcount = 1;
  t->loop.g_nperm = 2500000;
  t->loop.g_permno = 4;
  // The texts alone: a full frame would re-analyse the (empty) path first.
  write_path_to_screen(*t, 0);
  publish_status(*t);
  char out[3][STATUS_LEN];
  ASSERT_TRUE(take_status(*t, out));
  EXPECT_STREQ(out[1], "rank ? p5/2500K");
}

TEST(GridTracks, BarsClaimTheirSpan) {
  TestEngine t;
  Engine& e = *t;
  put_track(e, 10, 5, 20, 5, 0, 256);
  EXPECT_EQ(get_track(e, 10, 5, 20, 5, 0, 256), 22);
  EXPECT_EQ(get_track(e, 21, 5, 25, 5, 0, 256), -1) << "just past the end";
  EXPECT_EQ(get_track(e, 10, 5, 20, 5, 1, 256), 0) << "next offset is free";
  EXPECT_EQ(get_track(e, 30, 5, 40, 5, 0, 256), 0);
  EXPECT_EQ(get_track(e, 15, 0, 15, 80, 0, 512), 2) << "a column crossing the bar";
  put_track(e, -50, -10, 200, 100, 3, 512);  // clamped to column 0, rows 0..80
  EXPECT_EQ(get_track(e, 0, 0, 0, 80, 0, 512), 2 * 81);
  EXPECT_EQ(get_track(e, 0, 0, 0, 0, 0, 999), 0);
  clear_tracks(e);
  EXPECT_EQ(get_track(e, 10, 5, 20, 5, 0, 256), 0);
}

TEST(WritePng, WritesAndFails) {
  const std::string dir = test::make_temp_dir("png");
  std::vector<uint8_t> rows(3 * 5 * 4, 0x80);
  const std::string path = dir + "/a.png";
  std::string err;
  ASSERT_TRUE(write_png_rgb(path, 5, 4, rows.data(), 15, &err)) << err;
  const std::string bytes = test::read_file(path);
  ASSERT_GT(bytes.size(), 24u);
  EXPECT_EQ(bytes.substr(1, 3), "PNG");
  EXPECT_EQ(uint8_t(bytes[19]), 5);  // IHDR width, big-endian
  EXPECT_EQ(uint8_t(bytes[23]), 4);
  EXPECT_EQ(uint8_t(bytes[25]), 2);  // colour type RGB

  const std::string bad = dir + "/missing/b.png";
  EXPECT_FALSE(write_png_rgb(bad, 5, 4, rows.data(), 15, &err));
  EXPECT_NE(err.find("missing/b.png"), std::string::npos);
  EXPECT_FALSE(write_png_rgb(dir + "/c.png", 5, 4, rows.data(), 14, &err)) << "short stride";
  EXPECT_EQ(std::fopen((dir + "/c.png").c_str(), "rb"), nullptr);
}

}  // namespace
}  // namespace kelvo

namespace kelvo {
namespace {

TEST(GridStatus, PathSetsAndRank) {
  test::TestEngine t;
  Engine& e = *t;
  std::memset(e.cube.G99, CUBE_LIVE, NCAND);
  gr_startup(e);
  const uint16_t truths[] = {1};  // digit 2 in row 1
  const uint16_t links[] = {2};   // digit 3 in row 1
  ASSERT_EQ(insert_path_busx(e, truths, links, 1, 1, 0), 0);
  write_path_to_screen(e, 0);
  EXPECT_STREQ(e.grid.status_text[0], "Path 1/1");
  EXPECT_STREQ(e.grid.status_text[1], "rank 0");
  EXPECT_STREQ(e.grid.status_text[2], "T1 = 2R1  L1 = 3r1");
}

}  // namespace
}  // namespace kelvo
