// Pointer interaction: hit tests against the frame the panel shows at every
// layout, the selection cursors, two-click placement of truths and links, the
// double click, candidate-mode nodes, the wheel, the modifier dispatch and the
// cell pop-up's actions with undo.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "display/cell_actions.h"
#include "display/grid.h"
#include "display/pointer.h"
#include "display/render.h"
#include "model/undo.h"
#include "logic/edit_buffer.h"
#include "support.h"

namespace kelvo {
namespace {

using test::TestEngine;

struct Layout2 {
  const char* name;
  uint16_t bits;  // grid size and compact bits of the display word
};
constexpr uint16_t kSizeBits = DISP_SMALL_GRID | DISP_GRID_STEP | DISP_COMPACT | DISP_LEGEND;
constexpr Layout2 kLayouts[] = {
    {"504", 0},
    {"432", DISP_GRID_STEP},
    {"396", DISP_SMALL_GRID},
    {"360", DISP_SMALL_GRID | DISP_GRID_STEP},
    {"504 compact", DISP_COMPACT},
    {"432 compact", DISP_GRID_STEP | DISP_COMPACT},
    {"396 compact", DISP_SMALL_GRID | DISP_COMPACT},
    {"360 compact", DISP_SMALL_GRID | DISP_GRID_STEP | DISP_COMPACT},
    {"360 legend", DISP_SMALL_GRID | DISP_GRID_STEP | DISP_LEGEND},
};

void set_layout(Engine& e, uint16_t bits) {
  dfs_set_u16(e, DFS_DISPLAY, (dfs_u16(e, DFS_DISPLAY) & ~kSizeBits) | bits);
  scale_board(e);
  set_grid_sizes(e);
}

// An engine at the 432 grid with an empty grid (every candidate live), one
// empty path and truth mode.
struct Ptr : ::testing::Test {
  TestEngine t;
  Engine& e = *t;
  void SetUp() override {
    init_defaults(e);
    set_layout(e, DISP_GRID_STEP);
    std::memset(e.cube.G99, CUBE_LIVE, NCAND);
    gr_startup(e);
    e.cs.a_options = OPT_TRUTHS;
  }
  void fresh() {
    PointerState& p = e.ptr;
    p.glado = p.gro = p.gco = p.gno = -1;
    p.qedit_lset = 0;
    p.last_cell_cmd = 0;
    clear_cursors(e);
  }
  // Panel position of digit d's place in cell (r, c) by the hit-test formula
  // x = wox + BBXOFF - BLITX - S/2 + 60.
  void at(int r, int c, int d, int& x, int& y) {
    const int cell = 4 * e.gx.CHX, half = e.grid.S3DSIZE / 2;
    x = e.lay.BLITX - e.gx.BBXOFF + half - 60 + cell * c + cell * (2 * (d % 3) + 1) / 6;
    y = e.lay.BLITY - e.gx.BBYOFF + half - 60 + cell * r + cell * (2 * (d / 3) + 1) / 6;
  }
  int ev(PtrEvent k, int r, int c, int d, int ks = 0) {
    int x, y;
    at(r, c, d, x, y);
    return pointer_event(e, k, x, y, ks);
  }
  int click(int r, int c, int d, int ks = 0) {
    const int f = ev(PtrEvent::LeftDown, r, c, d, ks);
    ev(PtrEvent::LeftUp, r, c, d, ks);
    return f;
  }
  void dclick(int r, int c, int d, int ks = 0) {
    click(r, c, d, ks);
    ev(PtrEvent::LeftDClick, r, c, d, ks);
    ev(PtrEvent::LeftUp, r, c, d, ks);
  }
  bool sel(int r, int c, int d) { return e.cube.cur3d[81 * r + 9 * c + d]; }
  bool truth(int s) { return bu_test(e.ebuf.buset, s); }
  bool link(int s) { return bu_test(e.ebuf.buseto, s); }
};

// ---- hit tests ----

TEST(PointerHit, CellCentresAndCandidatePlacesAtEveryLayout) {
  TestEngine t;
  Engine& e = *t;
  init_defaults(e);
  for (const Layout2& l : kLayouts) {
    set_layout(e, l.bits);
    const int cell = 4 * e.gx.CHX, half = e.grid.S3DSIZE / 2;
    const int ox = e.lay.BLITX - e.gx.BBXOFF + half - 60;
    const int oy = e.lay.BLITY - e.gx.BBYOFF + half - 60;
    int x0, y0;
    board_origin(e, x0, y0);
    for (int r = 0; r < 9; ++r)
      for (int c = 0; c < 9; ++c) {
        int col, row;
        const int d =
            get_cell_cand_at(e, x0 + cell * c + cell / 2, y0 + cell * r + cell / 2, col, row);
        ASSERT_EQ(row * 9 + col, r * 9 + c) << l.name;
        EXPECT_EQ(d, 4) << l.name;  // the centre place is digit 5
        for (int k = 0; k < 9; ++k) {
          const int x = x0 + cell * c + cell * (2 * (k % 3) + 1) / 6;
          const int y = y0 + cell * r + cell * (2 * (k / 3) + 1) / 6;
          ASSERT_EQ(get_cell_cand_at(e, x, y, col, row), k) << l.name << " r" << r << "c" << c;
        }
      }
    // Just outside every edge is off the grid.
    int col, row;
    EXPECT_EQ(get_cell_cand_at(e, x0 - 1, y0 + 5, col, row), -1) << l.name;
    EXPECT_EQ(get_cell_cand_at(e, x0 + 5, y0 - 1, col, row), -1) << l.name;
    EXPECT_EQ(get_cell_cand_at(e, x0 + 9 * cell, y0 + 5, col, row), -1) << l.name;
    EXPECT_EQ(get_cell_cand_at(e, x0 + 5, y0 + 9 * cell, col, row), -1) << l.name;
    EXPECT_EQ(col, -1);
    // Where the window is not clamped the board sits where the formula says.
    if (l.bits != (DISP_SMALL_GRID | DISP_GRID_STEP | DISP_COMPACT)) {
      EXPECT_EQ(x0, ox) << l.name;
      EXPECT_EQ(y0, oy) << l.name;
    }
  }
}

// The hit test against the picture the panel really shows: a candidate drawn
// alone is hit at the centre of the pixels it changes.
TEST(PointerHit, DrawnCandidateIsHitWhereItShows) {
  TestEngine t;
  Engine& e = *t;
  e.files.suddirname = KELVO_HOME_DIR;
  init_defaults(e);
  GxInit(e);
  ASSERT_EQ(t.host.log_text().find("loadfont"), std::string::npos) << "fonts not built";
  const int probes[][3] = {{0, 0, 0}, {8, 8, 8}, {4, 3, 5}, {2, 7, 1}, {6, 1, 6}};
  for (const Layout2& l : kLayouts) {
    set_layout(e, l.bits);
    std::memset(e.cube.G99, CUBE_FALSE, NCAND);
    std::vector<uint8_t> base, shot;
    render_frame(e);
    ASSERT_TRUE(take_frame(e, base));
    for (const auto& p : probes) {
      const int n = 81 * p[0] + 9 * p[1] + p[2];
      e.cube.G99[n] = CUBE_LIVE;
      render_frame(e);
      ASSERT_TRUE(take_frame(e, shot));
      e.cube.G99[n] = CUBE_FALSE;
      int minx = 1 << 20, miny = 1 << 20, maxx = -1, maxy = -1;
      for (int y = 0; y < OBUF_H - 1; ++y)
        for (int x = 0; x < OBUF_W; ++x) {
          const size_t o = size_t(y) * OBUF_ROW + 3 * x;
          if (std::memcmp(&base[o], &shot[o], 3) == 0) continue;
          minx = std::min(minx, x);
          maxx = std::max(maxx, x);
          miny = std::min(miny, y);
          maxy = std::max(maxy, y);
        }
      ASSERT_GE(maxx, 0) << l.name << ": the candidate changed nothing";
      int col, row;
      const int d = get_cell_cand_at(e, e.lay.BLITX + (minx + maxx) / 2,
                                     e.lay.BLITY + (miny + maxy) / 2, col, row);
      EXPECT_EQ(81 * row + 9 * col + d, n) << l.name << " r" << p[0] << "c" << p[1] << " d" << p[2];
    }
  }
}

TEST(PointerHit, CubeHitTakesTheNearestWithinTenPixels) {
  std::vector<int16_t> X(NCAND, 21845), Y(NCAND, 21845);
  X[100] = 50, Y[100] = 50;
  X[200] = 56, Y[200] = 50;
  X[300] = 0, Y[300] = 0;
  Y[400] = 52;  // X not drawn
  struct Case {
    int x, y, expect;
  } cases[] = {{50, 50, 100}, {54, 50, 200}, {52, 51, 100}, {59, 57, 200},
               {66, 50, -1},  {0, 9, 300},   {0, 10, -1},   {21845, 52, -1}};
  for (const Case& c : cases)
    EXPECT_EQ(cube_hit(X.data(), Y.data(), c.x, c.y), c.expect) << c.x << "," << c.y;
}

TEST_F(Ptr, PositionCoordsFillTheHitState) {
  e.cube.G99[81 * 3 + 9 * 4 + 6] = CUBE_TRUE;  // r4c5 holds 7
  for (int d = 0; d < 9; ++d)
    if (d != 6) e.cube.G99[81 * 3 + 9 * 4 + d] = CUBE_FALSE;
  int x, y;
  at(3, 4, 2, x, y);
  e.loop.wox = x;
  e.loop.woy = y;
  ASSERT_EQ(get_pos_coord(e), 1);
  EXPECT_EQ(e.edit.g_row, 3);
  EXPECT_EQ(e.edit.g_col, 4);
  EXPECT_EQ(e.edit.g_cand, 2);
  EXPECT_EQ(e.ptr.g_lad, 81 * 3 + 9 * 4 + 2);
  EXPECT_EQ(e.ptr.g_cell, 1 << (6 + 18));
  at(0, 0, 0, x, y);
  e.loop.wox = x - 40;
  EXPECT_EQ(get_pos_coord(e), 0);
  EXPECT_EQ(e.ptr.g_sel, 0);
}

// ---- selection ----

TEST_F(Ptr, SelectionCursors) {
  click(0, 0, 4);
  EXPECT_TRUE(sel(0, 0, 4));
  click(0, 0, 4);  // the same candidate again: deselected
  EXPECT_EQ(count_cursor3d(e), 0);
  EXPECT_EQ(e.ptr.gro, -1);

  // Ctrl-clicks gather; a plain click on one that is not the last clears all.
  click(1, 1, 1, KS_CTRL);
  click(5, 5, 2, KS_CTRL);
  click(7, 2, 8, KS_CTRL);
  EXPECT_EQ(count_cursor3d(e), 3);
  click(1, 1, 1);
  EXPECT_EQ(count_cursor3d(e), 0);
  EXPECT_EQ(e.ptr.gro, -1);

  // Shift selects the cell.
  click(2, 3, 0, KS_SHIFT);
  EXPECT_EQ(count_cursor2d(e), 1);
  EXPECT_TRUE(e.cube.cur2d[9 * 3 + 2]);
  EXPECT_EQ(e.ptr.gno, -1);

  // Off the grid: both cursors go.
  click(0, 0, 0, KS_CTRL);
  int x, y;
  at(0, 0, 0, x, y);
  pointer_event(e, PtrEvent::LeftDown, x - 50, y, 0);
  EXPECT_EQ(count_cursor2d(e) + count_cursor3d(e), 0);
  EXPECT_EQ(e.ptr.gro, -2);
}

TEST_F(Ptr, CandidateEditorViewTogglesEditorFlags) {
  e.cs.g_dispmode |= DM_HIDE_CANDIDATES;
  const int n = 81 * 2 + 9 * 2 + 3;
  click(2, 2, 3);
  EXPECT_EQ(e.cube.G99[n] & (CUBE_BLUE | CUBE_RED), CUBE_BLUE);
  click(2, 2, 3, KS_SHIFT);
  EXPECT_EQ(e.cube.G99[n] & (CUBE_BLUE | CUBE_RED), CUBE_RED);
  click(2, 2, 3, KS_SHIFT);
  EXPECT_EQ(e.cube.G99[n] & (CUBE_BLUE | CUBE_RED), 0);
  EXPECT_EQ(count_cursor3d(e), 0);
}

// ---- two-click placement ----

TEST_F(Ptr, TwoClicksPlaceTheSharedSet) {
  struct Case {
    const char* name;
    int a[3], b[3];
    int ks;
    int set;  // -1: nothing
  } cases[] = {
      {"row", {0, 0, 4}, {0, 6, 4}, 0, 4},
      {"column", {1, 3, 2}, {7, 3, 2}, 0, 81 + 27 + 2},
      {"cell", {4, 4, 0}, {4, 4, 7}, 0, 162 + 40},
      {"box, other row and column", {0, 0, 8}, {2, 1, 8}, 0, 243 + 8},
      {"row in one box with Alt", {0, 0, 4}, {0, 2, 4}, KS_ALT, 243 + 4},
      {"column in one box with Alt", {3, 5, 1}, {5, 5, 1}, KS_ALT, 243 + 9 * 4 + 1},
      {"row across boxes with Alt", {0, 0, 4}, {0, 6, 4}, KS_ALT, -1},
      {"other digit, other cell", {0, 0, 4}, {5, 6, 3}, 0, -1},
  };
  for (const Case& c : cases) {
    gr_startup(e);
    std::memset(e.ebuf.buset, 0, BUPAIR);
    fresh();
    click(c.a[0], c.a[1], c.a[2], c.ks);
    ASSERT_TRUE(sel(c.a[0], c.a[1], c.a[2])) << c.name;
    click(c.b[0], c.b[1], c.b[2], c.ks);
    int placed = 0;
    for (int s = 0; s < NSETID; ++s) placed += truth(s);
    if (c.set >= 0) {
      EXPECT_TRUE(truth(c.set)) << c.name;
      EXPECT_EQ(placed, 1) << c.name;
      EXPECT_EQ(count_cursor3d(e), 0) << c.name;
      EXPECT_EQ(e.ptr.gro, -1) << c.name;
    } else {
      EXPECT_EQ(placed, 0) << c.name;
      EXPECT_FALSE(sel(c.a[0], c.a[1], c.a[2])) << c.name;
    }
  }
}

TEST_F(Ptr, DoubleClickSwitchesToLinksInModeT) {
  click(0, 0, 4);
  click(0, 6, 4);
  EXPECT_TRUE(truth(4));  // R15
  dclick(6, 6, 0);        // anywhere on the board
  EXPECT_EQ(e.ptr.qedit_lset, 1);
  // The same kind of clicks now place links (they must meet the truth to stay).
  click(0, 0, 4);
  click(4, 0, 4);
  EXPECT_TRUE(link(81 + 4));  // c15
  EXPECT_FALSE(truth(81 + 4));
  // With Alt two candidates of one row in one box give the box link.
  click(0, 1, 4, KS_ALT);
  click(0, 2, 4, KS_ALT);
  EXPECT_TRUE(link(243 + 4));  // b15
  EXPECT_TRUE(truth(4));
  dclick(6, 6, 0);
  EXPECT_EQ(e.ptr.qedit_lset, 0);
}

TEST_F(Ptr, ModeCDoubleClickTogglesTheNode) {
  e.cs.a_options = OPT_CANDS;
  const int n = 81 * 2 + 9 * 5 + 3;
  dclick(2, 5, 3);
  EXPECT_TRUE(can_test(e.ebuf.g_can, n));
  EXPECT_TRUE(e.cube.G99[n] & CUBE_NODE);
  EXPECT_EQ(e.ptr.qedit_lset, 0);  // mode C never switches the placement
  dclick(2, 5, 3);
  EXPECT_FALSE(can_test(e.ebuf.g_can, n));
  EXPECT_FALSE(e.cube.G99[n] & CUBE_NODE);
}

TEST_F(Ptr, NoPlacementOutsideTheEditModes) {
  e.cs.a_options = 0;
  click(0, 0, 4);
  click(0, 6, 4);
  EXPECT_FALSE(truth(4));
  EXPECT_TRUE(sel(0, 6, 4));
}

// ---- dispatch ----

TEST_F(Ptr, ModifierDispatch) {
  // Two modifiers other than Alt+Ctrl: ignored.
  EXPECT_EQ(click(0, 0, 0, KS_SHIFT | KS_ALT), 0);
  EXPECT_EQ(count_cursor3d(e) + count_cursor2d(e), 0);
  // Alt+Ctrl: only the morph drag.
  click(0, 0, 0, KS_ALT | KS_CTRL);
  EXPECT_EQ(count_cursor3d(e), 0);
  EXPECT_EQ(e.ptr.g_morph, 0);  // ended with the button
  // One modifier: a double click is a left click (no switch).
  ev(PtrEvent::LeftDClick, 1, 1, 1, KS_CTRL);
  EXPECT_TRUE(sel(1, 1, 1));
  EXPECT_EQ(e.ptr.qedit_lset, 0);
  const int mode = e.cs.board_mode;
  ev(PtrEvent::RightDClick, 1, 1, 1, KS_CTRL);
  EXPECT_EQ(e.cs.board_mode, mode);
  // While the candidate editor owns the pointer nothing happens, but it gets the position.
  clear_cursors(e);
  e.edit.editing = true;
  EXPECT_EQ(click(2, 2, 2), 0);
  EXPECT_EQ(count_cursor3d(e), 0);
  int x, y;
  at(2, 2, 2, x, y);
  EXPECT_EQ(e.loop.wox.load(), x);
  e.edit.editing = false;
}

TEST_F(Ptr, RightClickOnSelectionAsksForThePopup) {
  click(4, 4, 4);
  EXPECT_EQ(ev(PtrEvent::RightDown, 4, 4, 4) & PTR_POPUP, PTR_POPUP);
  EXPECT_TRUE(sel(4, 4, 4));  // the selection is kept
  EXPECT_EQ(e.ptr.glado, 81 * 4 + 9 * 4 + 4);
  // A right click elsewhere selects there and pops up too.
  EXPECT_EQ(ev(PtrEvent::RightDown, 0, 8, 1) & PTR_POPUP, PTR_POPUP);
  EXPECT_TRUE(sel(0, 8, 1));
}

TEST_F(Ptr, RubberBandFollowsLeftClicksAndEndsOnRight) {
  int x, y;
  at(0, 0, 0, x, y);
  e.loop.wox = x;
  e.loop.woy = y;
  rubber_band(e);
  EXPECT_EQ(e.ptr.rb_xo, x + e.lay.BUFDX + 93);
  EXPECT_EQ(e.ptr.rb_yo, y + e.lay.BUFDY + 104);
  pointer_event(e, PtrEvent::LeftDown, x + 30, y + 40, 0);
  EXPECT_EQ(e.ptr.rb_x - e.ptr.rb_xo, 30);
  EXPECT_EQ(e.ptr.rb_y - e.ptr.rb_yo, 40);
  EXPECT_EQ(count_cursor3d(e), 0);  // the band took the click
  pointer_event(e, PtrEvent::RightDown, x, y, 0);
  EXPECT_EQ(e.ptr.g_rubber, 0);
}

// ---- wheel ----

TEST_F(Ptr, WheelRequestsAPathStep) {
  EXPECT_EQ(do_wheels(e, -120), 1);  // one path: nothing to move to
  EXPECT_EQ(e.ptr.g_wheelpath.load(), 0);
  e.loop.g_pathcount = 3;
  EXPECT_EQ(do_wheels(e, -120), 1);
  EXPECT_EQ(e.ptr.g_wheelpath.load(), 1);
  EXPECT_EQ(do_wheels(e, 120), 1);  // a request is pending
  EXPECT_EQ(e.ptr.g_wheelpath.load(), 1);
  apply_wheelpath(e);
  EXPECT_EQ(e.ptr.g_wheelpath.load(), 0);
  EXPECT_EQ(do_wheels(e, 120), 1);
  EXPECT_EQ(e.ptr.g_wheelpath.load(), -1);
  // Waiting for a direction: stored, not applied.
  e.ptr.g_wheelpath = 99;
  pointer_event(e, PtrEvent::Wheel, 0, 0, 0, -120);
  EXPECT_EQ(e.ptr.g_wheelpath.load(), 1);
  // Outside the edit modes the wheel is not handled.
  e.ptr.g_wheelpath = 0;
  e.cs.a_options = 0;
  EXPECT_EQ(do_wheels(e, -120), 0);
  // The cover-group view steps through the groups, wrapping.
  e.cs.a_options = OPT_COVER;
  e.loop.g_ncover = 3;
  e.loop.g_curcover = 0;
  do_wheels(e, -120);
  EXPECT_EQ(e.loop.g_curcover, 2);
  do_wheels(e, 120);
  EXPECT_EQ(e.loop.g_curcover, 0);
}

// ---- the cell pop-up ----

TEST_F(Ptr, PopupItemsFollowTheHit) {
  CellMenuModel m;
  click(1, 1, 1, KS_CTRL);
  click(1, 2, 1, KS_CTRL);
  ev(PtrEvent::RightDown, 1, 1, 1);
  build_cell_menu(e, m);
  ASSERT_NE(m.find(CM_CLEAR_CANDS), nullptr);
  EXPECT_EQ(m.find(CM_TOGGLE_CMARK)->label, "Toggle Candidate Marks");
  EXPECT_EQ(m.find(CM_CLEAR_ELIMS), nullptr);  // no solution known
  EXPECT_EQ(m.find(CM_SET_FIRST)->label, "R22");
  EXPECT_EQ(m.find(CM_SET_FIRST + 5)->label, "r22");
  EXPECT_NE(m.find(CM_SET_DIGIT + 4), nullptr);
  EXPECT_EQ(m.find(CM_REMOVE_GIVEN), nullptr);
  // On a solved cell: no candidate items, "Remove Given" instead of the digit menus.
  uint8_t* g = e.cube.G99 + 81 * 5 + 9 * 5;
  for (int d = 0; d < 9; ++d) g[d] = d == 2 ? CUBE_TRUE : CUBE_FALSE;
  clear_cursors(e);
  ev(PtrEvent::RightDown, 5, 5, 0);
  build_cell_menu(e, m);
  EXPECT_EQ(m.find(CM_SET_CAND), nullptr);
  EXPECT_EQ(m.find(CM_SET_DIGIT), nullptr);
  EXPECT_NE(m.find(CM_REMOVE_GIVEN), nullptr);
  EXPECT_EQ(m.find(CM_UNMARK_CELLS)->label, "Unmark Cell");
}

TEST_F(Ptr, PopupActionsOnTheSelectionWithUndo) {
  const int a = 81 * 1 + 9 * 1 + 1, b = 81 * 1 + 9 * 2 + 1;
  struct Case {
    const char* name;
    int cmd;
    bool undoable;
    std::function<bool(const Engine&)> done;
  } cases[] = {
      {"clear candidates", CM_CLEAR_CANDS, true,
       [&](const Engine& x) {
         return !(x.cube.G99[a] & CUBE_LIVE) && !(x.cube.G99[b] & CUBE_LIVE);
       }},
      {"toggle AUR corners", CM_TOGGLE_AUR, true,
       [&](const Engine& x) { return (x.cube.G99[a] & CUBE_AUR) && (x.cube.G99[b] & CUBE_AUR); }},
      {"build virtual set", CM_BUILD_VIRTUAL, true,
       [&](const Engine& x) {
         return (x.cube.G99[a] & CUBE_VIRTUAL) && (x.cube.G99[b] & CUBE_VIRTUAL);
       }},
      {"toggle candidate marks", CM_TOGGLE_CMARK, false,
       [&](const Engine& x) {
         return (x.cube.G99[a] & CUBE_CMARK) && (x.cube.G99[b] & CUBE_CMARK);
       }},
      {"set candidate", CM_SET_CAND, true,
       [&](const Engine& x) { return (x.cube.G99[a] & CUBE_STATE) == CUBE_TRUE; }},
      {"truth through the row", CM_SET_FIRST + 0, true,
       [&](const Engine& x) { return bu_test(x.ebuf.buset, 9 * 1 + 1); }},
  };
  for (const Case& c : cases) {
    std::memset(e.cube.G99, CUBE_LIVE, NCAND);
    gr_startup(e);
    _ud_clear(e, 1);
    fresh();
    uint8_t before[NCAND];
    std::memcpy(before, e.cube.G99, NCAND);
    click(1, 1, 1, KS_CTRL);
    click(1, 2, 1, KS_CTRL);
    ASSERT_EQ(ev(PtrEvent::RightDown, 1, 1, 1) & PTR_POPUP, PTR_POPUP) << c.name;
    const int steps = e.undo.ud_size;
    cell_menu_command(e, c.cmd);
    EXPECT_TRUE(c.done(e)) << c.name;
    EXPECT_EQ(count_cursor3d(e), 0) << c.name;
    EXPECT_EQ(e.undo.ud_size > steps, c.undoable) << c.name;
    if (c.undoable) {
      ud_undo(e);
      EXPECT_EQ(std::memcmp(before, e.cube.G99, NCAND), 0) << c.name;
    }
  }
}

TEST_F(Ptr, PopupCellColoursAndHatches) {
  click(0, 0, 0, KS_SHIFT);
  ev(PtrEvent::RightDown, 0, 0, 0, 0);
  cell_menu_command(e, CM_MARK_CELL + 1);  // green
  EXPECT_EQ(e.cube.cmark[0] & 15, 2);
  EXPECT_EQ(count_cursor2d(e), 0);
  ev(PtrEvent::RightDown, 8, 8, 0, KS_SHIFT);
  cell_menu_command(e, CM_HATCH + 3);
  EXPECT_EQ(e.cube.cmark[9 * 8 + 0] & 15, 4);  // r1c9: column 9
  EXPECT_EQ(e.cube.cmark[9 * 0 + 0] & 15, 2);  // r1c1 is not seen by r9c9
  EXPECT_EQ(e.cube.cmark[9 * 8 + 7] & 15, 4);  // r8c9
  cell_menu_command(e, CM_REPEAT);             // hatch again over itself
  EXPECT_EQ(e.cube.cmark[9 * 8 + 7] & 15, 4);
  // "Unmark This Color" from a hatched cell clears that colour everywhere.
  ev(PtrEvent::RightDown, 8, 7, 0, KS_SHIFT);
  cell_menu_command(e, CM_UNMARK_COLOR);
  EXPECT_EQ(count_cmark(e), 1);
}

TEST_F(Ptr, RemoveGivenRestoresTheCandidatesItsPeersAllow) {
  auto place = [&](int r, int c, int v) {
    uint8_t* g = e.cube.G99 + 81 * r + 9 * c;
    for (int d = 0; d < 9; ++d) g[d] = d == v - 1 ? CUBE_TRUE : CUBE_FALSE;
  };
  place(0, 0, 5);
  place(0, 4, 3);  // same row
  place(2, 2, 7);  // same box
  place(8, 8, 9);  // unrelated
  e.edit.g_row = 0;
  e.edit.g_col = 0;
  cell_menu_command(e, CM_REMOVE_GIVEN);
  const uint8_t* g = e.cube.G99;
  for (int d = 0; d < 9; ++d) {
    const bool blocked = d == 2 || d == 6;
    EXPECT_EQ((g[d] & CUBE_STATE) == CUBE_LIVE, !blocked) << "digit " << d + 1;
  }
  ud_undo(e);
  EXPECT_EQ(g[4] & CUBE_STATE, CUBE_TRUE);
}

TEST_F(Ptr, AddCandidateLeavesASolvedCellAlone) {
  uint8_t* g = e.cube.G99 + 81 * 4 + 9 * 4;
  for (int d = 0; d < 9; ++d) g[d] = d == 0 ? CUBE_TRUE : CUBE_FALSE;
  e.edit.g_row = e.edit.g_col = 4;
  cell_menu_command(e, CM_ADD_CAND + 5);
  EXPECT_EQ(g[5] & CUBE_STATE, CUBE_FALSE);
  g[0] = CUBE_FALSE;  // open the cell
  cell_menu_command(e, CM_ADD_CAND + 5);
  EXPECT_EQ(g[5] & CUBE_STATE, CUBE_LIVE);
}

}  // namespace
}  // namespace kelvo
