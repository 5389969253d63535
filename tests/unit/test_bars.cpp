// Truths and links drawn as bars: an X-Wing's two row truths and two column
// links at known pixels of the flat view at every grid size, their colours by
// family, a highlighted set, and the track offsets that keep bars apart.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "support.h"
#include "display/bars.h"
#include "display/cube3d.h"
#include "display/grid.h"
#include "display/render.h"
#include "logic/edit_buffer.h"

namespace kelvo {
namespace {

using test::TestEngine;

// Digit 3 of rows 4 and 6 lies only in columns 5 and 9.
constexpr const char* kPuzzle =
    "........5.4..8..3...2...18..9.7.8...3...6.......9.4.7...1...3...8..7..4.5.......2";

constexpr uint16_t kSizeBits = DISP_SMALL_GRID | DISP_GRID_STEP;
struct GridSize {
  int size;
  uint16_t bits;
};
constexpr GridSize kSizes[] = {
    {504, 0}, {432, DISP_GRID_STEP}, {396, DISP_SMALL_GRID}, {360, DISP_SMALL_GRID | DISP_GRID_STEP}};

bool near_colour(int32_t a, int32_t b, int tol) {
  for (int sh = 0; sh < 24; sh += 8)
    if (std::abs(((a >> sh) & 255) - ((b >> sh) & 255)) > tol) return false;
  return true;
}

struct Bars : ::testing::Test {
  TestEngine t;
  Engine& e = *t;
  void SetUp() override {
    init_defaults(e);
    e.files.suddirname = KELVO_HOME_DIR;
    GxInit(e);
    test::load_puzzle(e, kPuzzle);
    gr_startup(e);
    ASSERT_EQ(ascii_sets_text(e, "{3R46 3c59}"), 1);
    ASSERT_GE(e.loop.g_pathcount, 1);
  }
  void render_at(uint16_t bits) {
    dfs_set_u16(e, DFS_DISPLAY, (dfs_u16(e, DFS_DISPLAY) & ~kSizeBits) | bits);
    render_frame(e);
  }
  int32_t at(int x, int y) const { return scene_px(&e.gx.prb[3 * (size_t(y) * PRB_W + x)]); }
  // Frame pixel of the board's cell border left of column c / above row r.
  int border_x(int c) const { return SCENE_CX - e.grid.S3DSIZE / 2 + c * e.grid.S3DX; }
  int border_y(int r) const { return SCENE_CY - e.grid.S3DSIZE / 2 + r * e.grid.S3DX; }
};

TEST_F(Bars, XWingRowsAndColumnsAtEveryGridSize) {
  const int32_t truth = BAR_TRUTH_COLOUR[0], link = BAR_LINK_COLOUR[1];
  for (const GridSize& g : kSizes) {
    SCOPED_TRACE(g.size);
    render_at(g.bits);
    ASSERT_EQ(e.grid.S3DSIZE, g.size);
    ASSERT_EQ(e.scene.bars.n, 4);
    int x, y;
    // Row 4 from column 5 to 9 through the 3s: seen between the cells of c6..c8.
    cand_centre_2d(e, 81 * 3 + 9 * 4 + 2, x, y);
    for (int c = 5; c <= 8; ++c) EXPECT_TRUE(near_colour(at(border_x(c) + 1, y), truth, 40)) << c;
    // Not above or below the bar, nor left of its first candidate.
    const int half = e.scene.BD;
    EXPECT_FALSE(near_colour(at(border_x(6) + 1, y - half - 1), truth, 60));
    EXPECT_FALSE(near_colour(at(border_x(6) + 1, y + half + 1), truth, 60));
    EXPECT_FALSE(near_colour(at(border_x(3) + 1, y), truth, 60));
    // Row 6 as well.
    cand_centre_2d(e, 81 * 5 + 9 * 4 + 2, x, y);
    EXPECT_TRUE(near_colour(at(border_x(7) + 1, y), truth, 40));
    // Column 5 runs through the 3s of the whole column (top to bottom).
    cand_centre_2d(e, 9 * 4 + 2, x, y);
    for (int r : {1, 2, 6, 7}) EXPECT_TRUE(near_colour(at(x, border_y(r) + 1), link, 40)) << r;
    // Column 9 from row 4 to row 6 only.
    cand_centre_2d(e, 81 * 3 + 9 * 8 + 2, x, y);
    EXPECT_TRUE(near_colour(at(x, border_y(4) + 1), link, 40));
    EXPECT_FALSE(near_colour(at(x, border_y(2) + 1), link, 60));
  }
}

TEST_F(Bars, ColoursByFamilyAndHighlight) {
  render_at(DISP_GRID_STEP);
  const BarList& l = e.scene.bars;
  ASSERT_EQ(l.n, 4);
  EXPECT_EQ(l.bar[0].link, 0);
  EXPECT_EQ(l.bar[0].colour, BAR_TRUTH_COLOUR[0]);
  EXPECT_EQ(l.bar[2].link, 1);
  EXPECT_EQ(l.bar[2].colour, BAR_LINK_COLOUR[1]);
  e.cube.PSET[l.bar[0].set].flags |= 0x04;  // drawn highlighted
  render_at(DISP_GRID_STEP);
  EXPECT_EQ(e.scene.bars.bar[0].colour, BAR_HIGHLIGHT);
  // "Logic Visibility": half way the bars fade towards the background, at 0 they go.
  e.cube.PSET[l.bar[0].set].flags &= ~0x0C;
  e.loop.logic_vis = 50;
  render_at(DISP_GRID_STEP);
  EXPECT_EQ(e.scene.bars.bar[0].colour,
            blend(BAR_TRUTH_COLOUR[0], e.gx.g_cube_bg, 50 * 256 / 100) | 3);
  e.loop.logic_vis = 0;
  render_at(DISP_GRID_STEP);
  EXPECT_EQ(e.scene.bars.n, 0);
}

TEST_F(Bars, TracksMoveAnOverlappingBarToTheNextOffset) {
  // The 2s of row 4 sit in the same third of their cells as the 3s: a link
  // over them would lie on the row truth.
  gr_startup(e);
  ASSERT_EQ(ascii_sets_text(e, "{3R4 2r4}"), 1);
  dfs_set_u16(e, DFS_OPTIONS2, dfs_u16(e, DFS_OPTIONS2) | OPT2_TRACKS);
  render_at(DISP_GRID_STEP);
  ASSERT_EQ(e.scene.bars.n, 2);
  EXPECT_EQ(e.scene.bars.bar[0].track, 0);
  EXPECT_NE(e.scene.bars.bar[1].track, 0);
  dfs_set_u16(e, DFS_OPTIONS2, dfs_u16(e, DFS_OPTIONS2) & ~OPT2_TRACKS);
  render_at(DISP_GRID_STEP);
  EXPECT_EQ(e.scene.bars.bar[1].track, 0);
}

TEST_F(Bars, CubeDrawsTheSameSetsAsBoxes) {
  e.cs.board_mode &= ~BOARD_2D;
  e.cs.anglex = VIEW3D_AX;
  e.cs.angley = VIEW3D_AY;
  e.cs.g_analmode &= ~0x4;
  render_at(DISP_GRID_STEP);
  ASSERT_TRUE(e.scene.cube);
  EXPECT_EQ(e.scene.bars.n, 4);
  // Along row 4's bar between its two candidates: mostly the truth colour
  // (other candidates' boxes may stand in front of some points).
  float a[3], b[3];
  cand_scene_pos(e, 4, 3, 2, a[0], a[1], a[2]);
  cand_scene_pos(e, 8, 3, 2, b[0], b[1], b[2]);
  int seen = 0;
  for (int k = 1; k <= 9; ++k) {
    const float f = k / 10.0f;
    float m[3] = {a[0] + (b[0] - a[0]) * f, a[1], a[2]};
    int x, y, z;
    Rfvec(e.scene.pr, m, x, y, z);
    seen += near_colour(at(x, y), BAR_TRUTH_COLOUR[0], 60);
  }
  EXPECT_GE(seen, 4);
}

}  // namespace
}  // namespace kelvo
