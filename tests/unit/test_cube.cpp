// The candidate cube: lookup tables, names, cube/grid conversion and the
// rebuild loadall, checked against a plain recount of the same records.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "support.h"

namespace kelvo {
namespace {

using test::TestEngine;

// Digits '1' to '9' become 1 to 9 and any other character becomes 0, an open cell, so `p` must
// hold at least 81 characters. `move_sud_to_cube` then rewrites every cell byte of G99 from SUD,
// which drops any earlier flags (SudToCubeAndBack checks this).
void set_puzzle(Engine& e, const std::string& p) {
  for (int k = 0; k < 81; ++k) e.cube.SUD[k] = p[k] >= '1' && p[k] <= '9' ? p[k] - '0' : 0;
  move_sud_to_cube(e);
}

// Removes each given digit from the other cells of its row, column and box, so
// the grid looks like a pencil-mark grid rather than 81 full cells.
void eliminate_givens(Engine& e) {
  // Only the given's peers lose the digit, because `j != k` skips the given's own cell, and only
  // the CUBE_LIVE bit is cleared. For example, r4c5 holding 7 (k = 40, v = 7) clears byte 9*j + 6
  // for every other cell j in row 4, column 5 and box 5. This does not rebuild the sets, so
  // callers run `loadall` afterwards.
  for (int k = 0; k < 81; ++k) {
    const int v = e.cube.SUD[k];
    if (!v) continue;
    const int r = k / 9, c = k % 9;
    for (int j = 0; j < 81; ++j) {
      const int rj = j / 9, cj = j % 9;
      const bool peer = rj == r || cj == c || (rj / 3 == r / 3 && cj / 3 == c / 3);
      if (peer && j != k) e.cube.G99[9 * j + v - 1] &= ~CUBE_LIVE;
    }
  }
}

// `sizeof` covers the whole G99 array, so every one of the 729 candidate bytes becomes `v`.
void fill_cube(Engine& e, uint8_t v) { std::memset(e.cube.G99, v, sizeof e.cube.G99); }

// ---- plain recount ----

// The four set ids of candidate n and its position in each.
struct Membership {
  // The set ids fall in four blocks of 81: rows 0-80, columns 81-161, cells 162-242 and boxes
  // 243-323. Because of this, `s / 81` gives the family index f used in `recount`.
  int set[4];
  // The candidate's place inside each set: its column in the row set, its row in the column set,
  // its digit in the cell set, and its place in the box (0-8, row-major) in the box set.
  int pos[4];
};

// The candidate number is n = 81r + 9c + d. For example, n = 193 gives r = 2, c = 3, d = 4 and b =
// 1, so the sets are 22, 112, 183 and 256, at positions 3, 2, 4 and 6.
Membership membership(int n) {
  const int r = n / 81, c = (n / 9) % 9, d = n % 9, b = (r / 3) * 3 + c / 3;
  return {{r * 9 + d, 81 + c * 9 + d, 162 + r * 9 + c, 243 + b * 9 + d},
          {c, r, d, (r % 3) * 3 + c % 3}};
}

struct Recount {
  uint16_t mask[NREAL] = {};
  // Each list is filled by scanning position by position, so its members are ordered by their
  // position in the set.
  std::vector<int> live[NREAL];  // live members by position
  // Each entry is a (partner candidate, shared set id) pair. Two candidates that share two
  // families, such as a row and a box, appear twice with different set ids.
  std::vector<std::pair<int, int>> links[NCAND];
};

// A slow brute-force recount that only counts candidates whose byte has the 2 bit set. The link
// pass goes through pairs with i < j. As a result, each candidate lists its partners in ascending
// order, and for one partner its shared sets in family order: row, column, cell, box.
void recount(const uint8_t* g99, Recount& out) {
  for (int n = 0; n < NCAND; ++n) {
    if (!(g99[n] & 2)) continue;
    const Membership m = membership(n);
    for (int f = 0; f < 4; ++f) out.mask[m.set[f]] |= 1 << m.pos[f];
  }
  for (int s = 0; s < NREAL; ++s)
    for (int pos = 0; pos < 9; ++pos)
      for (int n = 0; n < NCAND; ++n) {
        const Membership m = membership(n);
        // For each (set, position), all 729 candidates are scanned, which builds the position
        // ordering directly instead of sorting afterwards.
        if ((g99[n] & 2) && m.set[s / 81] == s && m.pos[s / 81] == pos) out.live[s].push_back(n);
      }
  for (int i = 0; i < NCAND; ++i)
    for (int j = i + 1; j < NCAND; ++j) {
      if (!(g99[i] & 2) || !(g99[j] & 2)) continue;
      const Membership a = membership(i), b = membership(j);
      for (int f = 0; f < 4; ++f)
        if (a.set[f] == b.set[f]) {
          out.links[i].push_back({j, a.set[f]});
          out.links[j].push_back({i, a.set[f]});
        }
    }
}

std::vector<std::pair<int, int>> links_of(const Engine& e, int n) {
  const Prob& p = e.cube.PROB[n];
  std::vector<std::pair<int, int>> v;
  // Only the first `nlink` slots are read, and each one is turned into a (partner index, set id)
  // pair in the same form `recount` produces.
  for (int k = 0; k < p.nlink; ++k) v.push_back({p.link[k]->index, p.linkset[k]});
  return v;
}

void expect_matches_recount(const Engine& e) {
  // A Recount holds 1053 vectors and a 324-entry mask array, so it is placed on the heap.
  auto rc = std::make_unique<Recount>();
  recount(e.cube.G99, *rc);
  // The ASSERTs stop at the first set that differs. Each set's BIT9 mask, its live count, its live
  // candidate numbers in order and its pointers into PROB must all agree. After that, every
  // candidate's link list is compared entry by entry.
  for (int s = 0; s < NREAL; ++s) {
    const Pset& ps = e.cube.PSET[s];
    ASSERT_EQ(e.cube.BIT9[s], rc->mask[s]) << "set " << s;
    ASSERT_EQ(ps.nlive, static_cast<int>(rc->live[s].size())) << "set " << s;
    for (int k = 0; k < ps.nlive; ++k) {
      ASSERT_EQ(ps.livecand[k], rc->live[s][k]) << "set " << s;
      ASSERT_EQ(ps.live[k], &e.cube.PROB[rc->live[s][k]]) << "set " << s;
    }
  }
  for (int n = 0; n < NCAND; ++n) ASSERT_EQ(links_of(e, n), rc->links[n]) << "candidate " << n;
}

// ---- tables ----

TEST(CubeTables, MaskTablesAgreeWithBitOperations) {
  // All 512 nine-bit masks are checked. For example, m = 12 needs `__bits` 2, `__zero` 7 and
  // `__posx` 3: the lowest set bit counted from 1, with 0 for the empty mask.
  for (unsigned m = 0; m < 512; ++m) {
    EXPECT_EQ(__bits[m], std::popcount(m)) << m;
    EXPECT_EQ(__zero[m], 9 - std::popcount(m)) << m;
    EXPECT_EQ(__posx[m], m ? std::countr_zero(m) + 1 : 0) << m;
  }
  // `__posi` maps a one-bit mask to its bit index. The loop includes 1 << 9 = 512, one past the
  // nine-bit range.
  for (int i = 0; i <= 9; ++i) EXPECT_EQ(__posi[1 << i], i);
}

TEST(CubeTables, BoxGeometryIsConsistent) {
  EXPECT_EQ(std::vector<int>(Bpp.begin(), Bpp.end()),
            (std::vector<int>{0, 1, 2, 9, 10, 11, 18, 19, 20}));
  EXPECT_EQ(std::vector<int>(Bon.begin(), Bon.end()),
            (std::vector<int>{0, 3, 6, 27, 30, 33, 54, 57, 60}));
  // `Bp` is the top-left cell of a cell's box, and `Bpp` holds the offsets inside a box. For
  // example, k = 50 (r6c6) is in box 4, `Bp` is 30, the in-box place is 8, and `Bpp[8]` = 20 gives
  // 30 + 20 = 50.
  for (int k = 0; k < 81; ++k) {
    const int r = k / 9, c = k % 9;
    EXPECT_EQ(Bn[k], (r / 3) * 3 + c / 3) << k;
    EXPECT_EQ(Bon[Bn[k]], Bp[k]) << k;
    EXPECT_EQ(Bp[k] + Bpp[(r % 3) * 3 + c % 3], k) << k;
  }
}

// ---- names ----

TEST(CubeNames, SetAndCandidateNames) {
  TestEngine t;
  t->perm.g_inode = 1;  // one live candidate in the analysis numbering: r1c2 digit 3
  t->perm.r_index[0] = 11;
  const Engine& e = *t;
  struct Case {
    const char* what;
    std::function<const char*()> name;
    const char* expect;
  };
  // Names are a family letter followed by two 1-based coordinates. A link, whether from the `l`
  // functions or from the SET_LINK top bit, lowercases the letter. The `_out` forms move the digit
  // to the front, so id 22 is "R35" and "5R3". Ids 324 and 325 are virtual, while 326, 400 and
  // negative ids give "***".
  const Case cases[] = {
      {"first row set", [] { return s2xs(0); }, "R11"},
      {"row 3 digit 5", [] { return s2xs(9 * 2 + 4); }, "R35"},
      {"column set", [] { return s2xs(81); }, "C11"},
      {"cell r4c7", [] { return s2xs(162 + 27 + 6); }, "N47"},
      {"box 9 digit 2", [] { return s2xs(243 + 72 + 1); }, "B92"},
      {"link by function", [] { return s2xsl(243 + 72 + 1); }, "b92"},
      {"link by top bit", [] { return s2xs((243 + 72 + 1) | SET_LINK); }, "b92"},
      {"virtual", [] { return s2xs(324); }, "V11"},
      {"second virtual slot", [] { return s2xs(325); }, "V12"},
      {"virtual link", [] { return s2xsl(324); }, "v11"},
      {"id past the table", [] { return s2xs(326); }, "***"},
      {"link id past the table", [] { return s2xsl(326 | SET_LINK); }, "***"},
      {"negative id", [] { return s2xs(-1); }, "***"},
      {"out: first cell", [] { return s2xs_out(162); }, "1N1"},
      {"out: cell r3c5", [] { return s2xs_out(162 + 18 + 4); }, "3N5"},
      {"out: row", [] { return s2xs_out(9 * 2 + 4); }, "5R3"},
      {"out: column", [] { return s2xs_out(81 + 9 * 2 + 4); }, "5C3"},
      {"out: box", [] { return s2xs_out(243 + 9 * 2 + 4); }, "5B3"},
      {"out: row link", [] { return s2xsl_out(9 * 2 + 4); }, "5r3"},
      {"out: row link by top bit", [] { return s2xs_out((9 * 2 + 4) | SET_LINK); }, "5r3"},
      {"out: cell link", [] { return s2xsl_out(162 + 18 + 4); }, "3n5"},
      {"out: past the table", [] { return s2xs_out(400); }, "***"},
      {"candidate", [&] { return p2xp(e, 9 + 2, 0); }, "p123"},
      {"candidate flag 2", [&] { return p2xp(e, 9 + 2, P2XP_A); }, "a123"},
      {"candidate flag 4", [&] { return p2xp(e, 9 + 2, P2XP_DIGITS); }, "123"},
      {"candidate flags 2+4", [&] { return p2xp(e, 9 + 2, P2XP_A | P2XP_DIGITS); }, "123"},
      {"last candidate", [&] { return p2xp(e, 728, 0); }, "p999"},
      {"candidate past the cube", [&] { return p2xp(e, 729, 0); }, "pxxx"},
      {"negative candidate", [&] { return p2xp(e, -1, P2XP_DIGITS); }, "pxxx"},
      {"analysis index with entry", [&] { return p2xp(e, 0, P2XP_ANALYSIS); }, "p123"},
      {"analysis index without entry", [&] { return p2xp(e, 11, P2XP_ANALYSIS); }, "pxxx"},
      {"out: candidate", [&] { return p2xp_out(e, 2 * 81 + 3 * 9 + 4, 0); }, "5r3c4"},
      {"out: last candidate", [&] { return p2xp_out(e, 728, 0); }, "9r9c9"},
      {"out: past the cube", [&] { return p2xp_out(e, 729, 0); }, "pxxx"},
      {"out: analysis index", [&] { return p2xp_out(e, 0, P2XP_ANALYSIS); }, "3r1c2"},
      {"out: analysis index without entry", [&] { return p2xp_out(e, 1, P2XP_ANALYSIS); }, "pxxx"},
  };
  // Each name is produced only when its lambda runs. This keeps every returned string alive until
  // `EXPECT_STREQ` has compared it, in case the functions return a shared buffer.
  for (const Case& c : cases) EXPECT_STREQ(c.name(), c.expect) << c.what;
}

TEST(CubeNames, PlaceWritesFixedWidthWithoutTerminator) {
  struct Case {
    int n, ch, mode;
    const char* expect;
  };
  // Candidate 193 is r3c4 digit 5. Per these cases, mode 2 writes the separator followed by '.',
  // with a '3' written as '&'. Mode 7 gives the same result as mode 0. Numbers outside 0-728 print
  // 'x' for each coordinate.
  const Case cases[] = {
      {193, 'A', 2, "A."},     {193, 'z', 2, "z."},     {193, '3', 2, "&."},
      {193, ' ', 1, "534 "},   {193, '|', 0, "5r3c4|"}, {193, '|', 7, "5r3c4|"},
      {729, ' ', 0, "xrxcx "}, {-5, ',', 1, "xxx,"},
  };
  for (const Case& c : cases) {
    char buf[16];
    // Filling the buffer with '#' first shows whether anything was written at `buf[len]`,
    // including a terminator.
    std::memset(buf, '#', sizeof buf);
    const int len = p2xp_place(buf, c.n, c.ch, c.mode);
    EXPECT_EQ(std::string(buf, len), c.expect) << c.n << " mode " << c.mode;
    EXPECT_EQ(buf[len], '#') << "wrote past the field";
  }
}

// ---- cube and grid ----

TEST(CubeGrid, SudToCubeAndBack) {
  TestEngine t;
  Engine& e = *t;
  fill_cube(e, CUBE_CMARK | CUBE_RED | CUBE_LIVE);
  e.cube.SUD[0] = 5;
  e.cube.SUD[80] = 9;
  // 12 is not in 1-9, so cell 40 becomes all CUBE_LIVE, like a 0.
  e.cube.SUD[40] = 12;  // not a digit: the cell stays open
  move_sud_to_cube(e);
  for (int d = 0; d < 9; ++d) {
    EXPECT_EQ(e.cube.G99[d], d == 4 ? CUBE_TRUE : CUBE_FALSE) << d;
    EXPECT_EQ(e.cube.G99[9 + d], CUBE_LIVE) << "flags are overwritten";
    EXPECT_EQ(e.cube.G99[9 * 40 + d], CUBE_LIVE);
  }
  move_cube_to_sud(e);
  EXPECT_EQ(e.cube.SUD[0], 5);
  EXPECT_EQ(e.cube.SUD[80], 9);
  EXPECT_EQ(e.cube.SUD[40], 0);
  EXPECT_EQ(e.cube.SUD[1], 0);

  // Two true bytes in one cell: the lower digit wins. A flagged true byte is
  // not exactly 1 and does not count.
  std::memset(&e.cube.G99[9 * 7], CUBE_FALSE, 9);
  e.cube.G99[9 * 7 + 6] = CUBE_TRUE;
  e.cube.G99[9 * 7 + 2] = CUBE_TRUE;
  e.cube.G99[9 * 8 + 1] = CUBE_TRUE | CUBE_CMARK;
  move_cube_to_sud(e);
  EXPECT_EQ(e.cube.SUD[7], 3);
  EXPECT_EQ(e.cube.SUD[8], 0);
}

TEST(CubeGrid, ClearsTouchOnlyTheirBits) {
  TestEngine t;
  Engine& e = *t;
  fill_cube(e, CUBE_LIVE | CUBE_RED | CUBE_BLUE | CUBE_CMARK | CUBE_VIRTUAL);
  clear_pencil(e, CUBE_RED);
  EXPECT_EQ(e.cube.G99[100], CUBE_LIVE | CUBE_BLUE | CUBE_CMARK | CUBE_VIRTUAL);
  clear_cmarks(e);
  EXPECT_EQ(e.cube.G99[728], CUBE_LIVE | CUBE_BLUE | CUBE_VIRTUAL);
  clear_pencil(e, CUBE_RED | CUBE_BLUE);
  EXPECT_EQ(e.cube.G99[0], CUBE_LIVE | CUBE_VIRTUAL);

  // Clearing must stop at set 323. The virtual slot at 324 is the control that shows this.
  for (Pset& s : e.cube.PSET) s.flags = 0x0c;
  clear_setflag(e);
  EXPECT_EQ(e.cube.PSET[0].flags, 0);
  EXPECT_EQ(e.cube.PSET[323].flags, 0);
  EXPECT_EQ(e.cube.PSET[324].flags, 0x0c) << "the virtual slots keep their flags";
}

// ---- loadall ----

TEST(Loadall, EmptyGridHasFullSetsAndLinks) {
  TestEngine t;
  Engine& e = *t;
  fill_cube(e, CUBE_LIVE);
  loadall(e);
  for (int s = 0; s < NREAL; ++s) {
    const Pset& ps = e.cube.PSET[s];
    ASSERT_EQ(ps.nlive, 9) << s;
    ASSERT_EQ(e.cube.BIT9[s], 0x1ff) << s;
    for (int k = 0; k < 9; ++k) ASSERT_EQ(ps.livecand[k], ps.all[k]) << s;
  }
  for (int n = 0; n < NCAND; ++n) {
    const Prob& p = e.cube.PROB[n];
    // With every candidate live, each has 8 partners in each of its four sets, giving 32 entries.
    // Some partners appear twice, for example under both the row and the box.
    ASSERT_EQ(p.nlink, 32) << n;
    ASSERT_EQ(p.index, n);
    ASSERT_EQ(p.cube, &e.cube.G99[n]);
    // Each of the candidate's sets lists it at its canonical position.
    const Membership m = membership(n);
    for (int f = 0; f < 4; ++f) {
      ASSERT_EQ(p.sets[f], m.set[f]) << n;
      ASSERT_EQ(e.cube.PSET[m.set[f]].all[m.pos[f]], n) << n;
    }
    ASSERT_EQ(p.boxpos, m.pos[3]);
  }
  // Coordinates, 255 where the family has none: row-digit, column-digit, cell, box-digit.
  struct Coords {
    int id, row, col, dig, box;
  };
  // Set 22 is row 3 digit 5 (0-based row 2, digit 4), 103 is column 3 digit 5, 202 is cell r5c5,
  // and 322 is box 9 digit 8.
  for (const Coords& c : {Coords{22, 2, 255, 4, 255}, Coords{103, 255, 2, 4, 255},
                          Coords{162 + 40, 4, 4, 255, 4}, Coords{243 + 79, 255, 255, 7, 8}}) {
    const Pset& ps = e.cube.PSET[c.id];
    EXPECT_EQ(ps.row, c.row) << c.id;
    EXPECT_EQ(ps.col, c.col) << c.id;
    EXPECT_EQ(ps.dig, c.dig) << c.id;
    EXPECT_EQ(ps.box, c.box) << c.id;
  }
}

TEST(Loadall, LinksFollowThePairSweep) {
  TestEngine t;
  Engine& e = *t;
  fill_cube(e, CUBE_LIVE);
  loadall(e);
  // r1c1 digit 1: its cell first, then along row 1 (the box shares two
  // cells), down column 1, then the rest of box 1.
  const std::vector<std::pair<int, int>> first = {
      {1, 162},   {2, 162},   {3, 162},  {4, 162},  {5, 162},  {6, 162},  {7, 162},  {8, 162},
      {9, 0},     {9, 243},   {18, 0},   {18, 243}, {27, 0},   {36, 0},   {45, 0},   {54, 0},
      {63, 0},    {72, 0},    {81, 81},  {81, 243}, {90, 243}, {99, 243}, {162, 81}, {162, 243},
      {171, 243}, {180, 243}, {243, 81}, {324, 81}, {405, 81}, {486, 81}, {567, 81}, {648, 81}};
  EXPECT_EQ(links_of(e, 0), first);
  // A middle candidate lists lower partners before higher ones, and every
  // link appears in both directions with the same set.
  for (int n : {364, 500, 728}) {
    const auto v = links_of(e, n);
    // Sorting the pairs checks that partners come in ascending order, and for one partner the
    // shared set ids come in ascending order. The inner loop checks that each link is stored on
    // both candidates with the same set.
    EXPECT_TRUE(std::is_sorted(v.begin(), v.end())) << n;
    for (const auto& [m, set] : v) {
      const auto back = links_of(e, m);
      EXPECT_NE(std::find(back.begin(), back.end(), std::make_pair(n, set)), back.end());
    }
  }
}

TEST(Loadall, SolvedCellsAndMarkedCandidates) {
  const auto puzzles = test::read_puzzles("hard-500.txt", 1);
  ASSERT_EQ(puzzles.size(), 1u);
  TestEngine t;
  Engine& e = *t;
  set_puzzle(e, puzzles[0]);
  eliminate_givens(e);
  int solved = -1, open = -1;
  // Each step assigns k to whichever variable matches the cell, and the loop stops once both are
  // set. Both end up as valid cells of their kind, which is all the test needs.
  for (int k = 0; k < 81 && (solved < 0 || open < 0); ++k) (e.cube.SUD[k] ? solved : open) = k;
  ASSERT_GE(solved, 0);
  ASSERT_GE(open, 0);
  int marked = 9 * open;
  while (e.cube.G99[marked] != CUBE_LIVE) ++marked;
  e.cube.G99[marked] = CUBE_LIVE | CUBE_CMARK;
  loadall(e);

  // The solved cell's own digit byte, 9*cell + digit - 1.
  const int given = 9 * solved + e.cube.SUD[solved] - 1;
  // The solved cell's candidates have no links, and its cell set is empty with a zero mask.
  for (int d = 0; d < 9; ++d) EXPECT_EQ(e.cube.PROB[9 * solved + d].nlink, 0) << d;
  EXPECT_EQ(e.cube.PSET[162 + solved].nlive, 0);
  EXPECT_EQ(e.cube.BIT9[162 + solved], 0);
  for (int f = 0; f < 4; ++f) {
    const Pset& ps = e.cube.PSET[e.cube.PROB[given].sets[f]];
    EXPECT_EQ(std::find(ps.livecand, ps.livecand + ps.nlive, given), ps.livecand + ps.nlive);
    const Pset& pm = e.cube.PSET[e.cube.PROB[marked].sets[f]];
    EXPECT_NE(std::find(pm.livecand, pm.livecand + pm.nlive, marked), pm.livecand + pm.nlive);
  }
  // The marked candidate links exactly as the unmarked one would.
  const auto with_mark = links_of(e, marked);
  EXPECT_GT(with_mark.size(), 0u);
  e.cube.G99[marked] = CUBE_LIVE;
  loadall(e);
  EXPECT_EQ(links_of(e, marked), with_mark);
  expect_matches_recount(e);
}

TEST(Loadall, MatchesRecountOnRealPuzzles) {
  auto puzzles = test::read_puzzles("hard-500.txt", 3);
  for (const auto& p : test::read_puzzles("17clue-2000.txt", 2)) puzzles.push_back(p);
  ASSERT_EQ(puzzles.size(), 5u);
  // One engine for all: each rebuild must drop what the previous grid left.
  TestEngine t;
  Engine& e = *t;
  fill_cube(e, CUBE_LIVE);
  loadall(e);
  for (size_t i = 0; i < puzzles.size(); ++i) {
    SCOPED_TRACE(puzzles[i]);
    set_puzzle(e, puzzles[i]);
    // Even-numbered puzzles are pencil-marked and odd-numbered ones keep the givens' digits live
    // in their peers, so both kinds of grid are rebuilt over whatever the previous one left
    // behind.
    if (i % 2 == 0) eliminate_givens(e);
    loadall(e);
    expect_matches_recount(e);
  }
  test::take_trace(e);  // "Edit only for 729 cand." of the full cube
  EXPECT_TRUE(t.host.logs.empty());
}

TEST(Makelink, NeverWritesPastTheLinkArrays) {
  TestEngine t;
  Engine& e = *t;
  fill_cube(e, CUBE_LIVE);
  loadall(e);
  Prob* a = &e.cube.PROB[0];
  // PROB[0] already has 32 links from `loadall`. Ten more are added, to partners 728 down to 719.
  for (int k = 0; k < 10; ++k) makelink(e, a, &e.cube.PROB[728 - k], 0, 0, 0);
  EXPECT_EQ(a->nlink, NLINKSLOT);
  // Slot 36 holds the fifth call's partner (k = 4, PROB[724]), and the count stays at NLINKSLOT
  // after that.
  EXPECT_EQ(a->link[36], &e.cube.PROB[724]);
  EXPECT_EQ(a->linkset[0], 162) << "the link beyond the last slot overwrote its neighbour";
  // Partner 728 goes from 32 to 33 links, so `makelink` adds the link to both candidates.
  EXPECT_EQ(e.cube.PROB[728].nlink, 33);
  test::take_trace(e);
  // Six log lines, one for each call that finds the count already full. Each must carry the text
  // and the level 3 checked below.
  ASSERT_EQ(t.host.logs.size(), 6u);  // calls 5..10 find the count past 36
  EXPECT_EQ(t.host.logs[0].first, "makelink:links> MAXLINK\n");
  EXPECT_EQ(t.host.logs[0].second, 3);
}

}  // namespace
}  // namespace kelvo
