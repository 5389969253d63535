// User AURs: which corner pairs form a UR, the solution-count rules, the
// generalized pattern and its rejection, a real UR elimination with "Apply
// AURs", the summary text; and the result map.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "model/bits.h"
#include "model/edit.h"
#include "control/engine.h"
#include "logic/aur.h"
#include "logic/edit_buffer.h"
#include "logic/grave.h"
#include "set_ids.h"
#include "support.h"

namespace kelvo {
namespace {

using test::BN;
using test::cand;
using test::CN;
using test::RC;
using test::RN;

using Cells = std::vector<std::pair<int, std::string>>;
using Ids = std::vector<uint16_t>;

struct Aur : ::testing::Test {
  test::TestEngine t;
  Engine& e = *t;

  // Only the listed cells (9r + c) hold candidates; the AUR corners are marked.
  void load_cells(const Cells& cells, const std::vector<int>& marks) {
    std::memset(e.cube.G99, CUBE_FALSE, NCAND);
    for (const auto& [cell, digits] : cells)
      for (char ch : digits) e.cube.G99[9 * cell + (ch - '1')] = CUBE_LIVE;
    for (int n : marks) e.cube.G99[n] |= CUBE_AUR;
    loadall(e);
  }
  void mark(const std::vector<int>& marks) {
    for (int n : marks) e.cube.G99[n] |= CUBE_AUR;
    loadall(e);
  }
  std::string summary() {
    char buf[40];
    aur_summary(e, buf, sizeof buf);
    return buf;
  }
  std::string log() const {
    std::string s;
    for (const auto& l : t.host.logs) s += l.first;
    return s;
  }
  int analyse(const Ids& truths, const Ids& links) {
    gr_startup(e);
    insert_path_busx(e, truths.data(), links.data(), static_cast<int>(truths.size()),
                     static_cast<int>(links.size()), 0);
    e.cs.g_pathno = 0;
    select_path(e, 0);
    save_linksets_new(e, e.ebuf.sudpath[0], 2);
    return anal_path(e, 0);
  }
};

// Rows 1-2, columns 1 and 5 (two boxes), digits 1 and 2.
const Cells kRect = {{0, "12"}, {4, "12"}, {9, "12"}, {13, "12"}};

struct PairCase {
  const char* name;
  Cells cells;
  int a, b;
  int urs;
};

TEST_F(Aur, WhichCornerPairsFormAUr) {
  const PairCase cases[] = {
      {"diagonal corners", kRect, cand(0, 0, 0), cand(1, 4, 1), 1},
      {"same row", kRect, cand(0, 0, 0), cand(0, 4, 1), 0},
      {"same column", kRect, cand(0, 0, 0), cand(1, 0, 1), 0},
      {"same digit", kRect, cand(0, 0, 0), cand(1, 4, 0), 0},
      {"cells in four boxes",
       {{0, "12"}, {4, "12"}, {36, "12"}, {40, "12"}},
       cand(0, 0, 0),
       cand(4, 4, 1),
       0},
      {"a corner candidate gone",
       {{0, "12"}, {4, "12"}, {9, "12"}, {13, "1"}},
       cand(0, 0, 1),
       cand(1, 4, 0),
       0},
  };
  for (const PairCase& c : cases) {
    load_cells(c.cells, {c.a, c.b});
    EXPECT_EQ(e.perm.nsudur, c.urs) << c.name;
    EXPECT_EQ(e.aur.aur_type, c.urs ? 1 : 0) << c.name;
  }
}

TEST_F(Aur, UrRecordWithoutKnownSolutionIsKeptAndLogged) {
  load_cells(kRect, {cand(0, 0, 0), cand(1, 4, 1)});
  ASSERT_EQ(e.perm.nsudur, 1);
  const AurRecord& r = e.aur.AUR[0];
  EXPECT_EQ(r.kind, AUR_UR);
  EXPECT_EQ(r.count, 8);
  EXPECT_EQ(r.threshold, 3);
  EXPECT_EQ(e.perm.ur_threshold[0], 3);
  const uint8_t bounds[6] = {1, 0, 4, 0, 1, 0};
  EXPECT_EQ(std::memcmp(r.bounds, bounds, 6), 0);
  // Rows, columns and digits of the second corner first.
  EXPECT_EQ(r.cand[0], cand(1, 4, 1));
  EXPECT_EQ(r.cand[1], cand(1, 4, 0));
  EXPECT_EQ(r.cand[7], cand(0, 0, 0));
  EXPECT_EQ(m_count(e.perm.UR[0]), 8);
  EXPECT_NE(log().find("AURs (no solution)\n"), std::string::npos);
  EXPECT_EQ(summary(), "1 URs");
  Mask320 four = e.perm.UR[0];
  EXPECT_EQ(set_auf(e, four), 1);
  m_clr(four, e.perm.p_index[cand(0, 0, 0)]);
  m_clr(four, e.perm.p_index[cand(0, 0, 1)]);
  m_clr(four, e.perm.p_index[cand(0, 4, 0)]);
  m_clr(four, e.perm.p_index[cand(0, 4, 1)]);
  EXPECT_EQ(set_auf(e, four), 1);
  m_clr(four, e.perm.p_index[cand(1, 0, 0)]);
  EXPECT_EQ(set_auf(e, four), 0);
}

TEST_F(Aur, ThreeCornersGiveTheirUrsOnceEach) {
  // r2c5 digit 1 shares a digit with r1c1 digit 1 and a cell with r2c5 digit 2: one UR.
  load_cells(kRect, {cand(0, 0, 0), cand(1, 4, 0), cand(1, 4, 1)});
  EXPECT_EQ(e.perm.nsudur, 1);
  // All eight corners marked: every diagonal pair gives the same rectangle.
  load_cells(kRect, {cand(0, 0, 0), cand(0, 0, 1), cand(0, 4, 0), cand(0, 4, 1), cand(1, 0, 0),
                     cand(1, 0, 1), cand(1, 4, 0), cand(1, 4, 1)});
  EXPECT_EQ(e.perm.nsudur, 1);
}

// r1c2, r1c9, r2c2, r2c9 hold 5 and 7 in a deadly pattern: two solutions.
const char* kDeadly =
    "6.248391.9.816243.314975628825736149791824563436519872269348751547291386183657294";

TEST_F(Aur, PuzzleWithTwoSolutionsHasNoAurs) {
  test::load_puzzle(e, kDeadly);
  auto_solve_quiet(e, 3);
  ASSERT_EQ(e.cube.have_solution, 2);
  mark({cand(0, 1, 4), cand(1, 8, 6)});
  EXPECT_EQ(e.perm.nsudur, 0);
  EXPECT_EQ(summary(), "--");
  e.cube.have_solution = 1;  // the same marks with one solution
  loadall(e);
  EXPECT_EQ(e.perm.nsudur, 1);
}

// Unique; r1c1, r1c7, r2c1 hold 69 and r2c7 holds 469: the UR corners r1c1 6
// and r2c7 9 leave 4 as r2c7's only way out.
const char* kUr =
    ".52483.17.781.2.35314975.28825736149791824563436519872269348751547291386183657294";

TEST_F(Aur, AppliedUrForcesTheFourthCorner) {
  test::load_puzzle(e, kUr);
  auto_solve_quiet(e, 3);
  ASSERT_EQ(e.cube.have_solution, 1);
  mark({cand(0, 0, 5), cand(1, 6, 8)});
  ASSERT_EQ(e.perm.nsudur, 1);
  const Ids truths = {RC(0, 0), RC(0, 6), RC(1, 0), RC(1, 6)};
  const Ids links = {RN(0, 5), RN(0, 8), RN(1, 5), RN(1, 8),
                     CN(0, 5), CN(0, 8), CN(6, 5), CN(6, 8)};
  const int four = cand(1, 6, 3), six = cand(1, 6, 5);

  analyse(truths, links);
  EXPECT_FALSE(e.perm.kzbit[four] & KZ_ASSIGN);
  EXPECT_FALSE(e.perm.kzbit[six] & KZ_ELIM);

  e.cs.a_options |= OPT_AURS;
  analyse(truths, links);
  EXPECT_TRUE(e.perm.kzbit[four] & KZ_ASSIGN);
  EXPECT_TRUE(e.perm.kzbit[six] & KZ_ELIM);
  EXPECT_TRUE(e.perm.kzbit[cand(1, 6, 8)] & KZ_ELIM);
  EXPECT_NE(e.perm.g_aurcause, 0u);

  // The result map keeps the results of live candidates until cleared or removed.
  bury_the_dead(e);
  EXPECT_EQ(e.grave.grave[four], GRAVE_TRUE);
  EXPECT_TRUE(e.grave.grave[six] & (GRAVE_NEVER | GRAVE_LINKELIM));
  EXPECT_EQ(e.grave.g_live, 1);
  e.edit.g_row = 1, e.edit.g_col = 6, e.edit.g_cand = 5;
  remove_candidate(e, 0);
  ASSERT_FALSE(e.cube.G99[six] & CUBE_LIVE);
  EXPECT_EQ(e.grave.grave[six], 0);
  EXPECT_EQ(e.grave.grave[four], GRAVE_TRUE);
  clear_grave(e);
  EXPECT_EQ(e.grave.grave[four], 0);
  EXPECT_EQ(e.grave.g_live, 0);
}

// Rows 1-2 x columns 1, 4, 7 with digits 123 as a Latin rectangle: every cell
// bivalue, every house of the pattern holding two of its candidates.
const Cells kLatin = {{0, "12"}, {3, "23"}, {6, "13"}, {9, "12"}, {12, "23"}, {15, "13"}};
std::vector<int> latin_marks() {
  std::vector<int> m;
  for (const auto& [cell, digits] : kLatin)
    for (char ch : digits) m.push_back(9 * cell + (ch - '1'));
  return m;
}

TEST_F(Aur, TwelveMarksFormOneCertifiedPattern) {
  load_cells(kLatin, latin_marks());
  ASSERT_EQ(e.perm.nsudur, 1);
  const AurRecord& r = e.aur.AUR[0];
  EXPECT_EQ(r.kind, AUR_PATTERN);
  EXPECT_EQ(r.count, 12);
  EXPECT_EQ(e.aur.fnodes, 6);
  EXPECT_EQ(r.threshold, 5);
  EXPECT_EQ(e.perm.ur_threshold[0], 5);
  EXPECT_EQ(r.family[2], 6);
  EXPECT_EQ(r.minfamily, 6);
  EXPECT_EQ(e.aur.aur_type, 5);  // the pattern's cells are all the open cells
  EXPECT_EQ(summary(), "BUG");
  // Its two solutions were written to the permutation store.
  EXPECT_EQ(e.perm.nP, 2u);

  Cells more = kLatin;
  more.push_back({80, "59"});
  load_cells(more, latin_marks());
  EXPECT_EQ(e.aur.aur_type, 4);
  EXPECT_EQ(summary(), "BUG-Lt");
}

TEST_F(Aur, PatternWithoutOwnSolutionIsCertifiedByItsFootprints) {
  // Rows 1-2 x columns 1, 4, 7 all holding 123: two cells per column cannot
  // take three digits, so only the looser form (column and box houses optional)
  // has solutions; each footprint comes up twice (the rows swapped).
  const Cells cells = {{0, "123"}, {3, "123"}, {6, "123"}, {9, "123"}, {12, "123"}, {15, "123"}};
  std::vector<int> marks;
  for (const auto& [cell, digits] : cells)
    for (char ch : digits) marks.push_back(9 * cell + (ch - '1'));
  load_cells(cells, marks);
  ASSERT_EQ(e.perm.nsudur, 1);
  const AurRecord& r = e.aur.AUR[0];
  const uint8_t family[4] = {6, 9, 6, 9};
  EXPECT_EQ(std::memcmp(r.family, family, 4), 0);
  EXPECT_EQ(r.minfamily, 6);
  EXPECT_EQ(e.aur.aur_type, 3);
  EXPECT_EQ(e.aur.fnodes, 6);
  EXPECT_EQ(r.threshold, 5);
  EXPECT_EQ(e.perm.nP, 12u);
  EXPECT_EQ(summary(), "pMUG");
}

TEST_F(Aur, PatternWithAHouseHoldingOneCandidateIsRejected) {
  std::vector<int> marks = latin_marks();
  marks.erase(marks.begin());  // r1c1 keeps one pattern candidate
  load_cells(kLatin, marks);
  EXPECT_EQ(e.perm.nsudur, 0);
  EXPECT_EQ(e.aur.aur_type, 0);
  EXPECT_EQ(summary(), "--");
}

TEST_F(Aur, PatternCandidateNotLiveLeavesNoAur) {
  std::vector<int> list = latin_marks();
  load_cells(kLatin, {});
  list.push_back(cand(8, 8, 8));  // not a candidate
  make_aurs(e, list.data(), static_cast<int>(list.size()));
  EXPECT_EQ(e.perm.nsudur, 0);
  EXPECT_NE(log().find("UR node not a candidate\n"), std::string::npos);
  const int bad[] = {3, 729};
  make_aurs(e, bad, 2);
  EXPECT_NE(log().find("Bad UR marker\n"), std::string::npos);
}

TEST_F(Aur, ApplyAursMarksTheirCandidatesAsNodes) {
  load_cells(kRect, {cand(0, 0, 0), cand(1, 4, 1)});
  aur_mark_nodes(e);
  int nodes = 0;
  for (uint8_t b : e.cube.G99) nodes += (b & CUBE_NODE) != 0;
  EXPECT_EQ(nodes, 8);
  clear_aurs(e);
  EXPECT_EQ(e.perm.nsudur, 0);
  EXPECT_EQ(summary(), "--");
}

}  // namespace
}  // namespace kelvo
