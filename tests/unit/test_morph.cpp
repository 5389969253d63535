// Grid morphs: what moves with the cells, the set translation of stored logic
// (the same eliminations, moved), rows against bands, the still drag, the undo
// rules, the log lines and the drag through the pointer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "control/command_table.h"
#include "control/engine.h"
#include "control/menu_commands.h"
#include "control/puzzle_load.h"
#include "display/grid.h"
#include "display/layout.h"
#include "display/pointer.h"
#include "io/defaults.h"
#include "io/sudfile.h"
#include "logic/edit_buffer.h"
#include "logic/morph.h"
#include "logic/perm.h"
#include "model/undo.h"
#include "support.h"

namespace kelvo {
namespace {

using test::TestEngine;
using Ids = std::vector<uint16_t>;

// Digit 3 of rows 4 and 6 lies only in columns 5 and 9 (an X-Wing).
const char* kPuzzle =
    "........5.4..8..3...2...18..9.7.8...3...6.......9.4.7...1...3...8..7..4.5.......2";

// Set ids come in four blocks of 81: row-digit 0 to 80, column-digit 81 to 161, cells 162 to 242
// and box-digit 243 to 323. In the three digit blocks, id % 9 is the digit minus one. For example,
// rd(4, 3) = 27 + 2 = 29.
constexpr int rd(int r, int d) { return 9 * (r - 1) + d - 1; }       // row-digit set, 1-based
constexpr int cd(int c, int d) { return 81 + 9 * (c - 1) + d - 1; }  // column-digit set
// The second argument here is a column, not a digit: cell(1, 1) = 162 and cell(9, 9) = 242.
constexpr int cell(int r, int c) { return 162 + 9 * (r - 1) + c - 1; }
constexpr int bd(int b, int d) { return 243 + 9 * (b - 1) + d - 1; }

// Where a morph sends cell (r, c), 0-based, as an independent statement of it.
using CellMap = std::function<void(int& r, int& c)>;

// Exchanges a and b and leaves every other index alone, e.g. swap_in(1, 0, 2) = 1.
int swap_in(int x, int a, int b) { return x == a ? b : x == b ? a : x; }
// Exchanges bands or stacks a and b and keeps the offset inside the band. For example,
// swap_band(1, 0, 1) = 3 + 1 = 4, while index 7, in band 2, stays 7.
int swap_band(int x, int a, int b) {
  return x / 3 == a ? 3 * b + x % 3 : x / 3 == b ? 3 * a + x % 3 : x;
}

// Three paths are stored in order: the X-Wing as path 0, the cell truth as path 1 and the box-line
// pair found by the search as path 2. Path 0 is left selected.
struct Morph : ::testing::Test {
  TestEngine t;
  Engine& e = *t;
  void SetUp() override {
    std::string err;
    ASSERT_TRUE(load_grid(e, kPuzzle, err)) << err;
    gr_startup(e);
    // Two stored paths: the X-Wing, and a cell truth with row and box links.
    insert({rd(4, 3), rd(6, 3)}, {cd(5, 3), cd(9, 3)});
    // Uses all four kinds of set, so a morph has to move each kind: truths cell r1c1 and digit 1
    // of box 1, links digit 1 of row 1 and of column 1 and digit 6 of row 2.
    insert({cell(1, 1), bd(1, 1)}, {rd(1, 1), cd(1, 1), rd(2, 6)});
    // A box and a line of one digit where the live candidates of one lie all
    // in the other: the other loses the rest of its candidates.
    auto live = [&](int set) {
      // Collects those of the set's nine member candidates whose state bits read exactly
      // CUBE_LIVE.
      std::vector<int> out;
      for (int k = 0; k < 9; ++k)
        if ((e.cube.G99[bu_member(set, k)] & CUBE_STATE) == CUBE_LIVE)
          out.push_back(bu_member(set, k));
      return out;
    };
    // True when t has at least two live candidates, l has strictly more, and every live one of t
    // also lies in l.
    auto inside = [&](int t, int l) {
      const auto lt = live(t), ll = live(l);
      if (lt.size() < 2 || ll.size() <= lt.size()) return false;
      for (int x : lt)
        if (std::find(ll.begin(), ll.end(), x) == ll.end()) return false;
      return true;
    };
    // found ends both loops at the first matching pair, so exactly one more path is stored. The
    // digit test works because 81 and 243 are multiples of 9, which keeps id % 9 equal to the
    // digit in line and box blocks alike.
    int found = 0;
    for (int box = 243; box < 324 && !found; ++box)
      for (int line = 0; line < 162 && !found; ++line) {
        if (line % 9 != box % 9) continue;
        if (inside(box, line))
          insert({uint16_t(box)}, {uint16_t(line)});
        else if (inside(line, box))
          insert({uint16_t(line)}, {uint16_t(box)});
        else
          continue;
        found = 1;
      }
    ASSERT_TRUE(found);
    // Selecting path 0 and copying its candidate mask into g_can leaves the X-Wing as the current
    // path for every test.
    e.cs.g_pathno = 0;
    select_path(e, 0);
    e.ebuf.g_can = e.ebuf.sudpath[0].can;
  }
  // Fails the test unless insert_path_busx returns 0. The counts come from the vector sizes, so an
  // empty links list stores a path without links.
  void insert(const Ids& truths, const Ids& links) {
    ASSERT_EQ(
        insert_path_busx(e, truths.data(), links.data(), int(truths.size()), int(links.size()), 0),
        0);
  }
  // The analysis marks (KZ_ bits) of every stored path.
  std::vector<std::vector<uint8_t>> analyse_all() {
    loadall(e);
    std::vector<std::vector<uint8_t>> out;
    // Paths are walked in index order, so out[p] is path p's marks. The current path is restored
    // at the end, so calling this leaves the test on the same path.
    const int keep = e.cs.g_pathno;
    for (int p = 0; p < e.loop.g_pathcount; ++p) {
      e.cs.g_pathno = p;
      select_path(e, p);
      e.ebuf.g_can = e.ebuf.sudpath[p].can;
      // last_path and PF_ANALYSED are reset before each call, so the kzbit copy taken next comes
      // from this call for path p.
      e.perm.last_path = -1;
      e.ebuf.sudpath[p].flags &= ~PF_ANALYSED;
      perm_display_path(e);
      out.emplace_back(e.perm.kzbit, e.perm.kzbit + NCAND);
    }
    e.cs.g_pathno = keep;
    select_path(e, keep);
    e.ebuf.g_can = e.ebuf.sudpath[keep].can;
    return out;
  }
  // Scans ids in ascending order, so the result compares directly with sorted Ids literals.
  Ids sets_of(const uint8_t* bits) {
    Ids out;
    for (int s = 0; s < NSETID; ++s)
      if (bu_test(bits, s)) out.push_back(uint16_t(s));
    return out;
  }
  // Sets what make_morph reads, all 0-based: the origin cell in g_mor_ro and g_mor_co, and the end
  // cell in the edit position.
  void drag(int r0, int c0, int r1, int c1) {
    e.morph.g_mor_ro = r0;
    e.morph.g_mor_co = c0;
    e.edit.g_row = r1;
    e.edit.g_col = c1;
  }
};

// ---- transposing twice restores everything ----

TEST_F(Morph, TransposingTwiceRestoresCubeSolutionMarksAndLogic) {
  // Gives every per-cell array uneven values, so an array left in place or moved wrongly cannot
  // match after the second transpose.
  CubeState& cu = e.cube;
  for (int k = 0; k < 81; ++k) {
    cu.SOL[k] = uint8_t(k % 9 + 1);
    cu.cmark[k] = uint8_t(k % 7 ? 0 : 0x13);
    cu.hlflag[k] = uint8_t(k % 11 ? 0 : 70);
  }
  // Index 81 * 3 + 9 * 5 + 2 is r4c6 digit 3; after the transpose its bits must sit at r6c4 digit
  // 3.
  cu.G99[81 * 3 + 9 * 5 + 2] |= CUBE_AUR | CUBE_CMARK;
  e.ebuf.Lflag[cd(5, 3)] = LF_USER;
  // Candidate 2 is r1c1 digit 3, on the diagonal. The kill at r9c5 and the grave mark at r3c5,
  // both digit 3, lie off it and must move.
  can_set(e.ebuf.sudpath[1].can, 81 * 0 + 9 * 0 + 2);
  e.ebuf.sudpath[1].kill[81 * 8 + 9 * 4 + 2] = 1;
  e.grave.grave[81 * 2 + 9 * 4 + 2] = GRAVE_NEVER;
  bu_set(e.cs._bubase, bd(5, 3));

  save_puzzleo(e);  // the original givens, kept with the case
  char givens[82], moved[82];
  get_puzzleo(e, givens);
  const Engine& c = e;
  const std::vector<uint8_t> cube(c.cube.G99, c.cube.G99 + NCAND);
  const std::vector<uint8_t> sol(c.cube.SOL, c.cube.SOL + 81),
      marks(c.cube.cmark, c.cube.cmark + 81), errs(c.cube.hlflag, c.cube.hlflag + 81);
  const Ids t0 = sets_of(path_truths(e.ebuf, 0)), l1 = sets_of(path_links(e.ebuf, 1));
  const std::vector<uint8_t> kill1(e.ebuf.sudpath[1].kill, e.ebuf.sudpath[1].kill + NCAND);
  const auto before = analyse_all();

  morph_transpose(e);
  EXPECT_NE(std::vector<uint8_t>(c.cube.G99, c.cube.G99 + NCAND), cube);
  // The morph leaves a re-analysis that skips singles as the pending command.
  EXPECT_EQ(e.loop.o_command.load(), O_ANALYSE | O_SKIP_SINGLES);
  // Row-digit sets became column-digit sets, cells and boxes transposed.
  EXPECT_EQ(sets_of(path_truths(e.ebuf, 0)), (Ids{cd(4, 3), cd(6, 3)}));
  EXPECT_EQ(sets_of(path_links(e.ebuf, 0)), (Ids{rd(5, 3), rd(9, 3)}));
  // r1c1 and box 1 lie on the diagonal, so path 1's truths are unchanged; box 5, checked next,
  // likewise maps to itself.
  EXPECT_EQ(sets_of(path_truths(e.ebuf, 1)), (Ids{cell(1, 1), bd(1, 1)}));
  EXPECT_TRUE(bu_test(e.cs._bubase, bd(5, 3)));
  EXPECT_EQ(e.ebuf.Lflag[rd(5, 3)] & LF_USER, LF_USER);
  EXPECT_EQ(e.cube.G99[81 * 5 + 9 * 3 + 2] & (CUBE_AUR | CUBE_CMARK), CUBE_AUR | CUBE_CMARK);
  // The grave mark set at r3c5 digit 3 is now found at r5c3 digit 3.
  EXPECT_EQ(e.grave.grave[81 * 4 + 9 * 2 + 2], GRAVE_NEVER);
  get_puzzleo(e, moved);
  // The given at (k / 9, k % 9) must now sit at (k % 9, k / 9).
  for (int k = 0; k < 81; ++k) ASSERT_EQ(moved[9 * (k % 9) + k / 9], givens[k]) << k;

  morph_transpose(e);
  // Two transposes are the identity, so every array must equal its saved copy byte for byte.
  EXPECT_EQ(std::vector<uint8_t>(c.cube.G99, c.cube.G99 + NCAND), cube);
  EXPECT_EQ(std::vector<uint8_t>(c.cube.SOL, c.cube.SOL + 81), sol);
  EXPECT_EQ(std::vector<uint8_t>(c.cube.cmark, c.cube.cmark + 81), marks);
  EXPECT_EQ(std::vector<uint8_t>(c.cube.hlflag, c.cube.hlflag + 81), errs);
  get_puzzleo(e, moved);
  EXPECT_STREQ(moved, givens);
  EXPECT_EQ(sets_of(path_truths(e.ebuf, 0)), t0);
  EXPECT_EQ(sets_of(path_links(e.ebuf, 1)), l1);
  EXPECT_EQ(std::vector<uint8_t>(e.ebuf.sudpath[1].kill, e.ebuf.sudpath[1].kill + NCAND), kill1);
  EXPECT_TRUE(can_test(e.ebuf.sudpath[1].can, 2));
  EXPECT_EQ(e.ebuf.Lflag[cd(5, 3)] & LF_USER, LF_USER);
  // The analysis of all three paths, eliminations included, comes back identical.
  EXPECT_EQ(analyse_all(), before);
}

// ---- every morph: the same eliminations, moved with the cells ----

struct MorphCase {
  const char* name;
  int ro, co, r, c;  // drag from (ro, co) to (r, c), 0-based; ro -1: transpose
  CellMap where;
};

// A drag between two lines of one band swaps those lines. A drag between lines of different bands
// swaps the whole bands and keeps each line's offset, so row 1 to row 5 sends row 1 to row 4.
const MorphCase kMorphs[] = {
    {"transpose", -1, 0, 0, 0, [](int& r, int& c) { std::swap(r, c); }},
    {"rows 1 and 3 of band 1", 0, 4, 2, 4, [](int& r, int&) { r = swap_in(r, 0, 2); }},
    {"row 1 to row 5 swaps bands 1 and 2", 0, 4, 4, 4,
     [](int& r, int&) { r = swap_band(r, 0, 1); }},
    {"rows 9 and 8", 8, 0, 7, 0, [](int& r, int&) { r = swap_in(r, 8, 7); }},
    {"columns 5 and 6", 3, 4, 3, 5, [](int&, int& c) { c = swap_in(c, 4, 5); }},
    {"column 1 to column 9 swaps stacks 1 and 3", 3, 0, 3, 8,
     [](int&, int& c) { c = swap_band(c, 0, 2); }},
    {"rows and columns at once", 1, 2, 7, 0,
     [](int& r, int& c) {
       // Rows 2 and 8 lie in bands 1 and 3, so those bands swap; columns 3 and 1 share stack 1, so
       // only those two columns swap.
       r = swap_band(r, 0, 2);
       c = swap_in(c, 2, 0);
     }},
};

TEST_F(Morph, EveryPathProvesTheSameEliminationsMovedWithTheCells) {
  const auto before = analyse_all();
  // The X-Wing's three eliminations and the box's are there to be moved.
  auto elims = [](const std::vector<uint8_t>& kz) {
    int n = 0;
    for (uint8_t v : kz) n += (v & KZ_ELIM) != 0;
    return n;
  };
  // Non-empty marks are required here, so the comparison below cannot pass on paths that prove
  // nothing.
  ASSERT_EQ(elims(before[0]), 3);
  ASSERT_GT(elims(before[2]), 0);
  std::vector<Ids> truths, links;
  for (int p = 0; p < e.loop.g_pathcount; ++p) {
    truths.push_back(sets_of(path_truths(e.ebuf, p)));
    links.push_back(sets_of(path_links(e.ebuf, p)));
  }
  // Each case restores this unmoved cube first, so the morphs do not stack.
  const std::vector<uint8_t> cube(e.cube.G99, e.cube.G99 + NCAND);
  for (const MorphCase& m : kMorphs) {
    SCOPED_TRACE(m.name);
    std::memcpy(e.cube.G99, cube.data(), NCAND);
    SetUp();  // fresh paths over the same puzzle
    if (m.ro < 0) {
      morph_transpose(e);
    } else {
      drag(m.ro, m.co, m.r, m.c);
      ASSERT_EQ(make_morph(e), 1);
    }
    // Each set became the set that holds its moved members.
    auto moved = [&](const Ids& ids) {
      Ids out;
      for (uint16_t s : ids) {
        std::vector<int> members;
        for (int k = 0; k < 9; ++k) {
          const int x = bu_member(s, k);
          // A candidate index splits as row x / 81, column x % 81 / 9 and digit x % 9; only row
          // and column move.
          int r = x / 81, c = x % 81 / 9;
          m.where(r, c);
          members.push_back(81 * r + 9 * c + x % 9);
        }
        for (int id = 0; id < NREAL; ++id) {
          std::vector<int> own;
          for (int k = 0; k < 9; ++k) own.push_back(bu_member(id, k));
          if (std::is_permutation(own.begin(), own.end(), members.begin()))
            out.push_back(uint16_t(id));
        }
      }
      // Sorted to match the ascending order of sets_of.
      std::sort(out.begin(), out.end());
      return out;
    };
    for (int p = 0; p < e.loop.g_pathcount; ++p) {
      EXPECT_EQ(sets_of(path_truths(e.ebuf, p)), moved(truths[p])) << "path " << p;
      EXPECT_EQ(sets_of(path_links(e.ebuf, p)), moved(links[p])) << "path " << p;
    }
    const auto after = analyse_all();
    ASSERT_EQ(after.size(), before.size());
    // Candidate k's analysis mark and cube state must both reappear at the index k moves to.
    for (size_t p = 0; p < before.size(); ++p)
      for (int k = 0; k < NCAND; ++k) {
        int r = k / 81, c = k % 81 / 9;
        m.where(r, c);
        ASSERT_EQ(after[p][81 * r + 9 * c + k % 9], before[p][k])
            << "path " << p << " candidate " << k;
        ASSERT_EQ(e.cube.G99[81 * r + 9 * c + k % 9], cube[k]);
      }
  }
}

TEST_F(Morph, RowsOfOneBandSwapRowsOfTwoBandsSwapBands) {
  struct Case {
    int from, to;
    int expect[9];  // new row k holds old row expect[k]
  };
  // Rows 0 and 2, and rows 5 and 4, share a band and just swap. Rows 0 and 4 exchange bands 1 and
  // 2; rows 8 and 3 exchange bands 2 and 3.
  const Case cases[] = {
      {0, 2, {2, 1, 0, 3, 4, 5, 6, 7, 8}},
      {0, 4, {3, 4, 5, 0, 1, 2, 6, 7, 8}},
      {8, 3, {0, 1, 2, 6, 7, 8, 3, 4, 5}},
      {5, 4, {0, 1, 2, 3, 5, 4, 6, 7, 8}},
  };
  const std::vector<uint8_t> cube(e.cube.G99, e.cube.G99 + NCAND);
  for (const Case& k : cases) {
    std::memcpy(e.cube.G99, cube.data(), NCAND);
    // The column stays 6, so only rows move.
    drag(k.from, 6, k.to, 6);
    ASSERT_EQ(make_morph(e), 1) << k.from << "->" << k.to;
    for (int r = 0; r < 9; ++r)
      EXPECT_EQ(0, std::memcmp(e.cube.G99 + 81 * r, cube.data() + 81 * k.expect[r], 81))
          << k.from << "->" << k.to << " row " << r;
  }
}

TEST_F(Morph, AStillDragChangesNothing) {
  const std::vector<uint8_t> cube(e.cube.G99, e.cube.G99 + NCAND);
  const Ids t0 = sets_of(path_truths(e.ebuf, 0));
  const int undo = e.undo.ud_size;
  drag(4, 4, 4, 4);
  // A drag ending on its own cell returns 0, and so does one whose origin is -1, off the grid.
  EXPECT_EQ(make_morph(e), 0);
  drag(-1, -1, 4, 4);  // started off the grid
  EXPECT_EQ(make_morph(e), 0);
  EXPECT_EQ(std::vector<uint8_t>(e.cube.G99, e.cube.G99 + NCAND), cube);
  EXPECT_EQ(sets_of(path_truths(e.ebuf, 0)), t0);
  // Neither attempt leaves an undo step or a pending command.
  EXPECT_EQ(e.undo.ud_size, undo);
  EXPECT_EQ(e.loop.o_command.load(), 0);
}

// ---- undo rules and log lines ----

TEST_F(Morph, OnePathMorphIsUndoneSeveralPathsClearTheHistory) {
  // One path: an undo step brings the grid and the path back.
  clear_buffer(e);
  const std::vector<uint8_t> cube(e.cube.G99, e.cube.G99 + NCAND);
  const Ids t0 = sets_of(path_truths(e.ebuf, 0));
  morph_transpose(e);
  EXPECT_GT(e.undo.ud_size, 0);
  ud_undo(e);
  EXPECT_EQ(std::vector<uint8_t>(e.cube.G99, e.cube.G99 + NCAND), cube);
  EXPECT_EQ(sets_of(path_truths(e.ebuf, 0)), t0);

  // Two paths: the ring keeps only the current one, so the history goes.
  insert({rd(1, 1)}, {});
  ASSERT_EQ(e.loop.g_pathcount, 2);
  drag(0, 0, 1, 0);
  ASSERT_EQ(make_morph(e), 1);
  EXPECT_EQ(e.undo.ud_size, 0);
}

TEST_F(Morph, ReportMoreDetailLogsEachMorph) {
  e.cs.a_options |= OPT_DETAIL;
  morph_transpose(e);
  // Rows 1 and 3 share band 1. The next drag's columns 2 and 8 lie in stacks 1 and 3, yet the log
  // names the dragged columns, not the stacks.
  drag(0, 1, 2, 1);
  make_morph(e);
  drag(0, 1, 0, 7);
  make_morph(e);
  // Rows 4 and 8 lie in different bands and columns 2 and 1 in one stack, so a single drag morphs
  // both and logs both pairs.
  drag(3, 1, 7, 0);
  make_morph(e);
  EXPECT_EQ(t.host.log_text(),
            "Tranpose grid\nMorph (r1,r3) \nMorph (c2,c8) \nMorph (r4,r8) (c2,c1) \n");
  // Without the option the morphs are silent.
  t.host.logs.clear();
  e.cs.a_options &= ~OPT_DETAIL;
  morph_transpose(e);
  EXPECT_EQ(t.host.log_text(), "");
}

TEST_F(Morph, TheNavigatorsStepsMoveWithoutAnUndoStep) {
  UndoState& u = e.undo;
  u.mud_enabled = true;
  ASSERT_EQ(mud_push(e, 1), 1);
  // Copy of the navigator's first stored cube, taken before the morph.
  const std::vector<uint8_t> step(u.MUDB[0], u.MUDB[0] + NCAND);
  morph_transpose(e);
  EXPECT_EQ(u.ud_size, 0);  // the navigator is open: the history is cleared
  // Each stored candidate at (r, c) must now be found at (c, r).
  for (int k = 0; k < NCAND; ++k) {
    const int r = k / 81, c = k % 81 / 9;
    ASSERT_EQ(u.MUDB[0][81 * c + 9 * r + k % 9], step[k]);
  }
  // The step's set bits, the X-Wing's truths on rows 4 and 6, now name columns 4 and 6 for digit
  // 3.
  EXPECT_EQ(sets_of(u.MUDL[0].UDL), (Ids{cd(4, 3), cd(6, 3)}));
}

TEST_F(Morph, AssumptionsFollowTheirCandidates) {
  loadall(e);
  int live = 81 * 3 + 9 * 5 + 2;  // the first live candidate from r4c6 on
  while ((e.cube.G99[live] & CUBE_STATE) != CUBE_LIVE) ++live;
  preset_PB_assume(e, live, 1);
  ASSERT_EQ(e.perm.nassume1, 1);
  morph_transpose(e);
  const int r = live / 81, c = live % 81 / 9;
  // The assumed candidate moves like any other: row and column exchange, digit kept.
  EXPECT_EQ(e.perm.assumes1[0], 81 * c + 9 * r + live % 9);
}

// ---- the menu item and the pointer drag ----

TEST_F(Morph, TransposeGridMenuItemRunsWhenIdleAndStopsASearch) {
  const std::vector<uint8_t> cube(e.cube.G99, e.cube.G99 + NCAND);
  e.loop.exitflag = 0;  // a search runs: the command only stops it
  EXPECT_EQ(menu_execute(e, ID_TRANSPOSE), MENU_STOPPED);
  EXPECT_EQ(std::vector<uint8_t>(e.cube.G99, e.cube.G99 + NCAND), cube);
  EXPECT_EQ(e.loop.exitflag.load(), 1);
  // The item needs the lock, and with exitflag at 1 it runs and reports MENU_POSTED.
  EXPECT_TRUE(menu_needs_lock(ID_TRANSPOSE));
  EXPECT_EQ(menu_execute(e, ID_TRANSPOSE), MENU_POSTED);
  // The cube is now transposed: r1c9 digit 5 holds what r9c1 digit 5 held.
  EXPECT_EQ(e.cube.G99[81 * 0 + 9 * 8 + 4], cube[81 * 8 + 9 * 0 + 4]);
}

TEST(MorphPointer, AltCtrlDragBetweenRowsSwapsThemAndAStillOneDoesNot) {
  TestEngine t;
  Engine& e = *t;
  init_defaults(e);
  dfs_set_u16(e, DFS_DISPLAY, dfs_u16(e, DFS_DISPLAY) | DISP_GRID_STEP);
  scale_board(e);
  set_grid_sizes(e);
  std::string err;
  ASSERT_TRUE(load_grid(e, kPuzzle, err)) << err;
  gr_startup(e);
  new_path(e, 1);
  int x0, y0;
  board_origin(e, x0, y0);
  // Each cell spans 4 * CHX pixels. at() acts at the centre of cell (r, c) with Alt and Ctrl held.
  const int size = 4 * e.gx.CHX;
  auto at = [&](PtrEvent ev, int r, int c) {
    return pointer_event(e, ev, x0 + size * c + size / 2, y0 + size * r + size / 2,
                         KS_ALT | KS_CTRL);
  };
  const std::vector<uint8_t> cube(e.cube.G99, e.cube.G99 + NCAND);
  // A press and release on one cell is a still drag and changes nothing.
  at(PtrEvent::LeftDown, 2, 3);
  at(PtrEvent::LeftUp, 2, 3);
  EXPECT_EQ(std::vector<uint8_t>(e.cube.G99, e.cube.G99 + NCAND), cube);

  // Rows 1 and 3 share a band and swap: row 1 now holds the 81 bytes that began at offset 162, and
  // row 3 the old row 1.
  at(PtrEvent::LeftDown, 0, 3);
  at(PtrEvent::LeftUp, 2, 3);
  EXPECT_EQ(0, std::memcmp(e.cube.G99, cube.data() + 162, 81));
  EXPECT_EQ(0, std::memcmp(e.cube.G99 + 162, cube.data(), 81));
  EXPECT_EQ(e.loop.o_command.load(), O_ANALYSE | O_SKIP_SINGLES);
}

}  // namespace
}  // namespace kelvo
